/*
 * Feeds samples to a DeviceOverviewTable that shows one row per PXU, then checks cell texts and
 * roles, the checked row, the selectedPXUChanged signal and, through RecordingStyle, the painting.
 * makeTable() writes the colour rules and enters their directory before it builds the view and the
 * table. Rows move when sorted, so the tests find cells by PXU id with viewIndexOf() instead of by
 * row number. Header state passes through QSettings, which init() points to a new directory before
 * a table exists. cleanup() destroys the table before its view and restores the working directory.
 */
#include "CheckBoxDelegate.h"
#include "Constants.h"
#include "DeviceOverviewTable.h"
#include "RecordingStyle.h"
#include "UnconfirmedRows.h"
#include "ViewMarks.h"
#include "ViewTestData.h"

#include <QHeaderView>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTranslator>
#include <QtTest>

#include <memory>

// The overview table on a real QTableView set up like the main window's,
// fed with hand-built data rows; colour rules come from a settings.ini
// written into a temporary working directory, the header state goes to a
// per-user store redirected into a temporary directory.
class tst_DeviceOverviewTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstPxuIsSelectedAndIdsSortAsText();
    void codesOutsideTheTablesShowTheirNumber();
    void laterSamplesUpdateTheRowInPlace();
    void silentPxuKeepsItsLastValuesGreyed();
    void selectionMovesOnlyByCheckingAnotherRow_data();
    void selectionMovesOnlyByCheckingAnotherRow();
    void frozenDelegateIgnoresClicks();
    void keysSelectButNeverUncheck();
    void checkBoxIsCentredAndGreyedWhileFrozen();
    void colourRules_data();
    void colourRules();
    void clearedMatchRemovesTheColour();
    void shippedTuningFileRules_data();
    void shippedTuningFileRules();
    void unconfirmedCellsAreMarkedUntilConfirmed();
    void preferredSelectionYieldsToTheUser();
    void modeSortsByNumberAndFollowsChanges();
    void emptiedTableSelectsTheFirstPxuAgain();
    void headerStateIsKeptBetweenRuns();
    void noRowsNoSavedState();
    void languageChangeRetitlesTheHeader();
    void headerStacksTitlesAndPairsPortColumns_data();
    void headerStacksTitlesAndPairsPortColumns();

private:
    void makeTable(const QStringList &rules = {});
    QStringList viewColumn(int column) const;
    // Indexes belong to the view's model and can go stale when rows move or disappear, so look
    // them up again after each sample.
    QModelIndex viewIndexOf(const QString &hexId, int column) const;
    void clickCheckBox(const QString &hexId);
    QString checkedId() const;
    QBrush backgroundOf(const QString &hexId, int column) const;

    std::unique_ptr<QTemporaryDir> workDir;
    // New for each test, so a header layout saved by one test is not restored in the next.
    std::unique_ptr<QTemporaryDir> storeDir;
    QString originalDir;
    std::unique_ptr<QTableView> view;
    // Declared after the view, so it is also destroyed first when the members go by themselves.
    std::unique_ptr<DeviceOverviewTable> table;
};

void tst_DeviceOverviewTable::initTestCase()
{
    originalDir = QDir::currentPath();
}

void tst_DeviceOverviewTable::init()
{
    workDir = std::make_unique<QTemporaryDir>();
    storeDir = std::make_unique<QTemporaryDir>();
    QVERIFY(workDir->isValid() && storeDir->isValid());
    // setPath() has no effect on QSettings objects that already exist, so it has to come before
    // any table is built. Both formats are redirected, whichever one the table uses.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, storeDir->path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, storeDir->path());
}

void tst_DeviceOverviewTable::cleanup()
{
    // The table works on the view and its header, so it goes while both still exist.
    table.reset();
    view.reset();
    QDir::setCurrent(originalDir);
}

void tst_DeviceOverviewTable::makeTable(const QStringList &rules)
{
    // Comes before the table is built, so that its rules are there to be read from the working
    // directory.
    QVERIFY(useTuningFile(*workDir, rules));
    view = std::make_unique<QTableView>();
    // As the main window's form sets it up.
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With the view's own selection switched off, the check box in column 0 is the only sign of
    // the selected PXU; checkedId() reads it.
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setFocusPolicy(Qt::NoFocus);
    // Clicks are sent to viewport positions, so the check column and the few rows of a test have
    // to fit inside.
    view->resize(1100, 400);
    table = std::make_unique<DeviceOverviewTable>(view.get());
}

// Follows the row order of the view's model, which makes it the way to check sorting.
QStringList tst_DeviceOverviewTable::viewColumn(int column) const
{
    QStringList texts;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        texts << view->model()->index(row, column).data().toString();
    return texts;
}

// Compares the displayed id exactly, case included. An unknown id gives an invalid index, whose
// data() is an invalid QVariant: empty as text, a default object as font or brush.
QModelIndex tst_DeviceOverviewTable::viewIndexOf(const QString &hexId, int column) const
{
    const QAbstractItemModel *model = view->model();
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, DeviceOverviewTable::IdColumn).data().toString() == hexId)
            return model->index(row, column);
    return QModelIndex();
}

void tst_DeviceOverviewTable::clickCheckBox(const QString &hexId)
{
    const QModelIndex index = viewIndexOf(hexId, DeviceOverviewTable::CheckColumn);
    QVERIFY(index.isValid());
    // visualRect() is in viewport coordinates, so the click goes to the viewport and not to the
    // view itself.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(index).center());
}

// Collects every checked row, so two boxes checked at once give "01,0A" and fail a comparison with
// a single id. With nothing checked the result is empty.
QString tst_DeviceOverviewTable::checkedId() const
{
    QStringList checked;
    const QAbstractItemModel *model = view->model();
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked)
            checked << model->index(row, DeviceOverviewTable::IdColumn).data().toString();
    return checked.join(QLatin1Char(','));
}

