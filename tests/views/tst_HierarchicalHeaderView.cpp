/*
 * Drives a hierarchical horizontal header inside a table view and checks what it paints. A source
 * model and a title tree feed a proxy, the view shows the proxy, and the header draws through a
 * style that records its cells. Tests change a size, model, sort or hover state, have the header
 * painted, then compare the recorded cells of a section, ordered from the top title down to the
 * leaf. All fixtures are rebuilt for each test and each data row, so a test may replace or destroy
 * them freely.
 */
#include "HierarchicalHeaderView.h"
#include "ProxyModelHierachicalHeader.h"
#include "RecordingStyle.h"

#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include <memory>

// The two-level header on a real table view. A recording style notes every
// header cell the header draws, so the tests read titles, spans, hover and
// sort arrows from the real painting path.
class tst_HierarchicalHeaderView : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this before, and cleanup() after, every test function and every data row, so no
    // state carries over.
    void init();
    void cleanup();
    void stacksTitlesOfEachSection_data();
    void stacksTitlesOfEachSection();
    void deeperTreesStackEveryLevel();
    void hoverHighlightsPairs_data();
    void hoverHighlightsPairs();
    void sortIndicatorOnBothMembersOfAPair_data();
    void sortIndicatorOnBothMembersOfAPair();
    void destroyedTreeFallsBackToPlainSections();
    void sectionBeyondTheLeavesIsPlain();
    void resizingAMemberRedrawsTheGroupTitle();
    void retitledTreeIsRedrawn();

private:
    // The overview's tree: "", ID, Name, Mode, Loop, Primary Port (Vpri,
    // Ipri), Secondary Port (Vsec, Isec), Earth, Amplifier.
    void buildOverviewTree();
    void grabHeader();
    // Only the left edge and width of the result are meaningful; top and height are 0.
    QRect groupSpan(int firstSection, int sections) const;

    std::unique_ptr<QStandardItemModel> source;
    std::unique_ptr<QStandardItemModel> tree;
    std::unique_ptr<ProxyModelHierachicalHeader> proxy;
    std::unique_ptr<QTableView> view;
    // Widgets do not take ownership of a style set on them, so this object has to outlive the
    // header.
    std::unique_ptr<RecordingStyle> style;
    // Owned by the view as its child; the pointer is only valid while the view exists.
    HierarchicalHeaderView *header = nullptr;
};

void tst_HierarchicalHeaderView::init()
{
    // Eleven columns match the leaves of the tree: seven titles without children plus two groups
    // of two.
    source = std::make_unique<QStandardItemModel>(3, 11);
    tree = std::make_unique<QStandardItemModel>();
    proxy = std::make_unique<ProxyModelHierachicalHeader>();
    proxy->setSourceModel(source.get());
    buildOverviewTree();
    proxy->setHorizontalHeaderModel(tree.get());
    // The argument is the first section of a pair: 5 covers 5 and 6, and 7 covers 7 and 8.
    proxy->addColumnPair(5);
    proxy->addColumnPair(7);

    view = std::make_unique<QTableView>();
    view->resize(1200, 300);
    view->setModel(proxy.get());
    header = new HierarchicalHeaderView(Qt::Horizontal, view.get());
    view->setHorizontalHeader(header);
    header->setColumnPairs(proxy->columnPairMap());
    // Eleven sections of 80 take 880 pixels, so they fit the 1200 wide view even after a test
    // widens one.
    header->setDefaultSectionSize(80);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // Sorting starts on ID, outside both pairs, so an arrow on a pair can only come from the test
    // itself.
    header->setSortIndicator(1, Qt::AscendingOrder);
    style = std::make_unique<RecordingStyle>();
    header->setStyle(style.get());
}

void tst_HierarchicalHeaderView::cleanup()
{
    // Users go before what they use: the view, with its header, before the proxy and style, and
    // the proxy before its two models.
    view.reset();
    proxy.reset();
    tree.reset();
    source.reset();
    style.reset();
    // The header was deleted along with the view, so the pointer would dangle.
    header = nullptr;
}

