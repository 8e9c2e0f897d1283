/*
 * Feeds hand-made samples to a DeviceDetailTable on a real view and reads back what the view's
 * model reports: texts, background and text colours, fonts and tool tips. makeTable() has to run
 * first in a test, because it writes the tuning file and enters its directory before it builds the
 * view and then the table. Samples go in through processData() for any PXU, while
 * setSelectedDevice() decides whose values fill column 1; column 0 holds the captions.
 * setDataOld() and processUnconfirmedRows() add marks on top of those values. init() and cleanup()
 * give each test its own directory, view and table.
 */
#include "DeviceDetailTable.h"
#include "UnconfirmedRows.h"
#include "ViewMarks.h"
#include "ViewTestData.h"

#include <QHeaderView>
#include <QPalette>
#include <QTableView>
#include <QTranslator>
#include <QtTest>

#include <memory>

// The detail table on a real QTableView, fed with hand-built data rows;
// warning colours come from a settings.ini in a temporary working directory.
class tst_DeviceDetailTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsCaptionsAndEmptyValuesBeforeTheFirstSample();
    void showsOnlyTheSelectedPxu();
    void newSelectionShowsTheLatestSampleAtOnce_data();
    void newSelectionShowsTheLatestSampleAtOnce();
    void shadesInBandsWithPortRowsPaired();
    void warningColours_data();
    void warningColours();
    void clearedWarningReturnsToTheShade();
    void oldValuesShowGreyUntilLive();
    void unconfirmedRowsAreMarkedUntilConfirmed();
    void languageChangeRetitlesTheCaptions();

private:
    void makeTable(const QStringList &rules = {});
    QStringList column(int column) const;
    QColor background(int row, int column) const;

    // Replaced by init() before each test and each data row. The old directory is deleted at that
    // moment, after cleanup() has already left it.
    std::unique_ptr<QTemporaryDir> workDir;
    QString originalDir;
    // Declared before the table, so that even without cleanup() the members are destroyed in the
    // order table, then view.
    std::unique_ptr<QTableView> view;
    std::unique_ptr<DeviceDetailTable> table;
    // The two band shades expected from the table, read once from the application's default
    // palette.
    QColor base;
    QColor alternate;
};

// The ten null strings compare equal to the empty texts that column() collects, because QString
// treats null and empty as equal in a comparison.
static QStringList emptyColumn()
{
    QStringList texts;
    for (int row = 0; row < 10; ++row)
        texts << QString();
    return texts;
}

void tst_DeviceDetailTable::initTestCase()
{
    originalDir = QDir::currentPath();
    const QPalette palette;
    base = palette.brush(QPalette::Base).color();
    alternate = palette.brush(QPalette::AlternateBase).color();
    // With two equal shades the band checks would pass whatever band a row had, so the run stops
    // here instead.
    QVERIFY(base != alternate);
}

void tst_DeviceDetailTable::init()
{
    workDir = std::make_unique<QTemporaryDir>();
    QVERIFY(workDir->isValid());
}

void tst_DeviceDetailTable::cleanup()
{
    // The table was built on the raw view pointer, so it is destroyed while the view still exists.
    table.reset();
    view.reset();
    // Leaves the temporary directory before the next init() deletes it, and keeps later tests from
    // reading its settings.ini.
    QDir::setCurrent(originalDir);
}

void tst_DeviceDetailTable::makeTable(const QStringList &rules)
{
    // The file must be in place and the working directory changed before the table is built below.
    // Without rules it holds just the section line.
    QVERIFY(useTuningFile(*workDir, rules));
    view = std::make_unique<QTableView>();
    view->verticalHeader()->hide();
    table = std::make_unique<DeviceDetailTable>(view.get());
}

// Reads the display texts from whichever model the table has set on the view, top row first, so
// nothing has to be painted or shown.
QStringList tst_DeviceDetailTable::column(int column) const
{
    QStringList texts;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        texts << view->model()->index(row, column).data().toString();
    return texts;
}

