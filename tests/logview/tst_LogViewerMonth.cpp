// The viewer as an engineer reviews a long log: a time axis that knows
// dates, the events list filtered by PXU (the ticked ones by default), by
// kind and by a search, sorted by a header, stepped through for one PXU
// with buttons and keys, every PXU ticked or none at once, two cursors with
// their difference, and a PNG under a title saying what it shows.
#include "LogCursorReadout.h"
#include "LogEventModel.h"
#include "LogEventPane.h"
#include "LogFileWriting.h"
#include "LogPlotView.h"
#include "LogTimeAxis.h"
#include "LogViewerWindow.h"
#include "ModalDialogGuard.h"
#include "Plot.h"
#include "PxuState.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <qwt_plot_canvas.h>

using namespace LogFileWriting;

// Checks the viewer against one log whose events and values follow from initTestCase, so each
// expected list, count and time can be worked out by hand. Qt Test runs initTestCase first, which
// writes the log once. The slots after the axis test each build their own window and load that
// file through open(), so ticks, filters and cursors do not carry over from one test to the next.
// Within a test the steps do build on each other: a filter set early still holds further down. The
// axis test needs no window and works on LogTimeAxis alone.
class tst_LogViewerMonth : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void axisKnowsDates_data();
    void axisKnowsDates();
    void eventsAreFiltered();
    void stepsThroughOnePxu();
    void everyPxuOrNone();
    void twoCursorsGiveTheDifference();
    void pngSaysWhatItShows();

private:
    void open(LogViewerWindow &window);
    QStringList shownEvents(LogViewerWindow &window) const;

    QTemporaryDir dir;
    // Path of the log, set by initTestCase and read by open(). It lies in dir, which is removed
    // together with the test object.
    QString log;
};

void tst_LogViewerMonth::initTestCase()
{
    // Four PXUs over two days, a row each minute. 01..04 open their loop
    // for ten minutes at hour 1 + n, 02 and 04 also have an earth leakage
    // at hour 30; 01's primary reads 20 V before hour 2, 26 V after.
    QByteArray content = header();
    for (int minute = 0; minute < 48 * 60; ++minute) {
        for (int p = 1; p <= 4; ++p) {
            PxuSampleRows rows(QStringLiteral("0%1").arg(p));
            rows.name(QStringLiteral("Hall %1").arg(p)).primary(p == 1 && minute >= 120 ? 26.0 : 20.0, 10.0 * p);
            // Open in the rows of minutes 60 * p to 60 * p + 9, so minute 60 * p + 10 is the first
            // closed row. For 02 that is minute 130, the start + 2 h + 600000 ms expected in
            // stepsThroughOnePxu.
            if (minute >= 60 * p && minute < 60 * p + 10)
                rows.loop(LoopOpen);
            // Minutes 1800 to 1804, with 1805 the first row without leakage. 02 and 04 leak in the
            // same minutes on purpose of the lists below: their events tie in time and come out in
            // PXU order.
            if ((p == 2 || p == 4) && minute >= 30 * 60 && minute < 30 * 60 + 5)
                rows.earth(EarthLeakage);
            // The second argument is in seconds from the start of the log, hence minute * 60.
            content += line(rows, minute * 60);
        }
    }
    log = dir.filePath(QStringLiteral("month.csv"));
    QVERIFY(write(log, content));
}

// Shows and activates the window before reading, since the tests look at visible widgets and press
// keys in it. On return the reading has finished, so callers can use index()->firstMs and the
// events at once.
void tst_LogViewerMonth::open(LogViewerWindow &window)
{
    window.resize(1366, 740);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window)); // for the window's keys
    // Connected before openFiles() so that the end of the reading is seen. wait() counts a signal
    // that arrives while it runs, so readingEnded has to come from the event loop, after
    // openFiles() has returned.
    QSignalSpy ended(&window, &LogViewerWindow::readingEnded);
    window.openFiles({log});
    QVERIFY(ended.wait(30000));
    QVERIFY(window.index() && window.index()->finished);
}