void tst_HierarchicalHeaderView::buildOverviewTree()
{
    const QStringList titles{"", "ID", "Name", "Mode", "Loop", "Primary Port", "Secondary Port", "Earth", "Amplifier"};
    // Tree columns are not header sections: column 5 supplies sections 5 and 6, column 6 supplies
    // 7 and 8, so Earth in column 7 becomes section 9 and Amplifier section 10.
    for (int column = 0; column < titles.size(); ++column) {
        auto *item = new QStandardItem(titles.at(column));
        if (column == 5) {
            // Group members lie side by side in one child row, in section order. The parent item
            // owns them, and the model owns the parent.
            item->setChild(0, 0, new QStandardItem("Vpri"));
            item->setChild(0, 1, new QStandardItem("Ipri"));
        } else if (column == 6) {
            item->setChild(0, 0, new QStandardItem("Vsec"));
            item->setChild(0, 1, new QStandardItem("Isec"));
        }
        tree->setItem(0, column, item);
    }
}

void tst_HierarchicalHeaderView::grabHeader()
{
    // Drops cells from earlier painting, so that cellsOf() reports this grab only.
    style->clear();
    // Renders the widget synchronously, without a shown window or a running event loop.
    header->grab();
    // Every test looks at every section: they must all have been drawn.
    for (int section = 0; section < header->count(); ++section)
        QVERIFY2(!style->cellsOf(section).isEmpty(), qPrintable(QString::number(section)));
}

QRect tst_HierarchicalHeaderView::groupSpan(int firstSection, int sections) const
{
    int width = 0;
    for (int i = 0; i < sections; ++i)
        width += header->sectionSize(firstSection + i);
    // With 80 pixel sections and no scrolling, groupSpan(5, 2) starts at 400 and is 160 wide.
    return QRect(header->sectionViewportPosition(firstSection), 0, width, 0);
}

void tst_HierarchicalHeaderView::stacksTitlesOfEachSection_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<QStringList>("titles");
    // First section of the group that holds the tested one, or -1 for a title without a group.
    QTest::addColumn<int>("groupFirst");

    QTest::newRow("check column") << 0 << QStringList{""} << -1;
    QTest::newRow("ID") << 1 << QStringList{"ID"} << -1;
    QTest::newRow("Mode") << 3 << QStringList{"Mode"} << -1;
    QTest::newRow("Vpri") << 5 << QStringList{"Primary Port", "Vpri"} << 5;
    QTest::newRow("Ipri") << 6 << QStringList{"Primary Port", "Ipri"} << 5;
    QTest::newRow("Vsec") << 7 << QStringList{"Secondary Port", "Vsec"} << 7;
    QTest::newRow("Isec") << 8 << QStringList{"Secondary Port", "Isec"} << 7;
    QTest::newRow("Amplifier") << 10 << QStringList{"Amplifier"} << -1;
}

void tst_HierarchicalHeaderView::stacksTitlesOfEachSection()
{
    QFETCH(int, section);
    QFETCH(QStringList, titles);
    QFETCH(int, groupFirst);

    // Makes the members of a pair unequal: the Primary Port span becomes 80 + 140 = 220, which a
    // header that merely doubled one member's width would miss.
    header->resizeSection(6, 140);
    grabHeader();
    const QList<DrawnHeaderCell> cells = style->cellsOf(section);
    QStringList drawn;
    for (const DrawnHeaderCell &cell : cells)
        drawn << cell.text;
    QCOMPARE(drawn, titles);

    const QRect sectionRect(header->sectionViewportPosition(section), 0, header->sectionSize(section),
                            header->height());
    const DrawnHeaderCell &leaf = cells.last();
    QCOMPARE(leaf.rect.left(), sectionRect.left());
    QCOMPARE(leaf.rect.width(), sectionRect.width());
    QCOMPARE(leaf.rect.bottom(), sectionRect.bottom());
    if (groupFirst < 0) {
        // A title without a group fills the whole height.
        QCOMPARE(leaf.rect.top(), 0);
        return;
    }
    // The group title spans both members, whichever one is painted, and the
    // member's own title sits below it.
    const DrawnHeaderCell &group = cells.first();
    const QRect span = groupSpan(groupFirst, 2);
    QCOMPARE(group.rect.left(), span.left());
    QCOMPARE(group.rect.width(), span.width());
    QCOMPARE(group.rect.top(), 0);
    // QRect::bottom() is the last row inside the rectangle, so the + 1 demands that the two cells
    // touch without gap or overlap.
    QCOMPARE(leaf.rect.top(), group.rect.bottom() + 1);
}