// A cell without a background yields a default QBrush, whose colour is black. It therefore differs
// from a cell shaded with a light palette colour.
QColor tst_DeviceDetailTable::background(int row, int column) const
{
    return qvariant_cast<QBrush>(view->model()->index(row, column).data(Qt::BackgroundRole)).color();
}

void tst_DeviceDetailTable::showsCaptionsAndEmptyValuesBeforeTheFirstSample()
{
    makeTable();
    QCOMPARE(view->model()->rowCount(), 10);
    QCOMPARE(view->model()->columnCount(), 2);
    // Rows 4 and 5 hold voltage and current of one port under a single caption, so row 5 has an
    // empty one; rows 6 and 7 do the same.
    QCOMPARE(column(0), (QStringList{"ID", "Name", "Mode", "Loop", "Primary Port", "", "Secondary Port", "", "Earth",
                                     "Amplifier"}));
    QCOMPARE(column(1), emptyColumn());
    // The header text is still available from the model although the view hides its header.
    QVERIFY(view->horizontalHeader()->isHidden());
    QCOMPARE(view->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Details"));
}

void tst_DeviceDetailTable::showsOnlyTheSelectedPxu()
{
    makeTable();
    // Nothing is selected yet: no sample shows.
    table->processData("01", rowsFor("01"), true);
    QCOMPARE(column(1), emptyColumn());

    // Selected, it shows its latest sample at once.
    table->setSelectedDevice("01");
    QCOMPARE(column(1).first(), QStringLiteral("01"));
    // A sample of another PXU must not overwrite the values on show.
    table->processData("02", rowsFor("02"), true);
    QCOMPARE(column(1).first(), QStringLiteral("01"));
    table->processData("01", rowsFor("01", 254), true);
    // State 254 reads "Fault", and the sample's 23.528 V is shown with one decimal as "23.5 V".
    const QStringList first{"01", "PXU 01", "Fault", "Ok", "23.5 V", "12.5 mA", "23.1 V", "-1.5 mA", "Ok", "Ok"};
    QCOMPARE(column(1), first);

    // A new selection shows nothing of the PXU before: a PXU never heard
    // of is empty until its own sample arrives.
    table->setSelectedDevice("05");
    QCOMPARE(column(1), emptyColumn());
    table->processData("01", rowsFor("01"), true);
    QCOMPARE(column(1), emptyColumn());
    // The same selection again keeps what is shown.
    table->setSelectedDevice("02");
    // Selecting 02 shows the sample it sent while 01 was selected. The repeated call must not
    // blank the column as a change of PXU would.
    table->setSelectedDevice("02");
    QCOMPARE(column(1).first(), QStringLiteral("02"));
    table->processData("02", rowsFor("02"), true);
    QCOMPARE(column(1).first(), QStringLiteral("02"));
    // Ids match exactly, case included.
    table->setSelectedDevice("0a");
    table->processData("0A", rowsFor("0A"), true);
    QCOMPARE(column(1), emptyColumn());
}

void tst_DeviceDetailTable::newSelectionShowsTheLatestSampleAtOnce_data()
{
    QTest::addColumn<int>("laterCycles"); // cycles of other PXUs after 02's sample
    QTest::addColumn<bool>("silent");     // 02's latest sample was a stand-in
    QTest::addColumn<QString>("id");      // pattern of the ID cell
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("marked");

    // One later sample of 01 only starts the next cycle, so 02 may still be due and is not marked.
    QTest::newRow("fresh") << 1 << false << "02"
                           << "Quiescent" << false;
    // Two later samples of 01 enclose a whole cycle in which 02 was missing. The age may be any
    // number of seconds.
    QTest::newRow("a cycle without it") << 2 << false << "02 \\(\\d+ s old\\)"
                                        << "Quiescent" << true;
    QTest::newRow("silent") << 1 << true << "02"
                            << "Disconnected since 09:30:00" << true;
}

void tst_DeviceDetailTable::newSelectionShowsTheLatestSampleAtOnce()
{
    QFETCH(int, laterCycles);
    QFETCH(bool, silent);
    QFETCH(QString, id);
    QFETCH(QString, mode);
    QFETCH(bool, marked);

    makeTable();
    table->setSelectedDevice("01");
    const QDateTime cycle(QDate::currentDate(), QTime(9, 30, 0));
    table->processData("01", viewSample("01").at(cycle).rows(), true);
    table->processData("02", viewSample("02", "Stage").at(cycle).rows(), true);
    if (silent)
        table->processData("02", standIn("02", cycle.addSecs(3)), false);
    // The cycles are three seconds apart, at 09:30:03 and 09:30:06. The 1.0 V differs from 02's
    // 23.5 V, so a value left over from 01 would be noticed.
    for (int c = 1; c <= laterCycles; ++c)
        table->processData("01", viewSample("01", "Other").primary(1.0, 1.0).at(cycle.addSecs(3 * c)).rows(), true);
    // Proves that 01 is on show before the switch, so "Stage" further down can only come from the
    // new selection.
    QCOMPARE(column(1).at(1), QStringLiteral("Other"));

    table->setSelectedDevice("02");
    const QStringList shown = column(1);
    // The anchored pattern has to match the whole cell: "02" does not accept "02 (5 s old)".
    QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(id)).match(shown.at(0)).hasMatch(),
             qPrintable(shown.at(0)));
    QCOMPARE(shown.at(1), QStringLiteral("Stage"));
    QCOMPARE(shown.at(2), mode);
    QCOMPARE(shown.at(4), QStringLiteral("23.5 V"));
    const QModelIndex voltage = view->model()->index(4, 1);
    QCOMPARE(qvariant_cast<QFont>(voltage.data(Qt::FontRole)).italic(), marked);
    QCOMPARE(voltage.data(Qt::ToolTipRole).toString().contains("09:30:00"), marked);
}

