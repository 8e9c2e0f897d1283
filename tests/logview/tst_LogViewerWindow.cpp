// The log viewer's window, offscreen: opening a log lists its events and
// PXUs, a click on an event moves the plot and the cursor there, the wheel
// zooms and a drag pans, unread lines are listed, the exports write what is
// shown, and the window fits a 1366x768 screen in every language.
#include "DisconnectTracker.h"
#include "LogCursorReadout.h"
#include "LogEventModel.h"
#include "LogFileWriting.h"
#include "LogPlotView.h"
#include "LogViewerWindow.h"
#include "ModalDialogGuard.h"
#include "Plot.h"
#include "SettleLayouts.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>

using namespace LogFileWriting;

// Checks reading, moving about and exporting on small logs of known content. initTestCase writes
// nightLog once before the other slots; tests that need other content write a file of their own
// into the shared dir. A test that reads a log shows its window first and then calls open(), which
// returns when the reading has ended, so the index can be used at once. Range and cursor are
// compared straight after an action, while curves and draws arrive later and are waited for.
class tst_LogViewerWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void clickOnEventMovesThePlot();
    void wheelZoomsAndDragPans();
    void unreadLinesAreListed();
    void anotherLogReplacesTheFirst();
    void wholeLogOnceRead();
    void exportsWhatIsShown();
    void fitsTheSmallScreen_data();
    void fitsTheSmallScreen();

private:
    void open(LogViewerWindow &window, const QString &path);

    QTemporaryDir dir;
    QString nightLog;
    // Seconds from the start of the log to 0A's first Disconnected row. It has to be even, as the
    // log has a row every 2 s, for the event to fall exactly on this time.
    const int disconnectAt = 3600;
};

void tst_LogViewerWindow::initTestCase()
{
    // Two hours of two PXUs; 0A stops answering for five minutes after one hour.
    QByteArray content = header();
    for (int second = 0; second < 7200; second += 2) {
        // The voltage climbs from 24.00 to 24.58 within each minute and starts over.
        PxuSampleRows a = PxuSampleRows(QStringLiteral("0A")).primary(24.0 + (second % 60) / 100.0, 15.0);
        // Seconds 3600 to 3898 are Disconnected and 3900 is the first row that answers again. That
        // makes the two events the table is expected to show.
        if (second >= disconnectAt && second < disconnectAt + 300)
            a.status(DisconnectTracker::disconnectedStatus()).name(QStringLiteral("Disconnected"));
        content += line(a, second) + line(PxuSampleRows(QStringLiteral("0B")), second);
    }
    nightLog = dir.filePath(QStringLiteral("night.csv"));
    QVERIFY(write(nightLog, content));
}

// The caller shows the window first. Each call has a spy of its own, so a second log opened in the
// same window is waited for separately.
void tst_LogViewerWindow::open(LogViewerWindow &window, const QString &path)
{
    // Has to exist before openFiles(), and the signal has to come while wait() runs the event
    // loop.
    QSignalSpy ended(&window, &LogViewerWindow::readingEnded);
    window.openFiles({path});
    QVERIFY(ended.wait(30000));
    QVERIFY(window.index() && window.index()->finished);
}

