#include "MainWindowHarness.h"
#include "MainWindowTestCase.h"
#include "ModalDialogGuard.h"

#include "Constants.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>

// The window when the bus misbehaves: the port vanishing and coming back.
class tst_MainWindowBusTrouble : public MainWindowTestCase
{
    Q_OBJECT

private slots:
    void lostPortIsReopenedWithoutRescan();
    void stopEndsReconnecting();
};

namespace {

bool looksOld(const MainWindowHarness &h)
{
    return h.get<QTableView>("deviceOverviewTableView")->property("dataOld").toBool()
           && h.get<QTableView>("deviceDetailTableView")->property("dataOld").toBool();
}

} // namespace

void tst_MainWindowBusTrouble::lostPortIsReopenedWithoutRescan()
{
    // The window opens a link to the bus, as it would a USB adapter's node.
    QTemporaryDir linkDir;
    const QString link = linkDir.filePath("bus");
    MainWindowHarness h;
    QVERIFY2(h.startBus("01,05"), qPrintable(h.sim.errorString()));
    QVERIFY(QFile::link(h.sim.slavePath(), link));
    QVERIFY(h.open(link));
    WAIT_FOR_SCAN(h, 2);
    QTRY_VERIFY(h.get<QGroupBox>("actionBox")->isEnabled());
    QVERIFY(!looksOld(h));
    // The selected PXU's readings are in view before the port goes.
    QTRY_VERIFY_WITH_TIMEOUT(
        !h.get<QTableView>("deviceDetailTableView")->model()->index(2, 1).data().toString().isEmpty(), 10000);

    h.sim.stop();
    QVERIFY(QFile::remove(link));
    auto *label = h.get<QLabel>("disconnectedLabel");
    QTRY_VERIFY_WITH_TIMEOUT(label->text().contains(QRegularExpression("Connection lost at \\d\\d:\\d\\d:\\d\\d")),
                             15000);
    QVERIFY(looksOld(h));
    // The readings stay as the last known, with their time, never as the present state.
    QVERIFY2(label->text().contains(QRegularExpression("values last known at \\d\\d:\\d\\d:\\d\\d")),
             qPrintable(label->text()));
    const QModelIndex mode = h.get<QTableView>("deviceDetailTableView")->model()->index(2, 1);
    QVERIFY(qvariant_cast<QFont>(mode.data(Qt::FontRole)).italic());
    QVERIFY(mode.data(Qt::ToolTipRole).toString().contains("last known at"));
    QVERIFY(!h.get<QGroupBox>("actionBox")->isEnabled());
    QVERIFY(!h.get<QGroupBox>("settingsBox")->isEnabled());
    QVERIFY(h.get<QPushButton>("startButton")->isChecked());
    // Several tries pass while the port is away, each silent.
    auto *reconnect = h.window->findChild<QTimer *>("reconnectTimer");
    QVERIFY(reconnect);
    QSignalSpy tries(reconnect, &QTimer::timeout);
    QTRY_VERIFY_WITH_TIMEOUT(tries.count() >= 2, 30000);
    QVERIFY(looksOld(h));

    QVERIFY2(h.startBus("01,05"), qPrintable(h.sim.errorString()));
    QVERIFY(QFile::link(h.sim.slavePath(), link));
    QTRY_VERIFY_WITH_TIMEOUT(!looksOld(h), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(h.get<QGroupBox>("actionBox")->isEnabled(), 10000);
    QVERIFY(label->text().isEmpty());
    QCOMPARE(h.countText(), QString("Available PXU's: 2."));
    QCOMPARE(h.get<QTableView>("deviceOverviewTableView")->model()->rowCount(), 2);
    // The known list is polled again, twice round; no address outside it
    // is probed (a scan would have probed before the polls).
    for (const QString id : {"01", "05"}) {
        QVERIFY(h.sim.waitForRequestCount(
            [&id](const SimRequestRecord &r) {
                return r.request.address == id && r.request.is(SimRequestKind::Execute, 3);
            },
            2, MainWindowHarness::EventWait));
    }
    QVERIFY(h.sim
                .requestsMatching([](const SimRequestRecord &r) {
                    return r.request.kind == SimRequestKind::Poll
                           && (r.request.address == "FD" || r.request.address == "02");
                })
                .isEmpty());
}

void tst_MainWindowBusTrouble::stopEndsReconnecting()
{
    QTemporaryDir linkDir;
    const QString link = linkDir.filePath("bus");
    MainWindowHarness h;
    QVERIFY2(h.startBus("01"), qPrintable(h.sim.errorString()));
    QVERIFY(QFile::link(h.sim.slavePath(), link));
    QVERIFY(h.open(link));
    WAIT_FOR_SCAN(h, 1);

    h.sim.stop();
    QVERIFY(QFile::remove(link));
    QTRY_VERIFY_WITH_TIMEOUT(h.get<QLabel>("disconnectedLabel")->text().contains("Connection lost"), 15000);
    h.stopEngine();
    QVERIFY(!h.get<QPushButton>("startButton")->isChecked());

    // A bus back under the same name after Stop is not opened by itself:
    // no try is due any more.
    QVERIFY2(h.startBus("01"), qPrintable(h.sim.errorString()));
    QVERIFY(QFile::link(h.sim.slavePath(), link));
    auto *reconnect = h.window->findChild<QTimer *>("reconnectTimer");
    QVERIFY(reconnect);
    QVERIFY(!reconnect->isActive());
    // A timer of the reconnect interval ticks twice: a try still due would
    // have come before its second tick.
    QTimer ticks;
    int ticked = 0;
    connect(&ticks, &QTimer::timeout, this, [&ticked] { ++ticked; });
    ticks.start(reconnect->interval());
    QTRY_VERIFY_WITH_TIMEOUT(ticked >= 2, MainWindowHarness::EventWait);
    QVERIFY(looksOld(h));
    QVERIFY(h.sim.bus().requests().isEmpty());
}

QTEST_MAIN(tst_MainWindowBusTrouble)
#include "tst_MainWindowBusTrouble.moc"