// Where no background is set the result is a default brush with style Qt::NoBrush, which the
// colour tests tell apart from a white one.
QBrush tst_DeviceOverviewTable::backgroundOf(const QString &hexId, int column) const
{
    return qvariant_cast<QBrush>(viewIndexOf(hexId, column).data(Qt::BackgroundRole));
}

void tst_DeviceOverviewTable::firstPxuIsSelectedAndIdsSortAsText()
{
    makeTable();
    // Set up before the first sample, because that sample already triggers the selection.
    QSignalSpy selected(table.get(), &DeviceOverviewTable::selectedPXUChanged);
    table->processData("0A", rowsFor("0A"), true);
    table->processData("01", rowsFor("01"), true);
    table->processData("FD", rowsFor("FD"), true);

    // Three new PXUs give one signal: the first to come is selected, and the others leave the
    // selection alone.
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().first().toString(), QStringLiteral("0A"));
    QCOMPARE(checkedId(), QStringLiteral("0A"));
    // 01 came second but sorts first; the selection stays with 0A, although it is no longer in the
    // top row.
    QCOMPARE(viewColumn(DeviceOverviewTable::IdColumn), (QStringList{"01", "0A", "FD"}));

    // The cells show column 0 of rows 0..9 and carry column 1 as a number.
    const QStringList expected{"01", "PXU 01", "Quiescent", "Ok", "23.5 V", "12.5 mA", "23.1 V", "-1.5 mA", "Ok", "Ok"};
    // Column 0 is the check box, so data row n appears in column n + 1, and column 1 is compared
    // with the first expected text.
    for (int column = 1; column < DeviceOverviewTable::ColumnCount; ++column) {
        const QModelIndex cell = viewIndexOf("01", column);
        QCOMPARE(cell.data().toString(), expected.at(column - 1));
        QCOMPARE(cell.data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    }
    QCOMPARE(view->model()->columnCount(), int(DeviceOverviewTable::ColumnCount));
}

void tst_DeviceOverviewTable::codesOutsideTheTablesShowTheirNumber()
{
    // What the PXU sent stays visible; a Disconnected row is the engine's
    // own record and shows no number.
    makeTable();
    // The sample builder is kept in a variable, so the same PXU can send a second sample with
    // other codes.
    PxuSampleRows fields = viewSample("03");
    table->processData("03", fields.state(11).rows(), true);
    // State 11 has no name in the table, so the number itself appears in the Mode cell.
    QCOMPARE(viewIndexOf("03", 3).data().toString(), QStringLiteral("Unknown (11)"));
    // A PXU that reports the state code the engine uses for silence is
    // still a PXU that answered: what it sent shows.
    table->processData("03", fields.state(Disconnected).loop(127).rows(), true);
    // The answered flag was true, so loop code 127 is treated as something the PXU sent, although
    // the state equals Disconnected.
    QCOMPARE(viewIndexOf("03", 4).data().toString(), QStringLiteral("Unknown (127)"));
}

void tst_DeviceOverviewTable::silentPxuKeepsItsLastValuesGreyed()
{
    makeTable();
    const QDateTime heard(QDate(2026, 12, 18), QTime(9, 14, 5));
    table->processData("02", viewSample("02", "Hall").at(heard).rows(), true);
    // A real PXU may be named "Disconnected": its answered rows are values.
    table->processData("04", viewSample("04", "Disconnected").at(heard).rows(), true);
    // The flag false marks this as silence. Name and voltage of 02 stay, and the Mode cell names
    // the time of its last answer, 09:14:05.
    table->processData("02", standIn("02", heard.addSecs(9)), false);
    // Silent before it ever answered: nothing of it to show.
    table->processData("03", standIn("03", heard.addSecs(9)), false);

    const auto italic = [this](const QString &id, int column) {
        return qvariant_cast<QFont>(viewIndexOf(id, column).data(Qt::FontRole)).italic();
    };
    QCOMPARE(viewIndexOf("02", 2).data().toString(), QStringLiteral("Hall"));
    QCOMPARE(viewIndexOf("02", DeviceOverviewTable::VpriColumn).data().toString(), QStringLiteral("23.5 V"));
    QCOMPARE(viewIndexOf("02", DeviceOverviewTable::ModeColumn).data().toString(),
             QStringLiteral("Disconnected since 09:14:05"));
    // Starts at the ID column, since the marks are checked on the cells with values and not on the
    // check box.
    for (int column = DeviceOverviewTable::IdColumn; column < DeviceOverviewTable::ColumnCount; ++column) {
        QVERIFY(italic("02", column));
        QCOMPARE(backgroundOf("02", column).color(), ViewMarks::oldBackground());
        QCOMPARE(qvariant_cast<QBrush>(viewIndexOf("02", column).data(Qt::ForegroundRole)).color(),
                 ViewMarks::mutedText());
        QVERIFY(viewIndexOf("02", column).data(Qt::ToolTipRole).toString().contains("09:14:05"));
        QVERIFY(!viewIndexOf("03", column).data().toString().contains(" V"));
        // The name "Disconnected" alone does not mark 04 as silent; the answered flag decides.
        QVERIFY(!italic("04", column));
    }
    QCOMPARE(viewIndexOf("03", 1).data().toString(), QStringLiteral("03"));
    QCOMPARE(viewIndexOf("03", 2).data().toString(), QString());
    QCOMPARE(viewIndexOf("03", DeviceOverviewTable::ModeColumn).data().toString(),
             QStringLiteral("Disconnected since 09:14:14"));
    QCOMPARE(viewIndexOf("04", 2).data().toString(), QStringLiteral("Disconnected"));
    QCOMPARE(viewIndexOf("04", DeviceOverviewTable::ModeColumn).data().toString(), QStringLiteral("Quiescent"));

    // The next answer makes it live again, without a trace of the mark.
    table->processData("02", viewSample("02", "Hall").at(heard.addSecs(20)).rows(), true);
    QCOMPARE(viewIndexOf("02", DeviceOverviewTable::ModeColumn).data().toString(), QStringLiteral("Quiescent"));
    QVERIFY(!italic("02", 2));
    QVERIFY(viewIndexOf("02", 2).data(Qt::ToolTipRole).toString().isEmpty());
    // The background has to be gone altogether; a white brush left behind would fail here.
    QVERIFY(!viewIndexOf("02", 2).data(Qt::BackgroundRole).isValid());
}