void tst_LogViewerWindow::clickOnEventMovesThePlot()
{
    ModalDialogGuard dialogs;
    LogViewerWindow window;
    window.resize(1366, 740);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    open(window, nightLog);

    QCOMPARE(window.pxuList()->count(), 2);
    QAbstractItemModel *events = window.eventsView()->model();
    // 0A going silent and 0A answering again; 0B has the same rows throughout and adds no event.
    QCOMPARE(events->rowCount(), 2);
    QCOMPARE(events->index(0, LogEventModel::PxuColumn).data().toString(), QStringLiteral("0A"));
    QCOMPARE(events->index(0, LogEventModel::EventColumn).data().toString(), QStringLiteral("Disconnected"));
    QVERIFY(
        events->index(1, LogEventModel::EventColumn).data().toString().startsWith(QLatin1String("Answering again")));
    // The whole night first, drawn from the summaries.
    QSignalSpy drawn(window.plotView(), &LogPlotView::drawn);
    QTRY_VERIFY(!window.plotView()->curves().isEmpty());
    // The rows run from second 0 to 7198, so a range of more than 7000 s means that practically
    // the whole log is in view.
    QVERIFY(window.plotView()->rangeTo() - window.plotView()->rangeFrom() > 7000 * 1000);

    const qint64 eventMs = window.index()->firstMs + disconnectAt * 1000;
    // Forgets the draws of the whole night, so that drawn holds what the click sets off.
    drawn.clear();
    const QRect cell = window.eventsView()->visualRect(events->index(0, LogEventModel::EventColumn));
    // visualRect() is in viewport coordinates, so the click goes to the viewport and not to the
    // view itself.
    QTest::mouseClick(window.eventsView()->viewport(), Qt::LeftButton, {}, cell.center());
    // Cursor and range move within the click itself and are compared without waiting; the draw
    // that follows is waited for.
    QCOMPARE(window.plotView()->cursorTime(), eventMs);
    QVERIFY(window.plotView()->rangeFrom() < eventMs && window.plotView()->rangeTo() > eventMs);
    QVERIFY(window.plotView()->rangeTo() - window.plotView()->rangeFrom() <= 10 * 60 * 1000);
    // Close enough to see single rows: read again from the file.
    QVERIFY(drawn.wait(10000));
    QVERIFY(window.plotView()->lastDrawReadFiles());
    // The cursor's readout says what 0A's row said then.
    QTreeWidget *readout = window.readout();
    // With one cursor set there is one row for each PXU, in the order of the list: 0A first, then
    // 0B.
    QCOMPARE(readout->topLevelItemCount(), 2);
    QCOMPARE(readout->topLevelItem(0)->text(LogCursorReadout::PxuColumn), QStringLiteral("0A"));
    QCOMPARE(readout->topLevelItem(0)->text(LogCursorReadout::FirstStateColumn), QStringLiteral("Disconnected"));
    // A Disconnected row holds no reading: no 0 V in the readout.
    QCOMPARE(readout->topLevelItem(0)->text(LogCursorReadout::FirstValueColumn), QString());
    QCOMPARE(readout->topLevelItem(1)->text(LogCursorReadout::FirstStateColumn), QStringLiteral("Quiescent"));
    QVERIFY(dialogs.seen().isEmpty());
}

void tst_LogViewerWindow::wheelZoomsAndDragPans()
{
    LogViewerWindow window;
    window.resize(1366, 740);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    open(window, nightLog);
    LogPlotView *view = window.plotView();
    QWidget *canvas = view->plot()->qwtPlot()->canvas();
    const qint64 span = view->rangeTo() - view->rangeFrom();

    const QPoint middle = canvas->rect().center();
    // An angle of 240 is two notches of a common wheel, at 120 each. sendEvent() delivers it
    // before returning, so the new range can be read on the next line.
    QWheelEvent wheel(middle, canvas->mapToGlobal(middle), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas, &wheel);
    const qint64 zoomed = view->rangeTo() - view->rangeFrom();
    QVERIFY(zoomed < span * 0.7);

    const qint64 fromBefore = view->rangeFrom();
    QTest::mousePress(canvas, Qt::LeftButton, {}, middle);
    // Built by hand so that the move says the left button is held down, which is what makes it a
    // drag.
    QMouseEvent move(QEvent::MouseMove, middle + QPoint(200, 0), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, middle + QPoint(200, 0));
    // Dragged to the right: earlier times come into view, the span stays.
    QVERIFY(view->rangeFrom() < fromBefore);
    // Both ends must move by the same time. A drag that moved just one of them would change the
    // zoom.
    QCOMPARE(view->rangeTo() - view->rangeFrom(), zoomed);
}

void tst_LogViewerWindow::unreadLinesAreListed()
{
    const QString path = dir.filePath(QStringLiteral("damaged.csv"));
    const QByteArray whole = line(PxuSampleRows(QStringLiteral("01")), 1);
    QVERIFY(write(path, header() + line(PxuSampleRows(QStringLiteral("01")), 0) + "garbage\n" + whole.left(30)));
    LogViewerWindow window;
    window.show();
    open(window, path);
    auto *status = window.findChild<QLabel *>(QStringLiteral("status"));
    QVERIFY(status->text().contains(QLatin1String("2 line(s) could not be read")));
    auto *button = window.findChild<QPushButton *>(QStringLiteral("badLinesButton"));
    QVERIFY(button->isVisible());
    // The list is looked up after the click, as it is the click that brings it up.
    button->click();
    auto *list = window.findChild<QPlainTextEdit *>(QStringLiteral("badLinesList"));
    QVERIFY(list);
    QCOMPARE(list->toPlainText(), QStringLiteral("damaged.csv, line 3: not a data line\n"
                                                 "damaged.csv, line 4: cut short at the end of the file"));
}

