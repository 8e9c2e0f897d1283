/*
 * Widget tests that push exchange records into a queue of 50 and check what the monitor window
 * makes of them: table lines, statistics, status text, clipboard and CSV files. Each test and each
 * data row gets a new dialog guard, queue and window. Records reach the window at its next drain
 * while it is shown, so a test shows the window, pushes, and waits with the QTRY_ macros for a
 * count before it looks further. An answered exchange adds two table lines, a time-out one; the
 * expected row counts follow from that. Answers to dialogs are given to the guard before the click
 * that opens them.
 */
#include "BusMonitorWindow.h"
#include "ExchangeDecoder.h"
#include "ExchangeRecordQueue.h"
#include "HandMadeRecords.h"
#include "LinkStatisticsModel.h"
#include "ModalDialogGuard.h"
#include "NamedChild.h"
#include "SettleLayouts.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

using HandMadeRecords::Builder;
using O = ExchangeRecord::Outcome;

// The window fed through a queue of its own with hand-made records: reading
// only while shown, pause, lost records, filters, copy, the CSV saves and the
// frame field.
class tst_BusMonitorWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void readsOnlyWhileShown();
    void pauseHoldsTheTableNotTheStatistics();
    void lostRecordsAreShown();
    void filtersFromTheComboBoxes();
    void copiesTheSelectionTabSeparated();
    void copiedLinesDecode_data();
    void copiedLinesDecode();
    void doubleClickAndMenu();
    void scrollingUpStopsTheAutoScroll();
    void savesTableAndStatistics();
    void unwritableFileIsReported();
    void saveAddsTheExtensionAndSaysWhere_data();
    void saveAddsTheExtensionAndSaysWhere();
    void statisticsSortToFindTheWorstPxu();
    void frameFieldDecodes_data();
    void frameFieldDecodes();
    void fitsALaptopInEveryLanguage_data();
    void fitsALaptopInEveryLanguage();
    void droppedLinesAreShownUntilCleared();
    void resetStatisticsForgetsTheLostRecords();
    void pxuChoiceStaysWhenNewPxusAppear();

private:
    // Looks the child up in the current window at each call. A pointer got from here dies with
    // that window, so tests that build the window anew must fetch their widgets again.
    template <class T>
    T *get(const char *name) const
    {
        return namedChild<T>(window, name);
    }
    QTableView *table() const { return get<QTableView>("exchangeTableView"); }
    // Builders in the braces turn into records through their conversion operator. The event loop
    // does not run inside the loop, so a drain timer cannot fire between two records: the whole
    // list is queued first, and more than 50 at once overflow the queue.
    void push(const QVector<ExchangeRecord> &records)
    {
        for (const ExchangeRecord &record : records)
            queue->push(record);
    }
    // A file that cannot be opened reads as an empty string, so a missing file shows up as a
    // failed line count. Text mode turns CRLF into a plain newline, which lets the tests split on
    // '\n' on each platform.
    static QString readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll()) : QString();
    }

    ModalDialogGuard *dialogs = nullptr;
    ExchangeRecordQueue *queue = nullptr;
    BusMonitorWindow *window = nullptr;
};

// Qt Test calls this before each test function and each data row, so no counts, filters or lines
// carry over. The queue comes before the window, which takes it by reference. Its capacity of 50
// is what the tests with bursts of 60 count on.
void tst_BusMonitorWindow::init()
{
    dialogs = new ModalDialogGuard(this);
    queue = new ExchangeRecordQueue(50);
    window = new BusMonitorWindow(*queue);
}

// The window goes first because it refers to the queue. The check between the two deletes shows
// that a destroyed window has given up reading, also when it was still open at the end of the
// test.
void tst_BusMonitorWindow::cleanup()
{
    delete window;
    window = nullptr;
    QVERIFY(!queue->hasReader());
    delete queue;
    delete dialogs;
}

// Follows hasReader() through show, close and show again: building the window alone does not start
// the reading, and closing it ends it at once.
void tst_BusMonitorWindow::readsOnlyWhileShown()
{
    QVERIFY(!queue->hasReader());
    window->show();
    QVERIFY(queue->hasReader());
    // Two lines for the answered exchange and one for the time-out, which has no reply: 3 rows.
    push({Builder("05").answered(8), Builder("06").timedOut()});
    QTRY_COMPARE(table()->model()->rowCount(), 3);

    window->close();
    QVERIFY(!queue->hasReader());
    QVERIFY(!window->isVisible());
    // Opened again it reads again and keeps what it had.
    window->show();
    QVERIFY(queue->hasReader());
    // Row count 5 is the 3 lines from before the close plus these 2. The request total of 3
    // likewise spans both openings, so closing resets neither the table nor the statistics.
    push({Builder("07").answered(4)});
    QTRY_COMPARE(table()->model()->rowCount(), 5);
    QCOMPARE(window->statistics().total().requests, quint64(3));
}