void tst_DeviceOverviewTable::laterSamplesUpdateTheRowInPlace()
{
    makeTable();
    QSignalSpy selected(table.get(), &DeviceOverviewTable::selectedPXUChanged);
    table->processData("01", rowsFor("01"), true);
    table->processData("02", rowsFor("02"), true);
    // New name and state for a known id: the row is changed, not added. As the PXU did answer, the
    // mode reads plain "Disconnected" without a time.
    table->processData("02", viewSample("02", "Renamed").state(Disconnected).rows(), true);

    QCOMPARE(view->model()->rowCount(), 2);
    QCOMPARE(viewIndexOf("02", 2).data().toString(), QStringLiteral("Renamed"));
    QCOMPARE(viewIndexOf("02", 3).data().toString(), QStringLiteral("Disconnected"));
    QCOMPARE(checkedId(), QStringLiteral("01"));
    // The one signal comes from 01, the first PXU. Updates to other rows do not announce anything.
    QCOMPARE(selected.count(), 1);
}

// Each case starts with 0A selected, as it is the first PXU to send. The last column lists the ids
// signalled after that point.
void tst_DeviceOverviewTable::selectionMovesOnlyByCheckingAnotherRow_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QStringList>("announced");

    QTest::newRow("check another row") << QStringList{"01"} << "01" << QStringList{"01"};
    // A click on the selected row would uncheck it, but one PXU has to stay selected: the box
    // remains checked and no signal is sent.
    QTest::newRow("uncheck the selected row") << QStringList{"0A"} << "0A" << QStringList{};
    QTest::newRow("there and back") << QStringList{"01", "0A"} << "0A" << QStringList{"01", "0A"};
    // The second click on 01 is an attempt to uncheck it, so it adds no second announcement.
    QTest::newRow("same row twice") << QStringList{"01", "01"} << "01" << QStringList{"01"};
    // Checking 01 also has to uncheck FD, or the checked ids would read "01,FD".
    QTest::newRow("across three rows") << QStringList{"FD", "01"} << "01" << QStringList{"FD", "01"};
}

void tst_DeviceOverviewTable::selectionMovesOnlyByCheckingAnotherRow()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, checked);
    QFETCH(QStringList, announced);

    makeTable();
    view->show();
    // The clicks need a window that is laid out, so that the row positions are final.
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    table->processData("0A", rowsFor("0A"), true);
    table->processData("01", rowsFor("01"), true);
    table->processData("FD", rowsFor("FD"), true);
    // Created after the samples, so the automatic selection of 0A is not counted among the clicks.
    QSignalSpy selected(table.get(), &DeviceOverviewTable::selectedPXUChanged);

    for (const QString &id : qAsConst(clicks))
        clickCheckBox(id);

    QCOMPARE(checkedId(), checked);
    QStringList emitted;
    for (const QList<QVariant> &arguments : qAsConst(selected))
        emitted << arguments.first().toString();
    // Compares order and number, so a repeated signal for the same PXU would fail as well.
    QCOMPARE(emitted, announced);
}

void tst_DeviceOverviewTable::frozenDelegateIgnoresClicks()
{
    makeTable();
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    table->processData("0A", rowsFor("0A"), true);
    table->processData("01", rowsFor("01"), true);
    // The test needs the delegate the table put on column 0, because that is where clicks are
    // switched off. The cast gives null if some other delegate is set.
    auto *delegate = dynamic_cast<CheckBoxDelegate *>(view->itemDelegateForColumn(0));
    QVERIFY(delegate);
    QSignalSpy selected(table.get(), &DeviceOverviewTable::selectedPXUChanged);

    delegate->setEnabled(false);
    // Tries both kinds of click while frozen: on another row and on the selected one.
    clickCheckBox("01");
    clickCheckBox("0A");
    QCOMPARE(checkedId(), QStringLiteral("0A"));
    QCOMPARE(selected.count(), 0);

    delegate->setEnabled(true);
    // The same click works after enabling, which shows that the freeze was what stopped it.
    clickCheckBox("01");
    QCOMPARE(checkedId(), QStringLiteral("01"));
    QCOMPARE(selected.count(), 1);
}