void tst_LogViewerWindow::anotherLogReplacesTheFirst()
{
    const QString other = dir.filePath(QStringLiteral("other.csv"));
    QVERIFY(write(other, header() + line(PxuSampleRows(QStringLiteral("21")), 0)
                             + line(PxuSampleRows(QStringLiteral("21")), 10)));
    LogViewerWindow window;
    window.show();
    open(window, nightLog);
    // The second log must replace the first, not add to it: one file in the index, and 21 as the
    // one PXU in the list, ticked without any action of the user.
    open(window, other);
    QCOMPARE(window.index()->files, QStringList{other});
    QCOMPARE(window.pxuList()->count(), 1);
    QCOMPARE(window.pxuList()->item(0)->checkState(), Qt::Checked);
}

void tst_LogViewerWindow::wholeLogOnceRead()
{
    // Longer than the first block read: drawn from that part first.
    const QString path = dir.filePath(QStringLiteral("long.csv"));
    QByteArray content = header();
    const PxuSampleRows rows(QStringLiteral("01"));
    int second = 0;
    // Adds a row for every 10 s until the content fills at least two blocks, so the test keeps its
    // meaning if BlockBytes changes.
    for (; content.size() < 2 * LogIndexer::BlockBytes; second += 10)
        content += line(rows, second);
    QVERIFY(write(path, content));
    LogViewerWindow window;
    window.show();
    open(window, path);
    QVERIFY(window.plotView()->rangeFrom() <= window.index()->firstMs);
    // A range left at what the first block covered would end before lastMs.
    QVERIFY(window.plotView()->rangeTo() >= window.index()->lastMs);
}

void tst_LogViewerWindow::exportsWhatIsShown()
{
    ModalDialogGuard dialogs;
    LogViewerWindow window;
    window.resize(1366, 740);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    open(window, nightLog);
    // Only 0B, ten minutes of the night.
    window.pxuList()->item(0)->setCheckState(Qt::Unchecked);
    const qint64 from = window.index()->firstMs + 600 * 1000;
    // From 600 s to 1200 s after the start, the two times checked in the CSV below.
    window.plotView()->setRange(from, from + 600 * 1000);

    const QString png = dir.filePath(QStringLiteral("shown.png"));
    // The answer is given before the click, so that it is ready when the button opens the file
    // dialog.
    dialogs.answerFileDialogWith(png);
    window.findChild<QPushButton *>(QStringLiteral("pngButton"))->click();
    QTRY_VERIFY(dialogs.allAnswered());
    const QImage image(png);
    QVERIFY(!image.isNull());
    QVERIFY(image.width() > 400);

    const QString csv = dir.filePath(QStringLiteral("shown.csv"));
    dialogs.answerFileDialogWith(csv);
    window.findChild<QPushButton *>(QStringLiteral("csvButton"))->click();
    QTRY_VERIFY(dialogs.allAnswered());
    // Opened without the Text flag, so the bytes are compared as they were written, line ends
    // included.
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // split() takes the newlines away, so one is put back before comparing with header() or
    // line(), which end in one.
    QCOMPARE(lines.first() + '\n', header());
    // A row every 2 s over 600 s, both ends included, as the logger wrote them.
    QCOMPARE(lines.size(), 1 + 301 + 1);
    // Entry 0 is the header, so entry 1 is the row of second 600 and entry 301 that of 600 + 300 *
    // 2 = 1200.
    QCOMPARE(lines.at(1) + '\n', line(PxuSampleRows(QStringLiteral("0B")), 600));
    QCOMPARE(lines.at(301) + '\n', line(PxuSampleRows(QStringLiteral("0B")), 1200));
    // The empty piece after the last newline, the final + 1 in the count above: the file ends with
    // a complete row.
    QVERIFY(lines.last().isEmpty());
}

void tst_LogViewerWindow::fitsTheSmallScreen_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QStringLiteral("English");
    QTest::newRow("Francais") << QStringLiteral("Francais");
    QTest::newRow("Nederlands") << QStringLiteral("Nederlands");
}

void tst_LogViewerWindow::fitsTheSmallScreen()
{
    QFETCH(QString, language);
    LogViewerWindow window;
    // Made after the window, and it has to live until the sizes are checked.
    const Language shown(language);
    if (language != QLatin1String("English") && !shown.isInstalled())
        QSKIP("translations not built");
    // Shown and settled first, so that the size hints come from finished layouts holding the texts
    // of this language.
    window.show();
    settleLayouts();
    // Room left for the title bar and a panel of the desktop.
    QVERIFY2(window.minimumSizeHint().width() <= 1366, qPrintable(QString::number(window.minimumSizeHint().width())));
    // The smallest height the layouts allow, not the present one. Of the 768 pixels, 68 are kept
    // free.
    QVERIFY2(window.minimumSizeHint().height() <= 700, qPrintable(QString::number(window.minimumSizeHint().height())));
}

QTEST_MAIN(tst_LogViewerWindow)
#include "tst_LogViewerWindow.moc"