// While paused, records are still drained and counted; only their lines are held back, and they
// enter the table together on resume.
void tst_BusMonitorWindow::pauseHoldsTheTableNotTheStatistics()
{
    window->show();
    push({Builder("05").answered(8)});
    QTRY_COMPARE(table()->model()->rowCount(), 2);

    auto *pause = get<QPushButton>("pauseButton");
    pause->click();
    QCOMPARE(pause->text(), QStringLiteral("Resume"));
    // An answer and a time-out make 2 + 1 = 3 held lines. The statistics are waited for first:
    // once they show 3 requests the records have been drained, so a row count still at 2 proves
    // the pause and not merely a late drain.
    push({Builder("05").answered(9), Builder("05").timedOut()});
    QTRY_COMPARE(window->statistics().counters("05").requests, quint64(3));
    QCOMPARE(window->statistics().counters("05").timeOuts, quint64(1));
    QCOMPARE(table()->model()->rowCount(), 2);
    QTRY_VERIFY(get<QLabel>("monitorStatusLabel")->text().contains("paused, 3 lines waiting"));

    // Resuming adds the held lines within the click, 2 + 3 = 5, so no waiting is needed here.
    pause->click();
    QCOMPARE(pause->text(), QStringLiteral("Pause"));
    QCOMPARE(table()->model()->rowCount(), 5);
}

// Overflows the queue and checks that the loss is counted and told to the user.
void tst_BusMonitorWindow::lostRecordsAreShown()
{
    window->show();
    // More than the queue holds before the next drain: the oldest are lost.
    QVector<ExchangeRecord> burst;
    // Of 60 records the queue keeps the last 50, so 60 - 50 = 10 are lost. The statistics count
    // only what was read, hence 50 requests and not 60.
    for (int i = 0; i < 60; ++i)
        burst << Builder("05", i * 10).answered(3);
    push(burst);
    QTRY_COMPARE(window->statistics().total().requests, quint64(50));
    QCOMPARE(window->lostRecordCount(), quint64(10));
    QTRY_VERIFY2(get<QLabel>("monitorStatusLabel")->text().contains("10 exchanges lost"),
                 qPrintable(get<QLabel>("monitorStatusLabel")->text()));
}

// Nine lines come from six exchanges: 05 gives 2, 06 gives 1 + 2, 07 gives 2 with its NAK, and 08
// and 09 give 1 each. The two filters work together, and each choice changes the row count at
// once.
void tst_BusMonitorWindow::filtersFromTheComboBoxes()
{
    window->show();
    using P = ExchangeRecord::Purpose;
    // The scan found nobody at 08, the background discovery nobody at 09.
    push({Builder("05").answered(8), Builder("06").timedOut(), Builder("06").answered(7),
          Builder("07").answered(3, QByteArray(1, FrameCodec::NAK), O::Refused),
          Builder("08").purpose(P::Scan).timedOut(), Builder("09").purpose(P::Discovery).timedOut()});
    QTRY_COMPARE(table()->model()->rowCount(), 9);
    auto *pxu = get<QComboBox>("pxuFilterComboBox");
    QTRY_COMPARE(pxu->count(), 4); // all, 05, 06, 07: empty addresses are no PXUs
    pxu->setCurrentIndex(pxu->findText("06"));
    // The time-out's single line and both lines of the answered exchange.
    QCOMPARE(table()->model()->rowCount(), 3);

    auto *outcome = get<QComboBox>("outcomeFilterComboBox");
    outcome->setCurrentIndex(outcome->findText("Problems only"));
    // Both filters apply: of the 3 lines of 06 only its time-out is a problem.
    QCOMPARE(table()->model()->rowCount(), 1);
    pxu->setCurrentIndex(0);
    // The time-outs of 08 and 09 are not counted as problems here, since a search that finds
    // nobody at an address is a normal result.
    QCOMPARE(table()->model()->rowCount(), 3); // 06's time-out, 07's refusal and its NAK
    outcome->setCurrentIndex(outcome->findText("refused"));
    QCOMPARE(table()->model()->rowCount(), 2);
    QCOMPARE(table()->model()->index(0, ExchangeLogModel::PxuColumn).data().toString(), QStringLiteral("07"));
    // Filtering by the outcome itself ignores the purpose, so 06, 08 and 09 all match, unlike
    // under "Problems only".
    outcome->setCurrentIndex(outcome->findText("time-out"));
    QCOMPARE(table()->model()->rowCount(), 3); // every time-out, as the outcome says
    outcome->setCurrentIndex(0);
    QCOMPARE(table()->model()->rowCount(), 9);
}