void tst_DeviceOverviewTable::keysSelectButNeverUncheck()
{
    makeTable();
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    table->processData("0A", rowsFor("0A"), true);
    table->processData("01", rowsFor("01"), true);
    // A key on a row selects it, as a click on its box would; a second key
    // on the selected row does not take it back.
    view->setCurrentIndex(viewIndexOf("01", 3));
    // The current cell is in the Mode column: a key selects the row from any column, not only from
    // the check box. keyClick() sends to the view directly, so the NoFocus policy does not matter.
    QTest::keyClick(view.get(), Qt::Key_Space);
    QCOMPARE(checkedId(), QStringLiteral("01"));
    // If the key simply toggled the box, this press would uncheck 01 and leave no PXU selected.
    QTest::keyClick(view.get(), Qt::Key_Space);
    QCOMPARE(checkedId(), QStringLiteral("01"));
    view->setCurrentIndex(viewIndexOf("0A", 0));
    // Return has to behave like Space, the second press included.
    QTest::keyClick(view.get(), Qt::Key_Return);
    QCOMPARE(checkedId(), QStringLiteral("0A"));
    QTest::keyClick(view.get(), Qt::Key_Return);
    QCOMPARE(checkedId(), QStringLiteral("0A"));
    // Frozen, as during a scan: keys leave the selection too.
    dynamic_cast<CheckBoxDelegate *>(view->itemDelegateForColumn(0))->setEnabled(false);
    // The frozen delegate also blocks keys that reach it through the view, so 0A stays checked.
    view->setCurrentIndex(viewIndexOf("01", 0));
    QTest::keyClick(view.get(), Qt::Key_Space);
    QCOMPARE(checkedId(), QStringLiteral("0A"));
}

void tst_DeviceOverviewTable::checkBoxIsCentredAndGreyedWhileFrozen()
{
    makeTable();
    // Lives on the stack, and setStyle() takes no ownership. The view is destroyed only in
    // cleanup(), so the style has to be taken off it before this function ends.
    RecordingStyle style;
    view->setStyle(&style);
    // Much wider than the box, so a box at the left edge would miss the centre by far more than
    // the 3 pixels allowed below.
    view->setColumnWidth(0, 90);
    table->processData("0A", rowsFor("0A"), true);
    auto *delegate = dynamic_cast<CheckBoxDelegate *>(view->itemDelegateForColumn(0));
    QVERIFY(delegate);

    for (const bool enabled : {true, false}) {
        delegate->setEnabled(enabled);
        // The style keeps adding to its lists, so they are emptied before each painting; otherwise
        // the second round would find two boxes.
        style.clear();
        // Paints the view into a pixmap, which calls the style without a window on screen.
        view->grab();
        QCOMPARE(style.checkBoxes.size(), 1);
        const DrawnCheckBox box = style.checkBoxes.first();
        const QRect cell = view->visualRect(viewIndexOf("0A", 0));
        QVERIFY2(qAbs(box.rect.center().x() - cell.center().x()) <= 3,
                 qPrintable(QStringLiteral("box %1, cell %2").arg(box.rect.center().x()).arg(cell.center().x())));
        QCOMPARE(bool(box.state & QStyle::State_Enabled), enabled);
        // The only PXU is selected, and freezing greys its box but must not clear the check.
        QVERIFY(box.state & QStyle::State_On);
    }
    // Back to the application's style while the recording one still exists.
    view->setStyle(nullptr);
}

void tst_DeviceOverviewTable::colourRules_data()
{
    QTest::addColumn<QStringList>("rules");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("primaryShort");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("expected");

    // Array entry e (counted from 1 in the file) colours table column e.
    const QStringList atLeast{"column\\size=3", "column\\3\\value0=250", "column\\3\\color0=red"};
    // State 254 lies above the threshold of 250. The next row shows that 250 itself still counts,
    // and 10 does not.
    QTest::newRow("at least, matching") << atLeast << 254 << false << 3 << "red";
    QTest::newRow("at least, the threshold itself") << atLeast << 250 << false << 3 << "red";
    QTest::newRow("at least, below") << atLeast << 10 << false << 3 << "";

    const QStringList atMost{"column\\size=5", "column\\5\\value1=0", "column\\5\\color1=red"};
    // The sample has 23.528 V, which counts as 0 in the comparison and therefore satisfies "at
    // most 0".
    QTest::newRow("at most, fractional volts read 0") << atMost << 10 << false << 5 << "red";
    const QStringList shortOnly{"column\\size=6", "column\\5\\value1=-40000", "column\\5\\color1=red",
                                "column\\6\\value1=-40000", "column\\6\\color1=blue"};
    // primaryShort() gives a reading of at most -40000, which no normal value reaches. A normal
    // fractional voltage counts as 0 and stays uncoloured, as the third row shows.
    QTest::newRow("at most the short sentinel, shorted") << shortOnly << 10 << true << 5 << "red";
    QTest::newRow("short sentinel on the current too") << shortOnly << 10 << true << 6 << "blue";
    QTest::newRow("at most the short sentinel, normal") << shortOnly << 10 << false << 5 << "";

    const QStringList equal{"column\\size=3", "column\\3\\value2=254", "column\\3\\color2=orangered"};
    QTest::newRow("equal, matching") << equal << 254 << false << 3 << "orangered";
    QTest::newRow("equal, other") << equal << 253 << false << 3 << "";
    // The Loop cell has no rule of its own, and a match in the Mode column must not colour its
    // neighbour.
    QTest::newRow("equal, other column untouched") << equal << 254 << false << 4 << "";

    const QStringList later{"column\\size=3",         "column\\3\\value0=0",   "column\\3\\color0=yellow",
                            "column\\3\\value2=254",  "column\\3\\color2=red", "column\\3\\value24=254",
                            "column\\3\\color24=blue"};
    // State 254 meets rules 0, 2 and 24 at once: yellow, red and blue in turn, and the highest
    // number remains. State 10 meets only rule 0, hence yellow.
    QTest::newRow("later rule wins") << later << 254 << false << 3 << "blue";
    QTest::newRow("earlier rule where later ones miss") << later << 10 << false << 3 << "yellow";

    // A colour needs a value to compare with. The reverse, a value without a colour, still paints,
    // but white.
    QTest::newRow("colour without value never paints")
        << QStringList{"column\\size=3", "column\\3\\color2=red"} << 254 << false << 3 << "";
    QTest::newRow("value without colour paints white")
        << QStringList{"column\\size=3", "column\\3\\value2=254"} << 254 << false << 3 << "white";
    QTest::newRow("colour as #rrggbb") << QStringList{"column\\size=3", "column\\3\\value2=254",
                                                      "column\\3\\color2=#00ff00"}
                                       << 254 << false << 3 << "#00ff00";
    // An unreadable colour name counts like a missing one: the cell gets a white brush, which is
    // not the same as no brush.
    QTest::newRow("misspelt colour paints white")
        << QStringList{"column\\size=3", "column\\3\\value2=254", "column\\3\\color2=rdd"} << 254 << false << 3
        << "white";
    // Rule 24 still worked in the rows above, so this row fixes the upper end of the numbers that
    // are read.
    QTest::newRow("rule numbers beyond 24 are ignored")
        << QStringList{"column\\size=3", "column\\3\\value25=254", "column\\3\\color25=red"} << 254 << false << 3 << "";
    QTest::newRow("no rules") << QStringList{} << 254 << false << 3 << "";
}