void tst_DeviceDetailTable::shadesInBandsWithPortRowsPaired()
{
    makeTable();
    // Rows 4 and 5 (primary port) share a band, so do 6 and 7.
    const QList<bool> baseBand{true, false, true, false, true, true, false, false, true, false};
    // The first pass looks at the empty table, the second at one filled with a sample; the shading
    // must not depend on having values.
    for (int pass = 0; pass < 2; ++pass) {
        for (int row = 0; row < 10; ++row) {
            const QColor expected = baseBand.at(row) ? base : alternate;
            QCOMPARE(background(row, 0), expected);
            QCOMPARE(background(row, 1), expected);
        }
        table->setSelectedDevice("01");
        table->processData("01", rowsFor("01"), true);
    }
}

void tst_DeviceDetailTable::warningColours_data()
{
    QTest::addColumn<QStringList>("rules");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("secondaryVolts");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("expected");

    // Element e of the array (from 1 in the file) is data field e - 1.
    const QStringList atMost{"column\\size=3", "column\\3\\value1=0", "column\\3\\color1=red"};
    // Rule 1 matches values up to its threshold: 0 is at most 0, while 10 in the next row is not.
    QTest::newRow("at most, matching") << atMost << 0 << "23.1" << 2 << "red";
    QTest::newRow("at most, above") << atMost << 10 << "23.1" << 2 << "";
    const QStringList atLeast{"column\\size=3", "column\\3\\value0=253", "column\\3\\color0=orange"};
    // Rule 0 matches from its threshold upwards, so 254 passes 253 and 252 does not.
    QTest::newRow("at least, matching") << atLeast << 254 << "23.1" << 2 << "orange";
    QTest::newRow("at least, below") << atLeast << 252 << "23.1" << 2 << "";
    const QStringList equal{"column\\size=3", "column\\3\\value5=30", "column\\3\\color5=cyan"};
    // Rule 5 needs the exact number. In the rows here, rules 2, 3 and 5 all compare for equality.
    QTest::newRow("equal, matching") << equal << 30 << "23.1" << 2 << "cyan";
    QTest::newRow("equal, other") << equal << 31 << "23.1" << 2 << "";
    const QStringList later{"column\\size=3", "column\\3\\value0=0", "column\\3\\color0=yellow",
                            "column\\3\\value3=254", "column\\3\\color3=red"};
    // State 254 satisfies both rule 0 (at least 0) and rule 3 (equal to 254); the higher number
    // decides. State 10 in the next row satisfies only rule 0.
    QTest::newRow("later rule wins") << later << 254 << "23.1" << 2 << "red";
    QTest::newRow("earlier where later misses") << later << 10 << "23.1" << 2 << "yellow";

    const QStringList volts{"column\\size=7", "column\\7\\value2=24", "column\\7\\color2=green", "column\\7\\value3=0",
                            "column\\7\\color3=grey"};
    // 23.5 counts as 0, which misses rule 2 (24) but equals rule 3 (0), hence grey. A plain 24
    // hits rule 2 and misses rule 3, hence green.
    QTest::newRow("fractional volts compare as 0") << volts << 10 << "23.5" << 6 << "grey";
    QTest::newRow("whole volts compare as themselves") << volts << 10 << "24" << 6 << "green";

    QTest::newRow("value without colour paints white")
        << QStringList{"column\\size=3", "column\\3\\value2=254"} << 254 << "23.1" << 2 << "white";
    QTest::newRow("colour without value never paints")
        << QStringList{"column\\size=3", "column\\3\\color2=red"} << 254 << "23.1" << 2 << "";
}

