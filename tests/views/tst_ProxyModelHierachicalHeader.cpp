/*
 * Fills small source models, puts the proxy over them and compares what its model interface
 * returns with fixed expectations. The sorting tests are table driven: the _data slot fills the
 * rows, and the test of the same name runs once per row and passes it to sortedColumn(). The
 * remaining tests hand over header models or column pairs and read them back. Models and proxies
 * live on the stack of one call, so no test depends on another.
 */
#include "ProxyModelHierachicalHeader.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

// Sorting and header-tree hand-over of the overview's proxy, on a real
// QStandardItemModel laid out like the overview (Mode in column 3).
class tst_ProxyModelHierachicalHeader : public QObject
{
    Q_OBJECT

private slots:
    void sortsModeByNumberThenText_data();
    void sortsModeByNumberThenText();
    void sortsOtherColumnsByText_data();
    void sortsOtherColumnsByText();
    void handsOutHeaderTrees();
    void forgetsDestroyedHeaderTree();
    void pairsColumns();

private:
    static QStringList sortedColumn(const QList<QPair<QString, QVariant>> &cells, int column, int reportColumn,
                                    Qt::SortOrder order);
};

// Fills `column` with the given (text, UserRole) cells, sorts through the
// proxy and returns the texts of `reportColumn` in view order.
QStringList tst_ProxyModelHierachicalHeader::sortedColumn(const QList<QPair<QString, QVariant>> &cells, int column,
                                                          int reportColumn, Qt::SortOrder order)
{
    QStandardItemModel source(0, 11);
    for (int row = 0; row < cells.size(); ++row) {
        QList<QStandardItem *> items;
        for (int c = 0; c < 11; ++c)
            items << new QStandardItem();
        items[column]->setText(cells.at(row).first);
        // An invalid QVariant reads back as invalid from the role, which is how a case describes a
        // cell without a number.
        items[column]->setData(cells.at(row).second, Qt::UserRole);
        if (reportColumn != column)
            items[reportColumn]->setText(QString::number(row));
        source.appendRow(items);
    }
    ProxyModelHierachicalHeader proxy;
    proxy.setSourceModel(&source);
    proxy.sort(column, order);
    QStringList texts;
    for (int row = 0; row < proxy.rowCount(); ++row)
        texts << proxy.index(row, reportColumn).data().toString();
    return texts;
}

using Cells = QList<QPair<QString, QVariant>>;
// Test data travels in QVariant, which needs the metatype. The alias is required because the macro
// takes one argument and the comma inside QPair would split it.
Q_DECLARE_METATYPE(Cells)

void tst_ProxyModelHierachicalHeader::sortsModeByNumberThenText_data()
{
    QTest::addColumn<Cells>("cells");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("expected");

    // By number the order is 10, 20, 254; by text it is exactly the reverse: Fault, Measuring,
    // Quiescent. A plain text sort therefore fails both rows.
    const Cells states{{"Quiescent", 10}, {"Fault", 254}, {"Measuring", 20}};
    QTest::newRow("ascending by number") << states << int(Qt::AscendingOrder)
                                         << QStringList{"Quiescent", "Measuring", "Fault"};
    QTest::newRow("descending by number")
        << states << int(Qt::DescendingOrder) << QStringList{"Fault", "Measuring", "Quiescent"};
    // Unknown b is inserted first, so a sort that stopped at the equal 99s could leave it in
    // front.
    QTest::newRow("equal numbers by text")
        << Cells{{"Unknown b", 99}, {"Unknown a", 99}, {"Booting", 0}} << int(Qt::AscendingOrder)
        << QStringList{"Booting", "Unknown a", "Unknown b"};
    QTest::newRow("numbers before cells without one") << Cells{{"Aaa", QVariant()}, {"Zzz", 254}, {"Bbb", QVariant()}}
                                                      << int(Qt::AscendingOrder) << QStringList{"Zzz", "Aaa", "Bbb"};
}

void tst_ProxyModelHierachicalHeader::sortsModeByNumberThenText()
{
    QFETCH(Cells, cells);
    QFETCH(int, order);
    QFETCH(QStringList, expected);
    QCOMPARE(sortedColumn(cells, ProxyModelHierachicalHeader::ModeColumn, ProxyModelHierachicalHeader::ModeColumn,
                          Qt::SortOrder(order)),
             expected);
}