void tst_DeviceOverviewTable::colourRules()
{
    QFETCH(QStringList, rules);
    QFETCH(int, mode);
    QFETCH(bool, primaryShort);
    QFETCH(int, column);
    QFETCH(QString, expected);

    makeTable(rules);
    PxuSampleRows fields = viewSample().state(mode);
    if (primaryShort)
        fields.primaryShort();
    table->processData("01", fields.rows(), true);

    const QBrush brush = backgroundOf("01", column);
    if (expected.isEmpty()) {
        // "No colour" means no brush at all. Checking the style keeps it apart from the solid
        // white of a rule without a usable colour.
        QCOMPARE(brush.style(), Qt::NoBrush);
    } else {
        QCOMPARE(brush.style(), Qt::SolidPattern);
        QCOMPARE(brush.color(), QColor(expected));
    }
}

// Each row gives the codes of one sample and a single column to look at. An empty expected colour
// means that no rule of the shipped file may match there.
void tst_DeviceOverviewTable::shippedTuningFileRules_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("loop");
    QTest::addColumn<int>("earth");
    QTest::addColumn<int>("amplifier");
    QTest::addColumn<bool>("primaryShort");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("expected");

    QTest::newRow("healthy mode") << 10 << 0 << 0 << 0 << false << 3 << "";
    QTest::newRow("fault") << 254 << 1 << 0 << 0 << false << 3 << "orangered";
    // These four rows use the same sample, and each of the four status columns has to turn grey by
    // its own rules.
    QTest::newRow("disconnected") << 255 << 127 << 31 << 255 << false << 3 << "darkgray";
    QTest::newRow("disconnected loop") << 255 << 127 << 31 << 255 << false << 4 << "darkgray";
    QTest::newRow("disconnected earth") << 255 << 127 << 31 << 255 << false << 9 << "darkgray";
    QTest::newRow("disconnected amplifier") << 255 << 127 << 31 << 255 << false << 10 << "darkgray";
    QTest::newRow("check settings") << 253 << 0 << 0 << 0 << false << 3 << "gold";
    QTest::newRow("service mode") << 30 << 0 << 0 << 0 << false << 3 << "lightskyblue";
    QTest::newRow("loop ok") << 10 << 0 << 0 << 0 << false << 4 << "";
    QTest::newRow("loop open") << 254 << 1 << 0 << 0 << false << 4 << "orangered";
    QTest::newRow("loop open latched") << 254 << 2 << 0 << 0 << false << 4 << "gold";
    // Loop 6 has to be orangered although 2 on its own is gold, and 42 is gold again, so the
    // colour does not simply rise with the number.
    QTest::newRow("loop short and latched open") << 254 << 6 << 0 << 0 << false << 4 << "orangered";
    QTest::newRow("loop all latched") << 254 << 42 << 0 << 0 << false << 4 << "gold";
    QTest::newRow("shorted primary volts") << 254 << 4 << 0 << 0 << true << 5 << "orangered";
    QTest::newRow("shorted primary current") << 254 << 4 << 0 << 0 << true << 6 << "orangered";
    // The primary port is shorted, but its colour must not spread to the secondary voltage.
    QTest::newRow("normal secondary") << 254 << 4 << 0 << 0 << true << 7 << "";
    QTest::newRow("earth absent pairs are ok") << 10 << 0 << 15 << 0 << false << 9 << "";
    // Neighbouring earth codes differ: 12 none, 13 orangered, 14 gold, 15 none. A single threshold
    // rule could not produce this.
    QTest::newRow("earth ok 12") << 10 << 0 << 12 << 0 << false << 9 << "";
    QTest::newRow("earth leakage") << 254 << 0 << 4 << 0 << false << 9 << "orangered";
    QTest::newRow("earth open live 13") << 254 << 0 << 13 << 0 << false << 9 << "orangered";
    QTest::newRow("earth open latched 14") << 254 << 0 << 14 << 0 << false << 9 << "gold";
    QTest::newRow("amplifier disconnected") << 254 << 0 << 0 << 2 << false << 10 << "orangered";
    QTest::newRow("amplifier reconnected") << 254 << 0 << 0 << 3 << false << 10 << "gold";
    // 254 is coloured in the Mode column but not here; rules belong to their column, not to the
    // number.
    QTest::newRow("amplifier not supported") << 254 << 0 << 0 << 254 << false << 10 << "";
}

