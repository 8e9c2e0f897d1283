#include "BusMonitorWindow.h"
#include "EngineHarness.h"
#include "EngineTestTime.h"
#include "ExchangeRecordQueue.h"
#include "MainWindowHarness.h"
#include "MainWindowTestCase.h"
#include "ModalDialogGuard.h"
#include "SimulatorFixture.h"

#include <QHash>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// The monitor on the real engine against the simulated bus: what it shows is
// what went over the wire, request for request and byte for byte, and its
// counters are the faults the simulator injected.
class tst_BusMonitorOnBus : public MainWindowTestCase
{
    Q_OBJECT

private slots:
    void monitorMatchesTheSimulator_data();
    void monitorMatchesTheSimulator();
    void openedFromTheMainWindow();

private:
    // The exchanges of the monitor's table, rebuilt from its lines.
    struct Shown
    {
        QString address;
        QByteArray request;
        QByteArray reply;
        ExchangeRecord::Outcome outcome;
        qint64 latencyMs = -1;
    };
    static QList<Shown> shownExchanges(const ExchangeLogModel &log);
};

namespace {
// Probes and commands time out after 12 ms, polls after 150 ms; slow
// instrumented builds lower it through OPD_ENGINE_TEST_TIME_SCALE.
const double Scale = EngineTestTime::scale(10.0);
const int Stretch = EngineTestTime::stretch(Scale, 10.0);
const int ScanWait = EngineTestTime::ScanWaitMs * Stretch;
const int LongWait = EngineTestTime::LongWaitMs * Stretch;
} // namespace

QList<tst_BusMonitorOnBus::Shown> tst_BusMonitorOnBus::shownExchanges(const ExchangeLogModel &log)
{
    QList<Shown> shown;
    for (int row = 0; row < log.rowCount(); ++row) {
        const ExchangeLogEntry &line = log.entry(row);
        if (!line.isReply) {
            shown.append({line.address, line.bytes, QByteArray(), line.outcome, -1});
        } else if (!shown.isEmpty()) {
            shown.last().reply = line.bytes;
            shown.last().latencyMs = line.latencyMs;
        }
    }
    return shown;
}

void tst_BusMonitorOnBus::monitorMatchesTheSimulator_data()
{
    // Wire faults start once the scan has found both PXUs.
    QTest::addColumn<double>("dropRate");
    QTest::addColumn<double>("corruptionRate");
    QTest::addColumn<int>("deviceLatencyMs"); // 05's own answer delay

    QTest::newRow("healthy") << 0.0 << 0.0 << 0;
    QTest::newRow("drops") << 0.25 << 0.0 << 0;
    QTest::newRow("corruption") << 0.0 << 0.01 << 0;
    QTest::newRow("latency") << 0.0 << 0.0 << 40;
}