// Selects a request and its reply, copies with the keyboard, and checks the column order and the
// values of the text on the clipboard.
void tst_BusMonitorWindow::copiesTheSelectionTabSeparated()
{
    window->show();
    const ExchangeRecord first = Builder("05").answered(8);
    push({first, Builder("06").answered(9)});
    QTRY_COMPARE(table()->model()->rowCount(), 4);
    table()->selectRow(0);
    // selectRow() would replace the selection, so the second row is added through the selection
    // model.
    table()->selectionModel()->select(table()->model()->index(1, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    table()->setFocus();
    // Emptied so that text left by an earlier copy cannot satisfy the checks below.
    QApplication::clipboard()->clear();
    QTest::keyClick(table(), Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    // The frame first, then the other columns as shown.
    const QStringList request = lines[0].split('\t');
    QCOMPARE(request.size(), int(ExchangeLogModel::ColumnCount));
    QCOMPARE(request[0], ExchangeDecoder::hexText(first.request));
    QCOMPARE(request[1],
             table()->model()->index(0, ExchangeLogModel::TimeColumn).data(ExchangeLogModel::ExportRole).toString());
    // Moving the hex column to the front shifts the columns that stood before it one place right:
    // Direction goes from 1 to 2. Columns after it, such as the latency, keep their index, so the
    // next line adds nothing.
    QCOMPARE(request[ExchangeLogModel::DirectionColumn + 1], QStringLiteral("request"));
    QCOMPARE(request[ExchangeLogModel::LatencyColumn], QString());
    QCOMPARE(lines[1].split('\t')[0], ExchangeDecoder::hexText(first.reply));
    // The latency belongs to the reply line; the request line leaves that field empty.
    QCOMPARE(lines[1].split('\t')[ExchangeLogModel::LatencyColumn], QStringLiteral("8"));
}

// Row 0 is the request and row 1 the reply of a single exchange. With both selected, two lines are
// pasted and the first must decide the result.
void tst_BusMonitorWindow::copiedLinesDecode_data()
{
    QTest::addColumn<QList<int>>("rows");   // selected, the first decodes
    QTest::addColumn<bool>("hexMovedLast"); // the user dragged the hex column to the end
    QTest::newRow("a request line") << QList<int>{0} << false;
    QTest::newRow("a reply line") << QList<int>{1} << false;
    QTest::newRow("request and reply") << QList<int>{0, 1} << false;
    QTest::newRow("hex column moved") << QList<int>{1} << true;
}

// Takes the copied text through the real clipboard into the decode field, so it fails if the copy
// format and what the field accepts drift apart.
void tst_BusMonitorWindow::copiedLinesDecode()
{
    QFETCH(QList<int>, rows);
    QFETCH(bool, hexMovedLast);
    window->show();
    const ExchangeRecord record = Builder("05").answered(8);
    push({record});
    QTRY_COMPARE(table()->model()->rowCount(), 2);
    if (hexMovedLast) {
        // moveSection() takes visual positions, while HexColumn is a logical index, hence the
        // conversion. The copied text must still begin with the frame when the user has moved that
        // column.
        QHeaderView *header = table()->horizontalHeader();
        header->moveSection(header->visualIndex(ExchangeLogModel::HexColumn), ExchangeLogModel::ColumnCount - 1);
    }
    table()->clearSelection();
    for (int row : rows)
        table()->selectionModel()->select(table()->model()->index(row, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    table()->setFocus();
    QTest::keyClick(table(), Qt::Key_C, Qt::ControlModifier);

    // Pasted as a user would, into the field of the other tab.
    get<QTabWidget>("detailsTabWidget")->setCurrentWidget(get<QWidget>("decodeTab"));
    auto *field = get<QLineEdit>("frameLineEdit");
    field->clear();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(!field->text().isEmpty());
    // The first selected row tells which frame is expected: row 0 the request, otherwise the
    // reply.
    const QByteArray bytes = rows.first() == 0 ? record.request : record.reply;
    QCOMPARE(get<QLabel>("decodedMeaningLabel")->text(),
             ExchangeLogModel::meaningText(ExchangeDecoder::describe(bytes)));
    QCOMPARE(get<QLabel>("decodedCheckLabel")->text(), QStringLiteral("OK"));
}

// Rows 0 and 1 belong to 05, row 2 is the request of 06 and row 3 its reply. The test reaches the
// decoder by double click and by menu, then uses the menu to set the PXU filter.
void tst_BusMonitorWindow::doubleClickAndMenu()
{
    window->show();
    const ExchangeRecord record = Builder("06").answered(8);
    push({Builder("05").answered(3), record});
    QTRY_COMPARE(table()->model()->rowCount(), 4);
    auto *tabs = get<QTabWidget>("detailsTabWidget");
    tabs->setCurrentIndex(0);
    QVERIFY(get<QCheckBox>("autoScrollCheckBox")->isChecked());
    const auto meaning = [this] { return get<QLabel>("decodedMeaningLabel")->text(); };

    // A double click on the reply of 06 decodes it in its tab.
    const QModelIndex reply = table()->model()->index(3, ExchangeLogModel::TimeColumn);
    const QPoint at = table()->visualRect(reply).center();
    // An item view acts on a double click only if the press before it was on the same cell, so a
    // single click goes first.
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(table()->viewport(), Qt::LeftButton, {}, at);
    // Pressing on a line stops the auto-scroll, so it stays under the pointer.
    QVERIFY(!get<QCheckBox>("autoScrollCheckBox")->isChecked());
    QCOMPARE(tabs->currentWidget(), get<QWidget>("decodeTab"));
    QCOMPARE(get<QLineEdit>("frameLineEdit")->text(), ExchangeDecoder::hexText(record.reply));
    QCOMPARE(meaning(), ExchangeLogModel::meaningText(ExchangeDecoder::describe(record.reply)));

    // The menu of the request line of 06.
    const QModelIndex request = table()->model()->index(2, ExchangeLogModel::MeaningColumn);
    // Opens the context menu on the request line and finds an action by its text; null if no menu
    // came up or it has no such entry. Each call opens a new menu, so the callers close the one
    // before.
    const auto menuAction = [&](const QString &text) -> QAction * {
        // Emitted directly, in viewport coordinates, instead of simulating a right click. The menu
        // must open without blocking, otherwise emit would not return and the lookup below could
        // not run.
        emit table()->customContextMenuRequested(table()->visualRect(request).center());
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return nullptr;
        for (QAction *action : menu->actions()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    };
    QAction *copyHex = menuAction("Copy hex");
    QVERIFY(copyHex);
    copyHex->trigger();
    QCOMPARE(QApplication::clipboard()->text(), ExchangeDecoder::hexText(record.request));
    // trigger() runs the action but leaves the menu open, so it is closed by hand before the next
    // one is asked for.
    QApplication::activePopupWidget()->close();

    // Back to the first tab, so that finding the decode tab in front afterwards is the work of the
    // menu action and not left over from the double click.
    tabs->setCurrentIndex(0);
    QAction *decode = menuAction("Decode");
    QVERIFY(decode);
    decode->trigger();
    QCOMPARE(tabs->currentWidget(), get<QWidget>("decodeTab"));
    QCOMPARE(meaning(), ExchangeLogModel::meaningText(ExchangeDecoder::describe(record.request)));
    QApplication::activePopupWidget()->close();

    QAction *only = menuAction("Show only PXU 06");
    QVERIFY(only);
    QVERIFY(only->isEnabled());
    only->trigger();
    QCOMPARE(get<QComboBox>("pxuFilterComboBox")->currentText(), QStringLiteral("06"));
    QCOMPARE(table()->model()->rowCount(), 2);
    QApplication::activePopupWidget()->close();
}

// Auto-scroll switches itself off when the user scrolls up and on again when the user returns to
// the end.
void tst_BusMonitorWindow::scrollingUpStopsTheAutoScroll()
{
    window->show();
    QVector<ExchangeRecord> many;
    for (int i = 0; i < 40; ++i)
        many << Builder("05", i * 10).answered(3);
    // 40 records stay under the queue's limit of 50, so none is lost and the table gets 80 lines,
    // enough to need scrolling.
    push(many);
    QTRY_COMPARE(table()->model()->rowCount(), 80);
    QScrollBar *bar = table()->verticalScrollBar();
    auto *autoScroll = get<QCheckBox>("autoScrollCheckBox");
    QVERIFY(autoScroll->isChecked());
    QTRY_COMPARE(bar->value(), bar->maximum());

    // triggerAction() reports a user's scroll action through actionTriggered(), which a plain
    // setValue() would not do.
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    QVERIFY(!autoScroll->isChecked());
    const int reading = bar->value();
    push({Builder("05", 900).answered(3)});
    QTRY_COMPARE(table()->model()->rowCount(), 82);
    QCOMPARE(bar->value(), reading); // the lines being read stay put

    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    QVERIFY(autoScroll->isChecked());
    // With auto-scroll on again the view has to follow the new lines down to the new maximum.
    push({Builder("05", 950).answered(3)});
    QTRY_COMPARE(table()->model()->rowCount(), 84);
    QTRY_COMPARE(bar->value(), bar->maximum());
}

// Saves the whole log, then the filtered log, then the statistics, and reads each file back. The
// log is written in the background and reports through logSaved; the statistics file is read as
// soon as its dialog has been answered.
void tst_BusMonitorWindow::savesTableAndStatistics()
{
    QTemporaryDir dir;
    window->show();
    push({Builder("05").answered(8), Builder("05").answered(12), Builder("06").timedOut()});
    QTRY_COMPARE(table()->model()->rowCount(), 5);
    get<QComboBox>("pxuFilterComboBox")->setCurrentIndex(0);

    const QString tablePath = dir.filePath("exchanges.csv");
    // Set up before the click, so the signal cannot be missed however fast the write is.
    QSignalSpy saved(window, &BusMonitorWindow::logSaved);
    dialogs->answerFileDialogWith(tablePath);
    get<QPushButton>("saveLogButton")->click();
    QTRY_VERIFY(dialogs->allAnswered());
    // Written in the background: the table goes on meanwhile.
    push({Builder("07").answered(5)});
    QTRY_COMPARE(saved.count(), 1);
    QCOMPARE(saved.first().at(1).toBool(), true);
    QVERIFY(get<QPushButton>("saveLogButton")->isEnabled());
    const QStringList tableLines = readFile(tablePath).split('\n', Qt::SkipEmptyParts);
    // One title line and the 5 lines shown at the click. The two lines of 07, pushed after it,
    // must not get into this file.
    QCOMPARE(tableLines.size(), 6);
    QCOMPARE(tableLines[0], QStringLiteral("Time;Direction;PXU;Hex;Text;Meaning;Check;Latency (ms);Outcome"));
    // Index 2 is the first reply: titles, request, reply.
    QCOMPARE(tableLines[2].split(';')[ExchangeLogModel::LatencyColumn], QStringLiteral("8"));

    // Filtered: only what is shown.
    auto *pxu = get<QComboBox>("pxuFilterComboBox");
    // Index 0 stands for all PXUs, and findText() gives -1 for no match, so only a value above 0
    // means that 06 is listed.
    QTRY_VERIFY(pxu->findText("06") > 0);
    pxu->setCurrentIndex(pxu->findText("06"));
    const QString filteredPath = dir.filePath("only-06.csv");
    dialogs->answerFileDialogWith(filteredPath);
    get<QPushButton>("saveLogButton")->click();
    QTRY_COMPARE(saved.count(), 2);
    const QStringList filteredLines = readFile(filteredPath).split('\n', Qt::SkipEmptyParts);
    // The titles and the one line of the time-out of 06.
    QCOMPARE(filteredLines.size(), 2);
    QCOMPARE(filteredLines[1].split(';')[ExchangeLogModel::OutcomeColumn], QStringLiteral("time-out"));
    pxu->setCurrentIndex(0);

    const QString statisticsPath = dir.filePath("statistics.csv");
    dialogs->answerFileDialogWith(statisticsPath);
    get<QPushButton>("saveStatisticsButton")->click();
    QTRY_VERIFY(dialogs->allAnswered());
    const QStringList lines = readFile(statisticsPath).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 5); // titles, the bus, 05, 06, 07
    QVERIFY(lines[0].startsWith("PXU;Requests;Answers;Time-outs;Bad checks;"));
    const QStringList bus = lines[1].split(';');
    const QStringList pxu05 = lines[2].split(';');
    const QStringList pxu06 = lines[3].split(';');
    QCOMPARE(bus.size(), int(LinkStatisticsModel::ColumnCount));
    QCOMPARE(bus[LinkStatisticsModel::PxuColumn], QStringLiteral("Bus"));
    // Two requests to 05 and one each to 06 and 07, the last of them pushed during the first save.
    QCOMPARE(bus[LinkStatisticsModel::RequestsColumn], QStringLiteral("4"));
    QCOMPARE(pxu05[LinkStatisticsModel::PxuColumn], QStringLiteral("05"));
    QCOMPARE(pxu05[LinkStatisticsModel::AnswersColumn], QStringLiteral("2"));
    // The mean of 8 and 12 ms, written with one decimal.
    QCOMPARE(pxu05[LinkStatisticsModel::LatencyMeanColumn], QStringLiteral("10.0"));
    QCOMPARE(pxu05[LinkStatisticsModel::LatencyMaxColumn], QStringLiteral("12"));
    QCOMPARE(pxu06[LinkStatisticsModel::TimeOutsColumn], QStringLiteral("1"));
    // Without an answer there is no latency, so the field is empty instead of showing 0.
    QCOMPARE(pxu06[LinkStatisticsModel::LatencyMinColumn], QString());

    // Reset empties the table down to the bus row.
    get<QPushButton>("resetStatisticsButton")->click();
    QCOMPARE(get<QTableView>("statisticsTableView")->model()->rowCount(), 1);
    QCOMPARE(window->statistics().total().requests, quint64(0));
}

// Three file names for each of the two save buttons, six rows: ".csv" is added only when the typed
// name has no extension.
void tst_BusMonitorWindow::saveAddsTheExtensionAndSaysWhere_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("said"); // in the status line, before the path
    for (const char *button : {"saveLogButton", "saveStatisticsButton"}) {
        // The log save counts lines, not exchanges: the one answered exchange pushed by the test
        // gives 2.
        const QString said = QString(button) == "saveLogButton" ? "2 lines saved to " : "statistics saved to ";
        QTest::addRow("%s, no extension", button) << button << "bus"
                                                  << "bus.csv" << said;
        QTest::addRow("%s, .csv typed", button) << button << "bus.csv"
                                                << "bus.csv" << said;
        QTest::addRow("%s, another extension kept", button) << button << "bus.txt"
                                                            << "bus.txt" << said;
    }
}

void tst_BusMonitorWindow::saveAddsTheExtensionAndSaysWhere()
{
    QFETCH(QString, button);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QString, said);
    QTemporaryDir dir;
    window->show();
    push({Builder("05").answered(8)});
    QTRY_COMPARE(table()->model()->rowCount(), 2);

    dialogs->answerFileDialogWith(dir.filePath(typed));
    get<QPushButton>(button.toLatin1().constData())->click();
    QTRY_VERIFY(dialogs->allAnswered());
    const QString path = dir.filePath(written);
    QTRY_VERIFY(QFile::exists(path));
    // The expected name must be the only file in the folder, so nothing was written under the name
    // as typed as well.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
    // Waited for, because a log save ends in the background and the file may exist before the
    // status line says so.
    QTRY_VERIFY2(get<QLabel>("monitorStatusLabel")->text().endsWith(said + QDir::toNativeSeparators(path)),
                 qPrintable(get<QLabel>("monitorStatusLabel")->text()));
}

// Sorts the statistics by several columns; the bus row stays on top whatever the order of the PXUs
// below it.
void tst_BusMonitorWindow::statisticsSortToFindTheWorstPxu()
{
    window->show();
    // Time-outs come to 3 for 1F, 1 for 05 and none for 0A. The highest latencies are 90 ms for 05
    // and 3 ms for 0A.
    push({Builder("0A").answered(3), Builder("05").timedOut(), Builder("1F").timedOut(), Builder("1F").timedOut(),
          Builder("1F").timedOut().retry(1), Builder("05").answered(90)});
    QTRY_COMPARE(window->statistics().total().requests, quint64(6));
    // In this test the name table means the statistics view and hides the member function that
    // returns the exchange table.
    auto *table = get<QTableView>("statisticsTableView");
    const auto column = [table](int column) {
        QStringList texts;
        for (int row = 0; row < table->model()->rowCount(); ++row)
            texts << table->model()->index(row, column).data().toString();
        return texts;
    };
    QTRY_COMPARE(column(LinkStatisticsModel::PxuColumn), QStringList({"Bus", "05", "0A", "1F"}));

    table->sortByColumn(LinkStatisticsModel::TimeOutsColumn, Qt::DescendingOrder);
    QCOMPARE(column(LinkStatisticsModel::PxuColumn), QStringList({"Bus", "1F", "05", "0A"}));
    table->sortByColumn(LinkStatisticsModel::LatencyMaxColumn, Qt::DescendingOrder);
    // The bus and 05 share the 90 ms; 1F never answered.
    QCOMPARE(column(LinkStatisticsModel::PxuColumn).mid(2), QStringList({"0A", "1F"}));
    // New counts keep the order.
    push({Builder("0A").timedOut(), Builder("0A").timedOut(), Builder("0A").timedOut(), Builder("0A").timedOut()});
    table->sortByColumn(LinkStatisticsModel::TimeOutsColumn, Qt::DescendingOrder);
    // 0A now has 4 time-outs against 3 for 1F and 1 for 05, so it moves from last to first among
    // the PXUs.
    QTRY_COMPARE(column(LinkStatisticsModel::PxuColumn), QStringList({"Bus", "0A", "1F", "05"}));
}

// The folder does not exist, so the file cannot be created. Both the path and the expected error
// box are registered before the click, and the test passes only when both dialogs have come up.
void tst_BusMonitorWindow::unwritableFileIsReported()
{
    QTemporaryDir dir;
    window->show();
    dialogs->answerFileDialogWith(dir.filePath("no/such/folder/x.csv"));
    dialogs->expect("Error", QRegularExpression("could not be written"));
    get<QPushButton>("saveLogButton")->click();
    QTRY_VERIFY2(dialogs->allAnswered(), qPrintable(dialogs->pending()));
}

// The bytes column is what the typed text must be read as; an empty array marks the row that must
// be rejected.
void tst_BusMonitorWindow::frameFieldDecodes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("bytes"); // empty: not hex

    const QByteArray request = HandMadeRecords::statusRequest("05");
    const QByteArray reply = HandMadeRecords::reply("05", "0A1B");
    QTest::newRow("request") << ExchangeDecoder::hexText(request) << request;
    // toHex() gives lower-case digits without gaps, so this row covers both of these ways of
    // writing a frame.
    QTest::newRow("reply without spaces") << QString::fromLatin1(reply.toHex()) << reply;
    // ACK and NAK are single control characters, 06 and 15 in hex, and count as frames of their
    // own.
    QTest::newRow("ack") << "06" << QByteArray(1, FrameCodec::ACK);
    QTest::newRow("nak") << "15" << QByteArray(1, FrameCodec::NAK);
    QTest::newRow("not hex") << "01 4G" << QByteArray();
}

// Compares the labels with what ExchangeDecoder says about the same bytes, so it tests the field's
// parsing and display, not the decoding rules.
void tst_BusMonitorWindow::frameFieldDecodes()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, bytes);
    window->show();
    get<QTabWidget>("detailsTabWidget")->setCurrentIndex(1);
    auto *field = get<QLineEdit>("frameLineEdit");
    field->clear();
    QTest::keyClicks(field, typed);
    // For text that is not hex there is nothing to compare with the decoder: only the message and
    // the empty text label are checked.
    if (bytes.isEmpty()) {
        QVERIFY(get<QLabel>("decodedMeaningLabel")->text().startsWith("Not hex bytes"));
        QVERIFY(get<QLabel>("decodedTextLabel")->text().isEmpty());
        return;
    }
    const FrameMeaning meaning = ExchangeDecoder::describe(bytes);
    QCOMPARE(get<QLabel>("decodedMeaningLabel")->text(), ExchangeLogModel::meaningText(meaning));
    QCOMPARE(get<QLabel>("decodedTextLabel")->text(), ExchangeDecoder::printableText(bytes));
    QCOMPARE(get<QLabel>("decodedAddressLabel")->text(), meaning.address);
    QCOMPARE(get<QLabel>("decodedCheckLabel")->text(), QStringLiteral("OK"));
}