// The rules shipped in the repository's settings.ini do what its comments say.
void tst_DeviceOverviewTable::shippedTuningFileRules()
{
    QFETCH(int, mode);
    QFETCH(int, loop);
    QFETCH(int, earth);
    QFETCH(int, amplifier);
    QFETCH(bool, primaryShort);
    QFETCH(int, column);
    QFETCH(QString, expected);

    // The environment variable takes precedence over the path compiled in, so the test can run
    // against another source directory.
    QString sourceDir = qEnvironmentVariable("OPD_SOURCE_DIR");
    if (sourceDir.isEmpty())
        sourceDir = QStringLiteral(OPD_SOURCE_DIR_FALLBACK);
    // Without the file no rule would exist, and the rows that expect no colour would pass without
    // testing anything.
    QVERIFY(QFile::exists(sourceDir + QStringLiteral("/settings.ini")));
    // makeTable() is not used here, because it would write its own settings.ini and hide the
    // shipped one. cleanup() restores the directory.
    QVERIFY(QDir::setCurrent(sourceDir));
    view = std::make_unique<QTableView>();
    table = std::make_unique<DeviceOverviewTable>(view.get());

    PxuSampleRows fields = viewSample().state(mode).loop(loop).earth(earth).amplifier(amplifier);
    if (primaryShort)
        fields.primaryShort();
    table->processData("01", fields.rows(), true);
    const QBrush brush = backgroundOf("01", column);
    if (expected.isEmpty())
        QCOMPARE(brush.style(), Qt::NoBrush);
    else
        QCOMPARE(brush.color(), QColor(expected));

    // Whatever the colour, the text on it reads well (a lost PXU's muted
    // text included).
    const QVariant foreground = viewIndexOf("01", column).data(Qt::ForegroundRole);
    // Cells without their own text or background colour are judged as black on white.
    const QColor text = foreground.isValid() ? qvariant_cast<QBrush>(foreground).color() : QColor(Qt::black);
    const QColor back = brush.style() == Qt::NoBrush ? QColor(Qt::white) : brush.color();
    QVERIFY2(ViewMarks::contrast(text, back) >= 4.5, qPrintable(text.name() + " on " + back.name()));
}

void tst_DeviceOverviewTable::preferredSelectionYieldsToTheUser()
{
    makeTable();
    QSignalSpy selected(table.get(), &DeviceOverviewTable::selectedPXUChanged);
    // A scan's lowest address is expected: the first row to come waits for it.
    table->preferSelection("01");
    table->processData("0A", rowsFor("0A"), true);
    // Without the preference, 0A would have been checked as the first PXU to come.
    QCOMPARE(checkedId(), QString());
    QCOMPARE(selected.count(), 0);
    table->processData("01", rowsFor("01"), true);
    QCOMPARE(checkedId(), QString("01"));
    QCOMPARE(selected.count(), 1);
    // The signal comes when the awaited PXU sends its first sample, not when preferSelection() is
    // called.
    QCOMPARE(selected.last().first().toString(), QString("01"));

    // A PXU already shown stays selected when a lower address joins later.
    table->preferSelection("00");
    // 00 is now the preferred PXU and has just arrived, but a selection already made is not moved
    // by it.
    table->processData("00", rowsFor("00"), true);
    QCOMPARE(checkedId(), QString("01"));
    QCOMPARE(selected.count(), 1);

    // The user's choice stands against a later preference.
    clickCheckBox("0A");
    QCOMPARE(checkedId(), QString("0A"));
    table->preferSelection("01");
    QCOMPARE(checkedId(), QString("0A"));
    // One signal from the arrival of 01 and one from the click on 0A; the two later preferences
    // added none.
    QCOMPARE(selected.count(), 2);
}

void tst_DeviceOverviewTable::unconfirmedCellsAreMarkedUntilConfirmed()
{
    makeTable();
    // Old values are italic too, so the tool tip text is what identifies the unconfirmed mark.
    const auto marked = [this](const QString &id, int column) {
        const QModelIndex index = viewIndexOf(id, column);
        return qvariant_cast<QFont>(index.data(Qt::FontRole)).italic()
               && index.data(Qt::ToolTipRole).toString() == ViewMarks::unconfirmedToolTip();
    };
    table->processData("01", rowsFor("01"), true);
    table->processData("05", rowsFor("05"), true);
    // Data row 2 (Mode) of 01 is column 3; 05 is not marked.
    table->processUnconfirmedRows("01", UnconfirmedRows::with(0, 2));
    // The mask sent just before belongs to this sample, so the order of the two calls matters.
    table->processData("01", rowsFor("01", 254), true);
    table->processData("05", rowsFor("05", 254), true);
    for (int column = 1; column < DeviceOverviewTable::ColumnCount; ++column) {
        // Checks all value columns, so a mark in the wrong place fails as well: row 2 plus one for
        // the check box is column 3.
        QCOMPARE(marked("01", column), column == 3);
        QVERIFY(!marked("05", column));
    }
    // The next sample of 01 comes without a mask: the mark goes.
    table->processData("01", rowsFor("01", 254), true);
    QVERIFY(!marked("01", 3));
    // The first sample of a new PXU can be unconfirmed too.
    table->processUnconfirmedRows("1A", UnconfirmedRows::with(0, 3));
    // The mask arrived before 1A had a row, so it must be kept until the sample creates one. Data
    // row 3 appears in column 4.
    table->processData("1A", rowsFor("1A"), true);
    QVERIFY(marked("1A", 4));
}

void tst_DeviceOverviewTable::clearedMatchRemovesTheColour()
{
    makeTable({"column\\size=3", "column\\3\\value2=254", "column\\3\\color2=orangered"});
    table->processData("01", rowsFor("01", 254), true);
    QCOMPARE(backgroundOf("01", 3).color(), QColor("orangered"));
    table->processData("01", rowsFor("01", 10), true);
    // State 10 no longer equals 254, so the brush has to go; the next check demands that the role
    // holds no value at all.
    QCOMPARE(backgroundOf("01", 3).style(), Qt::NoBrush);
    QVERIFY(!viewIndexOf("01", 3).data(Qt::BackgroundRole).isValid());
    // The rule must match again after it has been cleared once.
    table->processData("01", rowsFor("01", 254), true);
    QCOMPARE(backgroundOf("01", 3).color(), QColor("orangered"));
}