void tst_ProxyModelHierachicalHeader::sortsOtherColumnsByText_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<Cells>("cells");
    QTest::addColumn<QStringList>("expected");

    // Addresses sort as text: "0A" after "09", not by any number.
    QTest::newRow("addresses") << 1 << Cells{{"0A", 10}, {"01", 1}, {"FD", 253}, {"09", 9}}
                               << QStringList{"01", "09", "0A", "FD"};
    // The number role is ignored outside Mode: 9 sorts after 10 as text.
    QTest::newRow("loop ignores numbers")
        << 4 << Cells{{"Open", 1}, {"Ok", 0}, {"DC Leakage", 16}} << QStringList{"DC Leakage", "Ok", "Open"};
}

void tst_ProxyModelHierachicalHeader::sortsOtherColumnsByText()
{
    QFETCH(int, column);
    QFETCH(Cells, cells);
    QFETCH(QStringList, expected);
    // In the loop row a sort by 0, 1, 16 would give Ok, Open, DC Leakage; the expected list starts
    // with DC Leakage, so a number sort fails it.
    QCOMPARE(sortedColumn(cells, column, column, Qt::AscendingOrder), expected);
}

void tst_ProxyModelHierachicalHeader::handsOutHeaderTrees()
{
    QStandardItemModel source(2, 3);
    QStandardItemModel horizontal(1, 3);
    QStandardItemModel vertical(2, 1);
    ProxyModelHierachicalHeader proxy;
    proxy.setSourceModel(&source);
    source.setItem(0, 1, new QStandardItem("cell"));
    source.item(0, 1)->setData(42, Qt::UserRole);

    // Without trees the proxy answers like any proxy.
    QCOMPARE(proxy.index(0, 1).data(Qt::UserRole).toInt(), 42);
    // The header models are handed out under the invalid index, so that index must answer nothing
    // until one is set.
    QVERIFY(!proxy.data(QModelIndex(), Qt::UserRole).isValid());

    // The spy stores signal arguments as QVariant, so the type is registered before the spy is
    // made.
    qRegisterMetaType<Qt::Orientation>();
    QSignalSpy headerChanged(&proxy, &QAbstractItemModel::headerDataChanged);
    proxy.setHorizontalHeaderModel(&horizontal);
    proxy.setVerticalHeaderModel(&vertical);
    QCOMPARE(headerChanged.count(), 2);
    QCOMPARE(headerChanged.at(0).at(0).value<Qt::Orientation>(), Qt::Horizontal);
    // Argument 2 is the last section: three columns give 2, and the two rows below give 1.
    QCOMPARE(headerChanged.at(0).at(2).toInt(), 2);
    QCOMPARE(headerChanged.at(1).at(0).value<Qt::Orientation>(), Qt::Vertical);
    QCOMPARE(headerChanged.at(1).at(2).toInt(), 1);

    QCOMPARE(proxy.data(QModelIndex(), Qt::UserRole).value<QObject *>(), &horizontal);
    QCOMPARE(proxy.data(QModelIndex(), Qt::UserRole + 1).value<QObject *>(), &vertical);
    QCOMPARE(proxy.index(0, 1).data(Qt::DisplayRole).toString(), QStringLiteral("cell"));
}

void tst_ProxyModelHierachicalHeader::forgetsDestroyedHeaderTree()
{
    ProxyModelHierachicalHeader proxy;
    QStandardItemModel source(1, 1);
    proxy.setSourceModel(&source);
    {
        QStandardItemModel tree(1, 2);
        proxy.setHorizontalHeaderModel(&tree);
        // Shows that the tree was stored, since the check after the block would also pass if it
        // never had been.
        QVERIFY(proxy.data(QModelIndex(), Qt::UserRole).isValid());
    }
    // A QVariant holding a null pointer would still count as valid, so the proxy must return an
    // empty one once the tree is gone.
    QVERIFY(!proxy.data(QModelIndex(), Qt::UserRole).isValid());
}

void tst_ProxyModelHierachicalHeader::pairsColumns()
{
    ProxyModelHierachicalHeader proxy;
    QVERIFY(proxy.columnPairMap().isEmpty());
    proxy.addColumnPair(5);
    proxy.addColumnPair(7);
    const QMap<int, int> expected{{5, 6}, {6, 5}, {7, 8}, {8, 7}};
    QCOMPARE(proxy.columnPairMap(), expected);
    // A later pair replaces the entries it touches.
    proxy.addColumnPair(6);
    // Pair 6 turns 6 to 5 into 6 to 7, and 7 to 8 into 7 to 6, while the entries for 5 and 8 stay.
    // The map is then no longer symmetric: 5 leads to 6, but 6 leads to 7.
    const QMap<int, int> replaced{{5, 6}, {6, 7}, {7, 6}, {8, 7}};
    QCOMPARE(proxy.columnPairMap(), replaced);
}

QTEST_MAIN(tst_ProxyModelHierachicalHeader)
#include "tst_ProxyModelHierachicalHeader.moc"