void tst_BusMonitorWindow::fitsALaptopInEveryLanguage_data()
{
    QTest::addColumn<QString>("language");
    for (const char *language : {"English", "Francais", "Nederlands"})
        QTest::newRow(language) << QString::fromLatin1(language);
}

// Measures the laid-out widgets in each language at two window sizes and collects all that is cut
// off, so that one failure message names every offender at that size.
void tst_BusMonitorWindow::fitsALaptopInEveryLanguage()
{
    QFETCH(QString, language);
    QTranslator translator;
    // A translation that cannot be loaded fails the row here, instead of letting it pass with
    // untranslated texts.
    QVERIFY(translator.load(QStringLiteral("OrvantaPelorinDezivid_%1.qm").arg(language),
                            QCoreApplication::applicationDirPath() + QStringLiteral("/translations")));
    QCoreApplication::installTranslator(&translator);
    // Built anew so the form takes its texts in this language.
    delete window;
    window = new BusMonitorWindow(*queue);
    window->show();
    push({Builder("05").answered(8), Builder("06").timedOut()});
    get<QPushButton>("pauseButton")->click(); // the longer of Pause and Resume
    QTRY_COMPARE(window->statistics().total().requests, quint64(2));

    // The usable part of a 1366x768 screen under a task bar; then the smallest the window goes.
    const QSize laptop(1366, 728);
    // The larger of the hint and the set minimum in each direction, since either of them can limit
    // how far the window shrinks.
    const QSize minimum = window->minimumSizeHint().expandedTo(window->minimumSize());
    QVERIFY2(minimum.width() <= laptop.width() && minimum.height() <= laptop.height(),
             qPrintable(QStringLiteral("minimum %1x%2").arg(minimum.width()).arg(minimum.height())));
    for (const QSize &size : {laptop, minimum}) {
        window->resize(size);
        // A window system may apply a resize late, so the new size is waited for before anything
        // is measured.
        QTRY_COMPARE(window->size(), size);
        settleLayouts();
        QStringList cut;
        for (QWidget *w : window->findChildren<QWidget *>()) {
            // Leaves out unnamed widgets, Qt's inner qt_ parts, and whatever is hidden, which
            // includes the pages of tabs that are not in front.
            if (w->objectName().isEmpty() || w->objectName().startsWith("qt_") || !w->isVisibleTo(window))
                continue;
            if (!window->rect().contains(QRect(w->mapTo(window, QPoint(0, 0)), w->size())))
                cut << w->objectName() + " outside";
            QString text;
            int room = 0;
            // A label that wraps can use more lines, so its text width is no limit and it is not
            // measured.
            if (auto *label = qobject_cast<QLabel *>(w); label && !label->wordWrap()) {
                text = label->text();
                room = label->contentsRect().width();
            } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
                text = button->text();
                // A check box has 20 px less for its text than its width, another button 8 px
                // less: at 100 px wide that leaves 80 and 92.
                room = button->width() - (qobject_cast<QCheckBox *>(w) ? 20 : 8);
            }
            if (!text.isEmpty() && w->fontMetrics().horizontalAdvance(text) > room)
                cut << QStringLiteral("%1: \"%2\" needs %3 px, has %4")
                           .arg(w->objectName(), text)
                           .arg(w->fontMetrics().horizontalAdvance(text))
                           .arg(room);
        }
        // Column widths are checked only at the laptop size; at the minimum size a table may
        // scroll sideways.
        if (size == laptop) {
            // Every column title whole, the sort arrow beside it where it is;
            // neither table scrolls sideways.
            for (auto *view : {table(), get<QTableView>("statisticsTableView")}) {
                const QHeaderView *header = view->horizontalHeader();
                const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
                const int arrow = header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header);
                for (int column = 0; column < header->count(); ++column) {
                    if (header->isSectionHidden(column))
                        continue;
                    const QString title = view->model()->headerData(column, Qt::Horizontal).toString();
                    int needed = 0;
                    // A title may have several lines, and the widest one counts. With a margin of
                    // 4 px, a line of 60 px needs 68; if the column is sorted and the arrow takes
                    // 10 px, the next step makes it 82.
                    for (const QString &line : title.split('\n'))
                        needed = qMax(needed, header->fontMetrics().horizontalAdvance(line) + 2 * margin);
                    if (header->isSortIndicatorShown() && header->sortIndicatorSection() == column)
                        needed += arrow + margin;
                    if (header->sectionSize(column) < needed)
                        cut << QStringLiteral("%1 title \"%2\" needs %3 px, has %4")
                                   .arg(view->objectName(), title)
                                   .arg(needed)
                                   .arg(header->sectionSize(column));
                }
                if (view->horizontalScrollBar()->isVisible())
                    cut << view->objectName() + QStringLiteral(" scrolls sideways");
            }
        }
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1x%2: ").arg(size.width()).arg(size.height())
                                           + cut.join(QStringLiteral("; "))));
    }
    // The translator is a local object, and later tests compare English texts such as "Pause" and
    // "Problems only".
    QCoreApplication::removeTranslator(&translator);
}