// "PXU what" of each shown event, in the table's order.
QStringList tst_LogViewerMonth::shownEvents(LogViewerWindow &window) const
{
    QStringList shown;
    QAbstractItemModel *model = window.eventsView()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        shown << model->index(row, LogEventModel::PxuColumn).data().toString() + QLatin1Char(' ')
                     + model->index(row, LogEventModel::EventColumn).data().toString().section(QLatin1Char(':'), 0, 0);
    return shown;
}

void tst_LogViewerMonth::axisKnowsDates_data()
{
    QTest::addColumn<qint64>("fromMs");
    QTest::addColumn<qint64>("spanMs");
    QTest::addColumn<qint64>("stepMs");
    QTest::addColumn<QString>("firstLabel");

    // 20:00 is a whole minute and a whole hour, so the rows with steps of up to an hour have their
    // first tick right at the start. With steps of 12 hours or a week the first tick comes later,
    // at the next midnight or the next Monday.
    const qint64 evening = QDateTime(QDate(2026, 12, 18), QTime(20, 0), Qt::UTC).toMSecsSinceEpoch();
    const qint64 minute = 60000, hour = 60 * minute, day = 24 * hour;
    QTest::newRow("ten minutes") << evening << 10 * minute << minute << QStringLiteral("20:00");
    // LL because the column is a qint64: Qt Test checks the type of the data against the column
    // and would stop at a plain int.
    QTest::newRow("a minute") << evening << minute << 10000LL << QStringLiteral("20:00:00");
    // 20:00 to 04:00 touches two dates, so the first label has to carry its date. The ten minutes
    // above stay within one day and show the time alone.
    QTest::newRow("across midnight") << evening << 8 * hour << hour << QStringLiteral("2026-12-18\n20:00");
    QTest::newRow("a month") << evening << 29 * day << 7 * day << QStringLiteral("2026-12-21"); // a Monday
    QTest::newRow("three days") << evening << 3 * day << 12 * hour << QStringLiteral("2026-12-19\n00:00");
}

void tst_LogViewerMonth::axisKnowsDates()
{
    QFETCH(qint64, fromMs);
    QFETCH(qint64, spanMs);
    QFETCH(qint64, stepMs);
    QFETCH(QString, firstLabel);
    LogTimeAxis axis;
    const QwtScaleDiv division = axis.divide(fromMs, fromMs + spanMs, 1000);
    QCOMPARE(axis.stepMs(), stepMs);
    const QList<double> ticks = division.ticks(QwtScaleDiv::MajorTick);
    // Ten minutes in steps of one give 11 ticks, both ends included. The 29 days give four
    // Mondays: 21 and 28 December, 4 and 11 January.
    QVERIFY(ticks.size() >= 3 && ticks.size() <= 11);
    QCOMPARE(axis.label(ticks.first()).text(), firstLabel);
    // Ticks must lie on whole steps in UTC. The weekly step is checked against a day instead: 1
    // January 1970 was a Thursday, so a Monday midnight is a whole number of days since then but
    // not a whole number of weeks.
    for (double tick : ticks)
        QCOMPARE(qint64(tick) % qMin<qint64>(stepMs, 24 * 3600 * 1000), 0);
}