void tst_DeviceDetailTable::warningColours()
{
    QFETCH(QStringList, rules);
    QFETCH(int, mode);
    QFETCH(QString, secondaryVolts);
    QFETCH(int, row);
    QFETCH(QString, expected);

    makeTable(rules);
    table->setSelectedDevice("01");
    table->processData("01", viewSample().state(mode).secondary(secondaryVolts.toDouble(), -1.5).rows(), true);

    const QList<bool> baseBand{true, false, true, false, true, true, false, false, true, false};
    const QColor shade = baseBand.at(row) ? base : alternate;
    // No match leaves the band shade of the row, not an empty background: base for row 2,
    // alternate for row 6.
    QCOMPARE(background(row, 1), expected.isEmpty() ? shade : QColor(expected));
    // Captions are never coloured.
    QCOMPARE(background(row, 0), shade);
}

void tst_DeviceDetailTable::clearedWarningReturnsToTheShade()
{
    makeTable({"column\\size=3", "column\\3\\value2=254", "column\\3\\color2=orangered"});
    table->setSelectedDevice("01");
    table->processData("01", rowsFor("01", 254), true);
    QCOMPARE(background(2, 1), QColor("orangered"));
    table->processData("01", rowsFor("01", 10), true);
    QCOMPARE(background(2, 1), base);
}

void tst_DeviceDetailTable::oldValuesShowGreyUntilLive()
{
    makeTable({"column\\size=3", "column\\3\\value2=254", "column\\3\\color2=orangered"});
    table->setSelectedDevice("01");
    table->processData("01", rowsFor("01", 254), true);
    auto foreground = [this](int row) {
        return qvariant_cast<QBrush>(view->model()->index(row, 1).data(Qt::ForegroundRole)).color();
    };
    const QColor grey = ViewMarks::mutedText();
    const auto italic = [this](int row) {
        return qvariant_cast<QFont>(view->model()->index(row, 1).data(Qt::FontRole)).italic();
    };

    // The given text becomes the tool tip of every value cell unchanged.
    table->setDataOld(true, "connection lost at 10:00:05: last known at 10:00:01");
    for (int row = 0; row < 10; ++row) {
        QCOMPARE(foreground(row), grey);
        QVERIFY(italic(row));
        QCOMPARE(view->model()->index(row, 1).data(Qt::ToolTipRole).toString(),
                 QString("connection lost at 10:00:05: last known at 10:00:01"));
    }
    // The sample still has state 254, but being old takes precedence over the warning colour.
    QVERIFY(background(2, 1) != QColor("orangered"));
    // A sample that arrives while old (the window has not called it live yet) stays grey.
    table->processData("01", rowsFor("01", 254), true);
    QCOMPARE(foreground(2), grey);

    QVERIFY(italic(2));
    // Going live brings back the normal look, warning colour included, from the sample already
    // held; no new one is sent.
    table->setDataOld(false);
    QVERIFY(foreground(2) != grey);
    QVERIFY(!italic(2));
    QVERIFY(view->model()->index(2, 1).data(Qt::ToolTipRole).toString().isEmpty());
    QCOMPARE(background(2, 1), QColor("orangered"));
    QCOMPARE(background(0, 1), base);
}