void tst_HierarchicalHeaderView::deeperTreesStackEveryLevel()
{
    // A: (B: (b1, b2), c), D  -> leaves b1, b2, c, D for sections 0..3.
    tree = std::make_unique<QStandardItemModel>();
    auto *a = new QStandardItem("A");
    auto *b = new QStandardItem("B");
    b->setChild(0, 0, new QStandardItem("b1"));
    b->setChild(0, 1, new QStandardItem("b2"));
    // B and "c" are siblings, so "c" is a leaf at the second level while b1 and b2 are at the
    // third.
    a->setChild(0, 0, b);
    a->setChild(0, 1, new QStandardItem("c"));
    tree->setItem(0, 0, a);
    tree->setItem(0, 1, new QStandardItem("D"));
    source = std::make_unique<QStandardItemModel>(1, 4);
    proxy = std::make_unique<ProxyModelHierachicalHeader>();
    proxy->setSourceModel(source.get());
    proxy->setHorizontalHeaderModel(tree.get());
    view->setModel(proxy.get());
    header->setModel(proxy.get());
    // The height follows the new model's size hint, giving three levels room; four sections of 80
    // fit into 400.
    header->resize(400, header->sizeHint().height());

    grabHeader();
    const QList<DrawnHeaderCell> b2 = style->cellsOf(1);
    QCOMPARE(b2.size(), 3);
    QCOMPARE(b2.at(0).text, QStringLiteral("A"));
    QCOMPARE(b2.at(1).text, QStringLiteral("B"));
    QCOMPARE(b2.at(2).text, QStringLiteral("b2"));
    QCOMPARE(b2.at(0).rect.left(), 0);
    // A covers b1, b2 and "c", three sections, whereas B covers only the first two.
    QCOMPARE(b2.at(0).rect.width(), groupSpan(0, 3).width());
    QCOMPARE(b2.at(1).rect.width(), groupSpan(0, 2).width());
    QVERIFY(b2.at(1).rect.top() > b2.at(0).rect.top());
    QVERIFY(b2.at(2).rect.top() > b2.at(1).rect.top());

    // Three levels of titles need more height than the two of "c".
    const QList<DrawnHeaderCell> c = style->cellsOf(2);
    QCOMPARE(c.size(), 2);
    // Both are second-level titles, so "c" starts level with B although it has no children.
    QCOMPARE(c.at(1).rect.top(), b2.at(1).rect.top());
    const QList<DrawnHeaderCell> d = style->cellsOf(3);
    QCOMPARE(d.size(), 1);
    QCOMPARE(d.at(0).rect.top(), 0);
    QVERIFY(header->sizeHint().height() >= b2.at(0).rect.height() * 3);
}

void tst_HierarchicalHeaderView::hoverHighlightsPairs_data()
{
    QTest::addColumn<int>("hovered");
    QTest::addColumn<QList<int>>("highlighted");

    QTest::newRow("Vsec lights its partner") << 7 << QList<int>{7, 8};
    QTest::newRow("Ipri lights its partner") << 6 << QList<int>{5, 6};
    QTest::newRow("Mode alone") << 3 << QList<int>{3};
}

void tst_HierarchicalHeaderView::hoverHighlightsPairs()
{
    QFETCH(int, hovered);
    QFETCH(QList<int>, highlighted);

    // Middle of the section, near the top edge: for section 7 at the default size, x is 560 + 40 =
    // 600.
    const QPoint at(header->sectionViewportPosition(hovered) + header->sectionSize(hovered) / 2, 5);
    QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // Mouse events of a scroll area arrive at its viewport, so the move goes there rather than to
    // the header.
    QCoreApplication::sendEvent(header->viewport(), &move);
    grabHeader();
    for (int section = 0; section < header->count(); ++section) {
        // The last cell is the leaf title. Sections outside the list are checked too, so a
        // highlight that spreads too far also fails.
        const DrawnHeaderCell leaf = style->cellsOf(section).last();
        QCOMPARE(bool(leaf.state & QStyle::State_MouseOver), highlighted.contains(section));
    }

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(header, &leave);
    grabHeader();
    // Goes through every recorded cell, group titles included, not just the leaves.
    for (const DrawnHeaderCell &cell : qAsConst(style->headerCells))
        QVERIFY2(!(cell.state & QStyle::State_MouseOver), qPrintable(cell.text));
}

void tst_HierarchicalHeaderView::sortIndicatorOnBothMembersOfAPair_data()
{
    QTest::addColumn<int>("sorted");
    QTest::addColumn<int>("order");
    QTest::addColumn<QList<int>>("withArrow");
    QTest::addColumn<int>("arrow");

    // Qt's header views draw ascending order with SortDown and descending with SortUp, so the
    // pairing here is intended.
    QTest::newRow("Ipri ascending") << 6 << int(Qt::AscendingOrder) << QList<int>{5, 6}
                                    << int(QStyleOptionHeader::SortDown);
    QTest::newRow("Vsec descending") << 7 << int(Qt::DescendingOrder) << QList<int>{7, 8}
                                     << int(QStyleOptionHeader::SortUp);
    QTest::newRow("Mode alone") << 3 << int(Qt::AscendingOrder) << QList<int>{3} << int(QStyleOptionHeader::SortDown);
}