void tst_LogViewerMonth::eventsAreFiltered()
{
    // Notes the dialogs that come up. The check of seen() at the end of the test then shows that
    // no filter or search opened one.
    ModalDialogGuard dialogs;
    LogViewerWindow window;
    open(window);
    LogEventPane *pane = window.eventsPane();
    // A loop open or an earth leakage puts the PXU in Fault: a state event too.
    QCOMPARE(pane->groupBox(LogIndex::EventGroup::State)->text(), QStringLiteral("State (8)"));
    // 01, 02 and 03 have two loop events each and 02 has two earth events, which makes 8. Each of
    // them comes with a state event, so 16 in all.
    QCOMPARE(shownEvents(window).size(), 16);
    pane->groupBox(LogIndex::EventGroup::State)->setChecked(false);
    // The first three PXUs are ticked: their events only, in time order.
    QCOMPARE(shownEvents(window),
             QStringList({"01 Loop", "01 Loop", "02 Loop", "02 Loop", "03 Loop", "03 Loop", "02 Earth", "02 Earth"}));
    QCOMPARE(pane->groupBox(LogIndex::EventGroup::Loop)->text(), QStringLiteral("Loop (6)"));
    // The list is in PXU order, so item 1 is 02. Its loop and earth events leave the table as soon
    // as the tick goes.
    window.pxuList()->item(1)->setCheckState(Qt::Unchecked);
    QCOMPARE(shownEvents(window), QStringList({"01 Loop", "01 Loop", "03 Loop", "03 Loop"}));

    // The filter's entries carry the PXU's index in the log as their data. 04 is not ticked, so
    // this also shows that a PXU chosen here is listed whatever the ticks say.
    pane->pxuFilter()->setCurrentIndex(pane->pxuFilter()->findData(window.index()->pxuIndex("04")));
    QCOMPARE(shownEvents(window), QStringList({"04 Loop", "04 Loop", "04 Earth", "04 Earth"}));
    pane->groupBox(LogIndex::EventGroup::Loop)->setChecked(false);
    QCOMPARE(shownEvents(window), QStringList({"04 Earth", "04 Earth"}));
    QCOMPARE(pane->groupBox(LogIndex::EventGroup::Earth)->text(), QStringLiteral("Earth (2)"));
    // Ticked again for the count below: with State still off, all PXUs give 8 loop and 4 earth
    // events, 12 together.
    pane->groupBox(LogIndex::EventGroup::Loop)->setChecked(true);

    // Every PXU, searched by a name, then sorted by a click on the PXU header.
    pane->pxuFilter()->setCurrentIndex(1);
    QCOMPARE(shownEvents(window).size(), 12);
    // Lower case on purpose of the check: the name in the log is "Hall 4", so the search must
    // ignore case and look at names as well as event texts.
    pane->searchField()->setText(QStringLiteral("hall 4"));
    QCOMPARE(shownEvents(window), QStringList({"04 Loop", "04 Loop", "04 Earth", "04 Earth"}));
    pane->searchField()->setText(QStringLiteral("leakage"));
    // Both the start and the end of a leakage match, as the word stands in both texts. In time
    // order that is 02 and 04 at hour 30, then 02 and 04 again five minutes later.
    QCOMPARE(shownEvents(window), QStringList({"02 Earth", "04 Earth", "02 Earth", "04 Earth"}));
    pane->searchField()->clear();
    QHeaderView *header = window.eventsView()->horizontalHeader();
    // A header is a scroll area, so the click goes to its viewport, and sectionViewportPosition()
    // gives the section's left edge in those coordinates.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(LogEventModel::PxuColumn) + 5, header->height() / 2));
    // Within one PXU the time order must survive the sort: 02's loop events of hour 2 stay ahead
    // of its earth events of hour 30.
    QCOMPARE(shownEvents(window), QStringList({"01 Loop", "01 Loop", "02 Loop", "02 Loop", "02 Earth", "02 Earth",
                                               "03 Loop", "03 Loop", "04 Loop", "04 Loop", "04 Earth", "04 Earth"}));
    // Nothing left: the list says why it is empty.
    QVERIFY(!pane->placeholder()->isVisible());
    pane->searchField()->setText(QStringLiteral("no such thing"));
    QVERIFY(shownEvents(window).isEmpty());
    QVERIFY(pane->placeholder()->isVisible());
    QVERIFY(!pane->placeholder()->text().isEmpty());
    QVERIFY(dialogs.seen().isEmpty());
}