void tst_DeviceOverviewTable::modeSortsByNumberAndFollowsChanges()
{
    makeTable();
    table->processData("01", rowsFor("01", 254), true);
    table->processData("02", rowsFor("02", 10), true);
    table->processData("03", rowsFor("03", 20), true);
    view->sortByColumn(DeviceOverviewTable::ModeColumn, Qt::AscendingOrder);
    // States 10, 20 and 254 in rising order give 02, 03, 01, although the PXUs sent in the order
    // of their ids.
    QCOMPARE(viewColumn(DeviceOverviewTable::IdColumn), (QStringList{"02", "03", "01"}));

    // A PXU whose state changes moves to its new place (changes are
    // gathered for a moment and sorted once).
    table->processData("02", rowsFor("02", 255), true);
    // With 255, PXU 02 moves behind 254. The sort runs a little later, so the check waits for it
    // with the event loop running.
    QTRY_COMPARE(viewColumn(DeviceOverviewTable::IdColumn), (QStringList{"03", "01", "02"}));
    QCOMPARE(viewIndexOf("02", 3).data().toString(), QStringLiteral("Disconnected"));
    table->processData("04", rowsFor("04", 0), true);
    // A new row is expected in its sorted place at once: state 0 puts 04 on top without waiting.
    QCOMPARE(viewColumn(DeviceOverviewTable::IdColumn), (QStringList{"04", "03", "01", "02"}));
}

void tst_DeviceOverviewTable::emptiedTableSelectsTheFirstPxuAgain()
{
    makeTable();
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    table->processData("01", rowsFor("01"), true);
    table->processData("02", rowsFor("02"), true);
    table->processData("03", rowsFor("03"), true);
    clickCheckBox("03");
    // Created after the click, so only what happens from the clearing onwards is counted.
    QSignalSpy selected(table.get(), &DeviceOverviewTable::selectedPXUChanged);

    // What the main window does when a new bus scan starts.
    view->model()->removeRows(0, view->model()->rowCount());
    QCOMPARE(view->model()->rowCount(), 0);

    // 03 was also the selection before the table was emptied. It must be announced again all the
    // same, since it is the first PXU of the new filling.
    table->processData("03", rowsFor("03"), true);
    table->processData("02", rowsFor("02"), true);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().first().toString(), QStringLiteral("03"));
    QCOMPARE(checkedId(), QStringLiteral("03"));
    QCOMPARE(view->model()->rowCount(), 2);
    // A later sample has to reach the row created after the clearing; anything remembered about
    // the old rows would lead to the wrong place.
    table->processData("02", rowsFor("02", 254), true);
    QCOMPARE(viewIndexOf("02", 3).data().toString(), QStringLiteral("Fault"));
    clickCheckBox("02");
    QCOMPARE(checkedId(), QStringLiteral("02"));
    QCOMPARE(selected.count(), 2);
}

void tst_DeviceOverviewTable::headerStateIsKeptBetweenRuns()
{
    makeTable();
    table->processData("01", rowsFor("01"), true);
    // A width and a sort order that differ from a new table's, so finding them again proves that
    // they were restored.
    view->horizontalHeader()->resizeSection(2, 222);
    view->sortByColumn(DeviceOverviewTable::ModeColumn, Qt::DescendingOrder);
    // Ends the first run in the usual order, table before view.
    table.reset();
    view.reset();
    QVERIFY(QSettings(ORGANISATION_NAME, APPLICATION_NAME).contains(KEY_DEVICE_OVERVIEW_TABLE_STATE));

    // The second run uses the same store, as init() is not called within a test.
    makeTable();
    // Restored with the first row, when the header has its sections.
    table->processData("02", rowsFor("02", 254), true);
    table->processData("01", rowsFor("01", 10), true);
    QHeaderView *header = view->horizontalHeader();
    QCOMPARE(header->sectionSize(2), 222);
    QCOMPARE(header->sortIndicatorSection(), int(DeviceOverviewTable::ModeColumn));
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    // Descending by mode: 254 of 02 comes before 10 of 01. The restored order is applied to the
    // rows, not just shown as an arrow.
    QCOMPARE(viewColumn(DeviceOverviewTable::IdColumn), (QStringList{"02", "01"}));
}

// The layout is restored only with the first row. A state saved without rows would therefore not
// contain what the user had set before, so nothing may be written. The empty store from init()
// makes the check meaningful.
void tst_DeviceOverviewTable::noRowsNoSavedState()
{
    makeTable();
    table.reset();
    QVERIFY(!QSettings(ORGANISATION_NAME, APPLICATION_NAME).contains(KEY_DEVICE_OVERVIEW_TABLE_STATE));
}

namespace {
// Translates one plain title and one group title; a null string for the rest keeps their source
// text.
class GermanTitles : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (QByteArray(context) == "QObject" && QByteArray(sourceText) == "ID")
            return QStringLiteral("Kennung");
        if (QByteArray(context) == "QObject" && QByteArray(sourceText) == "Primary Port")
            return QStringLiteral("Primärseite");
        return QString();
    }
    // Must be false, or installing the translator would not send the language change event this
    // test relies on.
    bool isEmpty() const override { return false; }
};
} // namespace