namespace {
// Knows a single caption. The null string returned for all other texts makes Qt use the source
// text.
class GermanCaptions : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (QByteArray(context) == "QObject" && QByteArray(sourceText) == "Earth")
            return QStringLiteral("Erde");
        return QString();
    }
    // The base class counts as empty while no file is loaded, and Qt sends no language change
    // event for an empty translator.
    bool isEmpty() const override { return false; }
};
} // namespace

void tst_DeviceDetailTable::unconfirmedRowsAreMarkedUntilConfirmed()
{
    makeTable();
    table->setSelectedDevice("01");
    // Values marked as old are italic as well, so the exact tool tip is needed to tell the two
    // marks apart.
    const auto marked = [this](int row) {
        const QModelIndex index = view->model()->index(row, 1);
        return qvariant_cast<QFont>(index.data(Qt::FontRole)).italic()
               && index.data(Qt::ToolTipRole).toString() == ViewMarks::unconfirmedToolTip();
    };
    // Mode and loop unconfirmed; the mask of another PXU is not ours.
    table->processUnconfirmedRows("02", UnconfirmedRows::with(0, 1));
    // The inner call adds row 2 to the empty mask, the outer one row 3. The mask has to be sent
    // before the sample it describes.
    table->processUnconfirmedRows("01", UnconfirmedRows::with(UnconfirmedRows::with(0, 2), 3));
    table->processData("01", rowsFor("01", 254), true);
    for (int row = 0; row < 10; ++row)
        QCOMPARE(marked(row), row == 2 || row == 3);
    // The next sample without a mask replaces them.
    table->processUnconfirmedRows("01", 0);
    table->processData("01", rowsFor("01", 254), true);
    for (int row = 0; row < 10; ++row)
        QVERIFY(!marked(row));
    // A mask holds for the one sample that follows it, not for later ones.
    table->processUnconfirmedRows("01", UnconfirmedRows::with(0, 2));
    table->processData("01", rowsFor("01"), true);
    QVERIFY(marked(2));
    table->processData("01", rowsFor("01"), true);
    QVERIFY(!marked(2));
}

void tst_DeviceDetailTable::languageChangeRetitlesTheCaptions()
{
    makeTable();
    table->setSelectedDevice("01");
    table->processData("01", rowsFor("01"), true);
    GermanCaptions translator;
    QCoreApplication::installTranslator(&translator);
    // Waits with the event loop running, since the captions need not change within
    // installTranslator().
    QTRY_COMPARE(column(0).at(8), QStringLiteral("Erde"));
    // The values stay; the shading of the captions is redone.
    QCOMPARE(column(1).first(), QStringLiteral("01"));
    QCOMPARE(background(8, 0), base);
    // Removing the translator is a language change too, so the caption must return to the source
    // text.
    QCoreApplication::removeTranslator(&translator);
    QTRY_COMPARE(column(0).at(8), QStringLiteral("Earth"));
}

// Creates the QApplication that the widgets need and runs the slots. The moc output is included
// below because the Q_OBJECT class lives in this source file.
QTEST_MAIN(tst_DeviceDetailTable)
#include "tst_DeviceDetailTable.moc"