void tst_LogViewerMonth::stepsThroughOnePxu()
{
    ModalDialogGuard dialogs;
    LogViewerWindow window;
    open(window);
    LogEventPane *pane = window.eventsPane();
    pane->pxuFilter()->setCurrentIndex(1); // all PXUs: others' events lie between
    pane->groupBox(LogIndex::EventGroup::State)->setChecked(false);
    QTableView *view = window.eventsView();
    QAbstractItemModel *model = view->model();
    // 02's loop opens (hour 2): the first row of 02.
    int row = 0;
    // Ends at 02's loop opening: all PXUs are listed and Loop is ticked, so 02 has rows here.
    while (model->index(row, LogEventModel::PxuColumn).data().toString() != QLatin1String("02"))
        ++row;
    // Selects the row, which puts the cursor at its event and makes 02 the PXU that the steps
    // below follow.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(model->index(row, 0)).center());
    const qint64 start = window.index()->firstMs;
    const qint64 hour = 3600 * 1000;
    QCOMPARE(window.plotView()->cursorTime(), start + 2 * hour);

    auto *next = window.findChild<QPushButton *>(QStringLiteral("nextEventButton"));
    auto *previous = window.findChild<QPushButton *>(QStringLiteral("previousEventButton"));
    QVector<qint64> visited;
    // Button, key, button: the three must share one position, so that each step goes on from where
    // the one before it stopped.
    next->click();
    visited << window.plotView()->cursorTime();
    QTest::keyClick(view, Qt::Key_Right, Qt::ControlModifier);
    visited << window.plotView()->cursorTime();
    next->click();
    visited << window.plotView()->cursorTime();
    // The loop closes, the earth leaks and comes back; 03's and 04's events are passed by.
    QCOMPARE(visited, QVector<qint64>({start + 2 * hour + 600000, start + 30 * hour, start + 30 * hour + 300000}));
    // step() returns false when 02 has no later event, and the cursor then stays where it was, as
    // the next line checks.
    QVERIFY(!pane->step(true)); // the last of 02
    QCOMPARE(window.plotView()->cursorTime(), start + 30 * hour + 300000);
    // From 30 h 5 min back to 30 h with the key, then with the button to 2 h 10 min, past the
    // events of 03 and 04 at hours 3 and 4.
    QTest::keyClick(view, Qt::Key_Left, Qt::ControlModifier);
    previous->click();
    QCOMPARE(window.plotView()->cursorTime(), start + 2 * hour + 600000);
    // Stepping has to move the table's selection along with the cursor: one row selected, and
    // still one of 02.
    const QModelIndexList selected = view->selectionModel()->selectedRows();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().sibling(selected.first().row(), LogEventModel::PxuColumn).data().toString(),
             QStringLiteral("02"));
    QVERIFY(dialogs.seen().isEmpty());
}

void tst_LogViewerMonth::everyPxuOrNone()
{
    LogViewerWindow window;
    open(window);
    QListWidget *list = window.pxuList();
    // Counts the ticks afresh at each call, as it reads the list's items and keeps no number of
    // its own.
    auto checked = [list]() {
        int count = 0;
        for (int i = 0; i < list->count(); ++i)
            count += list->item(i)->checkState() == Qt::Checked ? 1 : 0;
        return count;
    };
    QCOMPARE(checked(), 3);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(checked(), 4);
    // Two curves for each of the four PXUs. The ticks change at once, but the curves follow with a
    // later redraw, so they are waited for.
    QTRY_COMPARE(window.plotView()->curves().size(), 4 * 2);
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(checked(), 0);
    window.findChild<QPushButton *>(QStringLiteral("allPxusButton"))->click();
    QCOMPARE(checked(), 4);
    window.findChild<QPushButton *>(QStringLiteral("noPxusButton"))->click();
    QCOMPARE(checked(), 0);
    QTRY_VERIFY(window.plotView()->curves().isEmpty());
}