void tst_HierarchicalHeaderView::sortIndicatorOnBothMembersOfAPair()
{
    QFETCH(int, sorted);
    QFETCH(int, order);
    QFETCH(QList<int>, withArrow);
    QFETCH(int, arrow);

    // Moves the indicator away from ID, which must then report None like the other unsorted
    // sections.
    header->setSortIndicator(sorted, Qt::SortOrder(order));
    grabHeader();
    for (int section = 0; section < header->count(); ++section) {
        const QList<DrawnHeaderCell> cells = style->cellsOf(section);
        const int expected = withArrow.contains(section) ? arrow : int(QStyleOptionHeader::None);
        QCOMPARE(int(cells.last().sortIndicator), expected);
        // Group titles never repeat the arrow of their members.
        for (int i = 0; i + 1 < cells.size(); ++i)
            QCOMPARE(int(cells.at(i).sortIndicator), int(QStyleOptionHeader::None));
    }
}

void tst_HierarchicalHeaderView::destroyedTreeFallsBackToPlainSections()
{
    for (int column = 0; column < 11; ++column)
        source->setHeaderData(column, Qt::Horizontal, QStringLiteral("plain %1").arg(column));
    // The proxy and header stay in use after the tree is gone; titles must now come from the
    // source's header data.
    tree.reset();
    grabHeader();
    for (int section = 0; section < header->count(); ++section) {
        const QList<DrawnHeaderCell> cells = style->cellsOf(section);
        // Also holds for sections 5 to 8, whose pairs are still registered: without a tree there
        // is no group title.
        QCOMPARE(cells.size(), 1);
        QCOMPARE(cells.first().text, QStringLiteral("plain %1").arg(section));
    }
}

void tst_HierarchicalHeaderView::sectionBeyondTheLeavesIsPlain()
{
    // The tree's leaves cover sections 0 to 10, so the new section 11 has none and shows the
    // source's own title.
    source->setColumnCount(12);
    source->setHeaderData(11, Qt::Horizontal, QStringLiteral("extra"));
    grabHeader();
    const QList<DrawnHeaderCell> extra = style->cellsOf(11);
    QCOMPARE(extra.size(), 1);
    QCOMPARE(extra.first().text, QStringLiteral("extra"));
    QCOMPARE(style->cellsOf(10).last().text, QStringLiteral("Amplifier"));
}

void tst_HierarchicalHeaderView::resizingAMemberRedrawsTheGroupTitle()
{
    // Needs a window on screen, because the repaint must come from the header's own update, not
    // from a forced grab.
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    QTRY_VERIFY(!style->cellsOf(5).isEmpty());
    // Lets paint events left over from showing the window finish before the clear, so cells
    // recorded later stem from the resize.
    QCoreApplication::processEvents();
    style->clear();

    header->resizeSection(6, header->sectionSize(6) + 60);
    // Section 5 lies left of the resized one; only its group title needs it
    // redrawn, and it must be drawn spanning the new width.
    QTRY_VERIFY(!style->cellsOf(5).isEmpty());
    const DrawnHeaderCell group = style->cellsOf(5).first();
    QCOMPARE(group.text, QStringLiteral("Primary Port"));
    QCOMPARE(group.rect.left(), header->sectionViewportPosition(5));
    // Section 6 grew from 80 to 140, so the title must span 220 instead of 160.
    QCOMPARE(group.rect.width(), groupSpan(5, 2).width());
}

void tst_HierarchicalHeaderView::retitledTreeIsRedrawn()
{
    grabHeader();
    QCOMPARE(style->cellsOf(3).last().text, QStringLiteral("Mode"));
    // Replaces the whole item, and the model deletes the old one, so nothing the header uses may
    // still refer to it.
    tree->setItem(0, 3, new QStandardItem("Betrieb"));
    grabHeader();
    QCOMPARE(style->cellsOf(3).last().text, QStringLiteral("Betrieb"));
}

// Creates the application object that widgets require; the moc include below is needed because the
// Q_OBJECT class is declared in a source file.
QTEST_MAIN(tst_HierarchicalHeaderView)
#include "tst_HierarchicalHeaderView.moc"