// Uses a small line limit to reach the dropping of old lines with few records.
void tst_BusMonitorWindow::droppedLinesAreShownUntilCleared()
{
    delete window;
    // The last argument is the number of lines kept. Three answered exchanges give 6 lines, so the
    // 2 oldest are dropped and 4 remain.
    window = new BusMonitorWindow(*queue, nullptr, 4);
    window->show();
    // Three exchanges, six lines, in a table of four.
    push({Builder("05").answered(8), Builder("05").answered(9), Builder("05").answered(10)});
    auto *status = get<QLabel>("monitorStatusLabel");
    QTRY_COMPARE(status->text(), QStringLiteral("4 of 4 lines shown (at most 4 kept); 2 older lines dropped"));
    get<QPushButton>("clearButton")->click();
    // Clearing also forgets the dropped count, so the remark about older lines disappears with the
    // rows.
    QCOMPARE(status->text(), QStringLiteral("0 of 0 lines shown (at most 4 kept)"));
}

// Loses 10 of 60 records as in the overflow test, then checks that the reset clears the loss from
// the counter and from the status line, not only the request counts.
void tst_BusMonitorWindow::resetStatisticsForgetsTheLostRecords()
{
    window->show();
    QVector<ExchangeRecord> burst;
    for (int i = 0; i < 60; ++i)
        burst << Builder("05", i * 10).answered(3);
    push(burst);
    QTRY_COMPARE(window->lostRecordCount(), quint64(10));
    get<QPushButton>("resetStatisticsButton")->click();
    QCOMPARE(window->lostRecordCount(), quint64(0));
    QCOMPARE(window->statistics().total().requests, quint64(0));
    QVERIFY2(!get<QLabel>("monitorStatusLabel")->text().contains("lost"),
             qPrintable(get<QLabel>("monitorStatusLabel")->text()));
}

// The choice must follow the address and not its position in the list. 05 moves from index 1 to 2
// when 03 is added; keeping the index would silently switch the filter to 03.
void tst_BusMonitorWindow::pxuChoiceStaysWhenNewPxusAppear()
{
    window->show();
    push({Builder("05").answered(8), Builder("06").answered(8)});
    auto *pxu = get<QComboBox>("pxuFilterComboBox");
    QTRY_COMPARE(pxu->count(), 3);
    pxu->setCurrentIndex(pxu->findText("05"));
    QCOMPARE(table()->model()->rowCount(), 2);
    // A PXU that sorts before the chosen one moves it down the list.
    push({Builder("03").answered(8), Builder("05").timedOut()});
    QTRY_COMPARE(pxu->count(), 4);
    QCOMPARE(pxu->currentText(), QStringLiteral("05"));
    // The two earlier lines of 05 and its new time-out; the two lines of 03 stay hidden, so the
    // filter itself still stands and not just the text in the box.
    QCOMPARE(table()->model()->rowCount(), 3);
}

QTEST_MAIN(tst_BusMonitorWindow)
#include "tst_BusMonitorWindow.moc"