void tst_LogViewerMonth::twoCursorsGiveTheDifference()
{
    LogViewerWindow window;
    open(window);
    const qint64 start = window.index()->firstMs;
    LogPlotView *plot = window.plotView();
    plot->setRange(start, start + 4 * 3600 * 1000);
    // Lets the events posted by setRange() be handled before the clicks are turned into times.
    QCoreApplication::processEvents();
    QWidget *canvas = plot->plot()->qwtPlot()->canvas();
    // A click for the first cursor, a Shift+click for the second.
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(canvas->width() / 8, canvas->height() / 2));
    // An eighth and seven eighths of a 4 hour range are about 0 h 30 and 3 h 30. The checks just
    // ask for the right side of the 2 hour middle, as the exact time depends on the canvas's width
    // in pixels.
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::ShiftModifier, QPoint(canvas->width() * 7 / 8, canvas->height() / 2));
    QVERIFY(plot->cursorTime() < start + 2 * 3600 * 1000);
    QVERIFY(plot->secondCursorTime() > start + 2 * 3600 * 1000);

    // Exact times for the readout. 0 h 30 lies before 01's change from 20 V to 26 V at minute 120
    // and 3 h 15 after it.
    plot->setCursorTime(start + 30 * 60 * 1000);
    plot->setSecondCursorTime(start + 3 * 3600 * 1000 + 15 * 60 * 1000);
    QTreeWidget *readout = window.readout();
    // Three rows for each of the three ticked PXUs: first cursor, second cursor, difference. Items
    // 0 to 2 are therefore 01's.
    QCOMPARE(readout->topLevelItemCount(), 3 * 3);
    const QTreeWidgetItem *difference = readout->topLevelItem(2);
    QCOMPARE(difference->text(LogCursorReadout::PxuColumn), QStringLiteral("01"));
    QCOMPARE(difference->text(LogCursorReadout::TimeColumn), QStringLiteral("2 h 45 min"));
    // 26 - 20 = 6 for the first value. The second one is 10 * p throughout the log, 10 for 01, so
    // its difference is 0.
    QCOMPARE(difference->text(LogCursorReadout::FirstValueColumn), QStringLiteral("6"));
    QCOMPARE(difference->text(LogCursorReadout::FirstValueColumn + 1), QStringLiteral("0"));
    QCOMPARE(readout->topLevelItem(0)->text(LogCursorReadout::TimeColumn), QStringLiteral("2026-12-18 22:30:00"));
    QCOMPARE(readout->topLevelItem(1)->text(LogCursorReadout::FirstValueColumn), QStringLiteral("26"));
}

void tst_LogViewerMonth::pngSaysWhatItShows()
{
    LogViewerWindow window;
    open(window);
    const qint64 start = window.index()->firstMs;
    // The log starts at 22:00, so hours 1 to 25 run from 23:00 to 23:00 the next day. With 01
    // unticked, 02 and 03 are left, as 04 is not ticked by default.
    window.plotView()->setRange(start + 3600 * 1000, start + 25 * 3600 * 1000);
    window.pxuList()->item(0)->setCheckState(Qt::Unchecked);
    QCOMPARE(window.exportTitle(),
             QStringList({"month.csv", "2026-12-18 23:00:00 to 2026-12-19 23:00:00", "PXUs: 02, 03"}));
    const QString png = dir.filePath(QStringLiteral("month.png"));
    QVERIFY(window.exportPng(png));
    const QImage image(png);
    // The title above the plot as drawn.
    QCOMPARE(image.width(), window.plotView()->plot()->qwtPlot()->width());
    // The title has three lines, so the image must be higher than the plot by more than two line
    // heights.
    QVERIFY(image.height() > window.plotView()->plot()->qwtPlot()->height() + 2 * window.fontMetrics().height());
}

QTEST_MAIN(tst_LogViewerMonth)
#include "tst_LogViewerMonth.moc"