void tst_BusMonitorOnBus::monitorMatchesTheSimulator()
{
    QFETCH(double, dropRate);
    QFETCH(double, corruptionRate);
    QFETCH(int, deviceLatencyMs);
    const QByteArray scenario = R"({"seed": 11, "devices": [{"address": "01"}, {"address": "05"}]})";

    SimulatorFixture sim;
    EngineHarness harness(QString(), Scale);
    BusMonitorWindow monitor(harness.engine().exchangeRecords());
    // Open before the engine starts: the monitor then sees every send.
    monitor.show();
    QVERIFY(harness.engine().exchangeRecords().hasReader());
    QVERIFY(sim.startJson(scenario));
    harness.engine().setComPort(sim.slavePath());
    harness.start();
    QVERIFY(SimulatorFixture::waitUntil([&] { return harness.initializationChanges.size() >= 2; }, ScanWait));
    sim.bus().setDropRate(dropRate);
    sim.bus().setCorruptionRate(corruptionRate);
    // After the scan: a probe waits less than this delay at the test's scale.
    SimDeviceConfig slow;
    slow.address = QStringLiteral("05");
    slow.latencyMs = deviceLatencyMs;
    QVERIFY(sim.bus().applyPatch(slow));
    // Requests from here on (and one in flight) get the delay.
    const int slowFrom = int(sim.bus().requestCount()) + 1;
    // The finds count once they have answered a poll: the scan's result.
    QVERIFY(SimulatorFixture::waitUntil([&] { return !harness.settledScans.isEmpty(); }, LongWait));
    QCOMPARE(harness.engine().deviceCount(), 2);
    QVERIFY(SimulatorFixture::waitUntil([&] { return monitor.statistics().counters("05").requests >= 80; }, LongWait));
    monitor.close(); // drains what has ended and stops the records
    QVERIFY(!harness.engine().exchangeRecords().hasReader());
    QVERIFY(harness.stop());
    QCOMPARE(monitor.lostRecordCount(), quint64(0));

    // Record for record, the monitor's exchanges are the start of the
    // simulator's log: each request as it arrived, each reply as it was sent.
    const QList<Shown> shown = shownExchanges(monitor.logModel());
    const QList<SimRequestRecord> requests = sim.bus().requests();
    QHash<quint64, SimReplyRecord> replies;
    for (const SimReplyRecord &reply : sim.bus().replies())
        replies.insert(reply.requestSequence, reply);
    QVERIFY2(shown.size() <= requests.size(), qPrintable(QString("%1 > %2").arg(shown.size()).arg(requests.size())));
    QVERIFY(shown.size() > 254); // the scan and the polls

    quint64 requestsTo05 = 0, answered05 = 0, spoiled05 = 0, corrupted = 0, dropped = 0;
    for (int i = 0; i < shown.size(); ++i) {
        const Shown &exchange = shown[i];
        const SimRequestRecord &request = requests[i];
        QVERIFY2(exchange.request == request.request.frame,
                 qPrintable(QString("exchange %1: %2 vs %3")
                                .arg(i)
                                .arg(QString(exchange.request.toHex(' ')), QString(request.request.frame.toHex(' ')))));
        const auto reply = replies.constFind(request.sequence);
        const QByteArray sent = reply == replies.constEnd() ? QByteArray() : reply->sent;
        QVERIFY2(exchange.reply == sent,
                 qPrintable(QString("exchange %1 (%2): reply %3 vs %4")
                                .arg(i)
                                .arg(exchange.address)
                                .arg(QString(exchange.reply.toHex(' ')), QString(sent.toHex(' ')))));
        const bool spoiled =
            reply != replies.constEnd() && (reply->outcome == SimReplyRecord::Dropped || reply->corrupted());
        if (reply != replies.constEnd()) {
            corrupted += reply->corrupted() ? 1 : 0;
            dropped += reply->outcome == SimReplyRecord::Dropped ? 1 : 0;
        }
        if (spoiled)
            QVERIFY2(exchange.outcome != ExchangeRecord::Outcome::Accepted, qPrintable(QString::number(i)));
        else if (reply != replies.constEnd())
            QVERIFY2(exchange.outcome == ExchangeRecord::Outcome::Accepted, qPrintable(QString::number(i)));
        if (exchange.address == QLatin1String("05")) {
            ++requestsTo05;
            if (reply != replies.constEnd() && !spoiled)
                ++answered05;
            if (spoiled)
                ++spoiled05;
            if (reply != replies.constEnd() && !spoiled && exchange.latencyMs >= 0 && i >= slowFrom)
                QVERIFY2(exchange.latencyMs >= deviceLatencyMs, qPrintable(QString::number(exchange.latencyMs)));
        }
    }

    // The counters say the same.
    const PxuLinkCounters c = monitor.statistics().counters("05");
    QCOMPARE(c.requests, requestsTo05);
    QCOMPARE(c.answers, answered05);
    QCOMPARE(c.timeOuts + c.badChecks + c.refusals + c.wrongKind + c.implausible + c.wrongAddress, spoiled05);
    if (QTest::currentDataTag() == QLatin1String("drops")) {
        QVERIFY(dropped > 10);
        QVERIFY(c.timeOuts > 0);
        QVERIFY(c.retries > 0); // a time-out is sent again
        QCOMPARE(c.badChecks, quint64(0));
    } else if (QTest::currentDataTag() == QLatin1String("corruption")) {
        QVERIFY(corrupted > 5);
        QVERIFY(c.badChecks > 0);
    } else {
        QCOMPARE(c.timeOuts, quint64(0));
        QCOMPARE(c.badChecks, quint64(0));
    }
    if (deviceLatencyMs > 0) {
        // Nearly all of 05's answers came after the delay was set.
        QVERIFY2(c.latencyP95Ms >= deviceLatencyMs, qPrintable(QString::number(c.latencyP95Ms)));
        QVERIFY2(c.latencyMeanMs >= deviceLatencyMs * 0.8, qPrintable(QString::number(c.latencyMeanMs)));
        QVERIFY(c.latencyMaxMs >= c.latencyP95Ms);
        QVERIFY(monitor.statistics().counters("01").latencyMinMs < deviceLatencyMs);
    }
    // A cycle at pty speed may take under a millisecond.
    QVERIFY(monitor.statistics().bus().lastPollCycleMs >= 0);
    if (deviceLatencyMs > 0)
        QVERIFY(monitor.statistics().bus().meanPollCycleMs >= 3 * deviceLatencyMs);
    QVERIFY(monitor.statistics().bus().busLoad > 0);
}

void tst_BusMonitorOnBus::openedFromTheMainWindow()
{
    MainWindowHarness h;
    QVERIFY2(h.start("01,05"), qPrintable(h.sim.errorString()));
    auto *button = h.get<QPushButton>("busMonitorButton");
    button->click();
    auto *monitor = h.window->findChild<BusMonitorWindow *>();
    QVERIFY(monitor);
    QVERIFY(monitor->isVisible());
    QVERIFY(monitor->isReading());
    QTRY_VERIFY_WITH_TIMEOUT(monitor->statistics().counters("05").answers > 5, 30000);

    // One window: the button brings the same one back.
    monitor->close();
    QVERIFY(!monitor->isReading());
    const quint64 seen = monitor->statistics().total().requests;
    // The bus goes on being polled; nothing of it is read while closed.
    // After those polls, a timer of the monitor's drain interval ticks
    // twice: a drain still running would have come before its second tick.
    h.sim.clearLog();
    QVERIFY(h.sim.waitForRequestCount([](const SimRequestRecord &) { return true; }, 20, 30000));
    QTimer ticks;
    int ticked = 0;
    connect(&ticks, &QTimer::timeout, this, [&ticked] { ++ticked; });
    ticks.start(BusMonitorWindow::DrainIntervalMs);
    QTRY_VERIFY_WITH_TIMEOUT(ticked >= 2, 30000);
    QCOMPARE(monitor->statistics().total().requests, seen);
    button->click();
    QCOMPARE(h.window->findChildren<BusMonitorWindow *>().size(), 1);
    QVERIFY(monitor->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(monitor->statistics().total().requests > seen, 30000);
}

QTEST_MAIN(tst_BusMonitorOnBus)
#include "tst_BusMonitorOnBus.moc"