void tst_DeviceOverviewTable::languageChangeRetitlesTheHeader()
{
    makeTable();
    // The header titles come from a separate item tree, which the model hands out as a QObject
    // under Qt::UserRole for an invalid index. Each top-level item sits at the column where its
    // section begins.
    const auto title = [this](int column) {
        auto *tree =
            qobject_cast<QStandardItemModel *>(view->model()->data(QModelIndex(), Qt::UserRole).value<QObject *>());
        return tree ? tree->item(0, column)->text() : QString();
    };
    QCOMPARE(title(1), QStringLiteral("ID"));
    GermanTitles translator;
    QCoreApplication::installTranslator(&translator);
    // The titles may change only after events have been processed, hence the wait.
    QTRY_COMPARE(title(1), QStringLiteral("Kennung"));
    QCOMPARE(title(5), QStringLiteral("Primärseite"));
    // Fetched again after the language change instead of reusing an earlier pointer, in case the
    // tree was rebuilt.
    auto *tree =
        qobject_cast<QStandardItemModel *>(view->model()->data(QModelIndex(), Qt::UserRole).value<QObject *>());
    // Child 1 of the group at column 5 is the title of column 6. It has no translation here and
    // must survive the change of its parent.
    QCOMPARE(tree->item(0, 5)->child(0, 1)->text(), QStringLiteral("Ipri"));
    QCoreApplication::removeTranslator(&translator);
    QTRY_COMPARE(title(1), QStringLiteral("ID"));
}

void tst_DeviceOverviewTable::headerStacksTitlesAndPairsPortColumns_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<QStringList>("titles");
    // Sections that light up and carry the sort arrow together with it.
    QTest::addColumn<QList<int>>("together");

    // The check column still draws one cell, with an empty title, so the list holds one empty
    // string and is not empty itself.
    QTest::newRow("check column") << 0 << QStringList{""} << QList<int>{0};
    QTest::newRow("ID") << 1 << QStringList{"ID"} << QList<int>{1};
    QTest::newRow("Name") << 2 << QStringList{"Name"} << QList<int>{2};
    QTest::newRow("Mode") << 3 << QStringList{"Mode"} << QList<int>{3};
    QTest::newRow("Loop") << 4 << QStringList{"Loop"} << QList<int>{4};
    // The group title is drawn first and the column's own title last. Sorting by or pointing at
    // Vpri has to mark column 6 too; the row for Ipri checks the same from the other side.
    QTest::newRow("Vpri") << 5 << QStringList{"Primary Port", "Vpri"} << QList<int>{5, 6};
    QTest::newRow("Ipri") << 6 << QStringList{"Primary Port", "Ipri"} << QList<int>{5, 6};
    QTest::newRow("Vsec") << 7 << QStringList{"Secondary Port", "Vsec"} << QList<int>{7, 8};
    QTest::newRow("Isec") << 8 << QStringList{"Secondary Port", "Isec"} << QList<int>{7, 8};
    QTest::newRow("Earth") << 9 << QStringList{"Earth"} << QList<int>{9};
    QTest::newRow("Amplifier") << 10 << QStringList{"Amplifier"} << QList<int>{10};
}

// The header the table builds for itself, drawn through a recording style:
// each section's stack of titles, and the port pairs sharing hover and arrow.
void tst_DeviceOverviewTable::headerStacksTitlesAndPairsPortColumns()
{
    QFETCH(int, section);
    QFETCH(QStringList, titles);
    QFETCH(QList<int>, together);

    makeTable();
    table->processData("01", rowsFor("01"), true);
    QHeaderView *header = view->horizontalHeader();
    RecordingStyle style;
    // Set on the header only, so just its painting is recorded. It stays owned by this function
    // and is removed at the end.
    header->setStyle(&style);
    QCOMPARE(header->count(), int(DeviceOverviewTable::ColumnCount));
    // Wide enough that every section is drawn, whatever the column widths.
    view->resize(header->length() + 100, 400);

    // The last cell drawn for a section is the lowest of its stack. If nothing was drawn,
    // value(-1) returns a default cell without arrow or hover.
    const auto leafOf = [&style](int s) { return style.cellsOf(s).value(style.cellsOf(s).size() - 1); };
    view->sortByColumn(section, Qt::DescendingOrder);
    // Drops cells painted earlier, so the lists hold exactly one painting of the header.
    style.clear();
    header->grab();
    QStringList drawn;
    for (const DrawnHeaderCell &cell : style.cellsOf(section))
        drawn << cell.text;
    QCOMPARE(drawn, titles);
    // Goes through all sections, so an arrow outside the expected pair fails too. Qt draws
    // descending order with the SortUp arrow.
    for (int s = 0; s < header->count(); ++s) {
        const int expected = together.contains(s) ? int(QStyleOptionHeader::SortUp) : int(QStyleOptionHeader::None);
        QVERIFY2(int(leafOf(s).sortIndicator) == expected, qPrintable(QString("arrow on %1").arg(s)));
    }

    // Halfway across the section and 3 pixels above the lower edge, which lies in the column's own
    // cell and not in the group title.
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() - 3);
    QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // The event is sent straight to the viewport, so the hover does not depend on where the real
    // pointer is.
    QCoreApplication::sendEvent(header->viewport(), &move);
    // The cells from the sort check carry no hover from this event, so they are dropped before
    // painting again.
    style.clear();
    header->grab();
    for (int s = 0; s < header->count(); ++s)
        QVERIFY2(bool(leafOf(s).state & QStyle::State_MouseOver) == together.contains(s),
                 qPrintable(QString("hover on %1").arg(s)));
    // The view and its header live on until cleanup(), longer than the style on this stack.
    header->setStyle(nullptr);
}

// Supplies main() with a QApplication; the moc output for the class above has to be included after
// its definition.
QTEST_MAIN(tst_DeviceOverviewTable)
#include "tst_DeviceOverviewTable.moc"
