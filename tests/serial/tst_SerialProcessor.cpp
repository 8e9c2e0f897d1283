#include "EngineHarness.h"
#include "EngineTestTime.h"
#include "ExecuteCommand.h"
#include "PseudoTerminal.h"
#include "PxuDecoding.h"
#include "RequestCommand.h"
#include "SerialProcessor.h"
#include "SimulatorFixture.h"

#include <QDir>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Divides the engine's intervals: probes and commands wait 12 ms, poll
// requests 150 ms. The simulated bus answers within a millisecond. Slow
// instrumented builds lower it through OPD_ENGINE_TEST_TIME_SCALE.
const double Scale = EngineTestTime::scale(10.0);
// Generous ceilings for waits; a full scan takes about 3 s at scale 10.
const int Stretch = EngineTestTime::stretch(Scale, 10.0);
const int ScanWait = EngineTestTime::ScanWaitMs * Stretch;
const int LongWait = EngineTestTime::LongWaitMs * Stretch;
// The engine's poll reply time-out at this scale.
const int PollTimeout = qRound(1500 / Scale);

QString key(const SimRequestRecord &r)
{
    return SimDeviceConfig::requestKey(r.request.kind, r.request.number);
}

// Request keys ("p", "x03", "r02", "x04", ...) sent to one address, in order.
QStringList keysTo(const SimulatorFixture &sim, const QString &address)
{
    QStringList keys;
    for (const SimRequestRecord &r : sim.requestsTo(address))
        keys << key(r);
    return keys;
}

// Addresses of the status requests, in order.
QStringList statusTargets(const SimulatorFixture &sim)
{
    QStringList out;
    for (const SimRequestRecord &r :
         sim.requestsMatching([](const SimRequestRecord &r) { return r.request.is(SimRequestKind::Execute, 3); }))
        out << r.request.address;
    return out;
}

bool containsRun(const QStringList &sequence, const QStringList &run)
{
    for (int i = 0; i + run.size() <= sequence.size(); ++i) {
        if (sequence.mid(i, run.size()) == run)
            return true;
    }
    return false;
}

int countOf(const QList<QPair<QString, PxuState>> &states, const QString &id, PxuState state)
{
    int n = 0;
    for (const auto &s : states)
        n += (s.first == id && s.second == state) ? 1 : 0;
    return n;
}

// Receives command replies in the test's thread, as the windows do.
class ReplyReceiver : public QObject
{
    Q_OBJECT
public:
    void process(QByteArray reply) { replies << reply; }
    QList<QByteArray> replies;
};

} // namespace

class tst_SerialProcessor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void scanOrderAndFirstPoll();
    void sendsPerRequest_data();
    void sendsPerRequest();
    void externalCommands();
    void commandQueuedDuringScanWaits();
    void disconnectionAndRecovery();
    void pollingFocus();
    void reloadWhileRunning();
    void restart();
    void portCannotBeOpened_data();
    void portCannotBeOpened();
    void ptyClosedUnderRunningEngine();
    void emptyBusStops();
    void noisyWireNeverGivesWrongRows();
    void lateAnswersNeverStandForAnotherPxu();
    void publicFunctionsFromAnotherThread();

private:
    bool startPolling(SimulatorFixture &sim, EngineHarness &engine, const QString &devices);
    // The same without the scan, for tests that do not check it: the engine
    // polls the given PXUs at once.
    bool startListedPolling(SimulatorFixture &sim, EngineHarness &engine, const QString &devices);
    bool settle(SimulatorFixture &sim, EngineHarness &engine, const QStringList &ids);

    QTemporaryDir workDir;
    QString previousDir;
    // One bus with a quirk per PXU, shared by the rows of sendsPerRequest.
    std::unique_ptr<SimulatorFixture> quirkBus;
    std::unique_ptr<EngineHarness> quirkEngine;
};

void tst_SerialProcessor::initTestCase()
{
    qRegisterMetaType<QSerialPort::SerialPortError>();
    // Defaults of the tuning file: no settings.ini in the working directory.
    QVERIFY(workDir.isValid());
    previousDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(workDir.path()));
}

void tst_SerialProcessor::init()
{
    // The shared quirk bus lives only through the rows of sendsPerRequest.
    if (qstrcmp(QTest::currentTestFunction(), "sendsPerRequest") != 0) {
        quirkEngine.reset();
        quirkBus.reset();
    }
}

void tst_SerialProcessor::cleanupTestCase()
{
    quirkEngine.reset();
    quirkBus.reset();
    QDir::setCurrent(previousDir);
}

bool tst_SerialProcessor::startPolling(SimulatorFixture &sim, EngineHarness &engine, const QString &devices)
{
    return engine.startOn(sim, devices, ScanWait)
           && sim.waitForRequestCount(
               [](const SimRequestRecord &r) { return r.request.is(SimRequestKind::Execute, 4); }, 1, LongWait);
}

bool tst_SerialProcessor::startListedPolling(SimulatorFixture &sim, EngineHarness &engine, const QString &devices)
{
    return sim.start(devices) && engine.startListed(sim, ScanWait)
           && sim.waitForRequestCount(
               [](const SimRequestRecord &r) { return r.request.is(SimRequestKind::Execute, 4); }, 1, LongWait);
}

// Waits until every PXU in ids has had two fresh status requests, so rows
// built from earlier replies are all delivered, then forgets the records.
bool tst_SerialProcessor::settle(SimulatorFixture &sim, EngineHarness &engine, const QStringList &ids)
{
    sim.clearLog();
    for (const QString &id : ids) {
        if (!sim.waitForRequestCount(
                [id](const SimRequestRecord &r) {
                    return r.request.address == id && r.request.is(SimRequestKind::Execute, 3);
                },
                2, LongWait))
            return false;
    }
    QCoreApplication::processEvents();
    engine.clearRecords();
    return true;
}

void tst_SerialProcessor::scanOrderAndFirstPoll()
{
    SimulatorFixture sim;
    EngineHarness h(QString(), Scale);
    QVERIFY(startPolling(sim, h, "01,05"));
    QVERIFY(sim.waitForRequestCount([](const SimRequestRecord &r) { return r.request.is(SimRequestKind::Execute, 3); },
                                    3, LongWait));

    QCOMPARE(h.initializationChanges, (QList<bool>{true, false}));
    QList<QPair<int, int>> expectedProgress;
    for (int checked = 1; checked <= 254; ++checked)
        expectedProgress << qMakePair(checked, int(checked > 1) + int(checked > 5));
    QCOMPARE(h.progress, expectedProgress);

    QStringList probes;
    for (const SimRequestRecord &r : sim.requestsMatching(SimulatorFixture::isProbe))
        probes << r.request.address;
    QStringList expectedProbes;
    for (int a = 0; a <= 0xFD; ++a)
        expectedProbes << QString("%1").arg(a, 2, 16, QChar('0')).toUpper();
    QCOMPARE(probes, expectedProbes);

    QCOMPARE(h.engine().deviceList(), (QStringList{"01", "05"}));
    QCOMPARE(h.engine().deviceCount(), 2);
    // Position 0 after the scan: the first status request goes to the second PXU.
    QCOMPARE(statusTargets(sim).mid(0, 3), (QStringList{"05", "01", "05"}));
    // Each chain: status, name, settings.
    QCOMPARE(keysTo(sim, "01").mid(0, 4), (QStringList{"p", "x03", "r02", "x04"}));
}

void tst_SerialProcessor::sendsPerRequest_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("cycle"); // steady-state requests of one poll chain

    // The chain of the PXU before each one ends as noted; the send count of
    // a request depends on whether the request before it was answered.
    QTest::newRow("status unanswered, after an answer: 2 sends, name skipped")
        << "01" << QStringList{"x03", "x03", "x04"};
    QTest::newRow("name unanswered: 2 sends, settings follows") << "02" << QStringList{"x03", "r02", "r02", "x04"};
    QTest::newRow("settings unanswered: 2 sends") << "03" << QStringList{"x03", "r02", "x04", "x04"};
    QTest::newRow("silent after a give-up: 1 send each") << "04" << QStringList{"x03", "x04"};
    QTest::newRow("healthy after a give-up") << "05" << QStringList{"x03", "r02", "x04"};
}

void tst_SerialProcessor::sendsPerRequest()
{
    QFETCH(QString, address);
    QFETCH(QStringList, cycle);

    if (!quirkBus) {
        quirkBus = std::make_unique<SimulatorFixture>();
        quirkEngine = std::make_unique<EngineHarness>(QString(), Scale);
        QVERIFY(startListedPolling(*quirkBus, *quirkEngine, "01,02,03,04,05"));
        SimulatedBus &bus = quirkBus->bus();
        QVERIFY(bus.setUnanswered("01", SimRequestKind::Execute, 3));
        QVERIFY(bus.setUnanswered("02", SimRequestKind::Request, 2));
        QVERIFY(bus.setUnanswered("03", SimRequestKind::Execute, 4));
        QVERIFY(bus.setPresent("04", false));
        quirkBus->clearLog();
        // Four full cycles after the quirks took hold.
        QVERIFY(quirkBus->waitForRequestCount(
            [](const SimRequestRecord &r) {
                return r.request.address == "05" && r.request.is(SimRequestKind::Execute, 4);
            },
            5, LongWait));
    }
    const QStringList sent = keysTo(*quirkBus, address);
    // Two chains in a row, each preceded by the end of the previous one.
    const QStringList run = QStringList{"x04"} + cycle + cycle;
    QVERIFY2(containsRun(sent, run), qPrintable(sent.join(' ')));
}

void tst_SerialProcessor::externalCommands()
{
    SimulatorFixture sim;
    EngineHarness h(QString(), Scale);
    QVERIFY(startListedPolling(sim, h, "01,02"));
    ReplyReceiver receiver;

    // Answered: the reply text reaches the receiver once.
    h.engine().addExternalCommand(new ExecuteCommand("01", 6, QByteArray(), &receiver, &ReplyReceiver::process));
    QTRY_COMPARE_WITH_TIMEOUT(receiver.replies.size(), 1, LongWait);
    const PxuCommandReply ack = decodeCommandReply(receiver.replies.at(0));
    QVERIFY(ack.valid);
    QCOMPARE(int(ack.address), 1);
    QCOMPARE(ack.code, 0);
    QTRY_COMPARE_WITH_TIMEOUT(h.queueCounts, QList<int>{0}, LongWait);

    // Unanswered, queued behind an answered request: three sends, then an
    // empty reply, once.
    QVERIFY(sim.bus().setUnanswered("02", SimRequestKind::Execute, 6));
    sim.clearLog();
    h.engine().addExternalCommand(new ExecuteCommand("02", 6, QByteArray(), &receiver, &ReplyReceiver::process));
    QTRY_COMPARE_WITH_TIMEOUT(receiver.replies.size(), 2, LongWait);
    QCOMPARE(receiver.replies.at(1), QByteArray());
    QCOMPARE(keysTo(sim, "02").count("x06"), 3);

    // Unanswered behind a request that was given up: one send.
    QVERIFY(sim.bus().setUnanswered("01", SimRequestKind::Execute, 4));
    QVERIFY(sim.bus().setUnanswered("02", SimRequestKind::Execute, 4));
    // Count only settings requests that arrive from now on: all of them go
    // unanswered, so every queue slot from here follows a give-up.
    sim.clearLog();
    QVERIFY(sim.waitForRequestCount([](const SimRequestRecord &r) { return r.request.is(SimRequestKind::Execute, 4); },
                                    4, LongWait));
    sim.clearLog();
    h.engine().addExternalCommand(new ExecuteCommand("02", 6, QByteArray(), &receiver, &ReplyReceiver::process));
    QTRY_COMPARE_WITH_TIMEOUT(receiver.replies.size(), 3, LongWait);
    QCOMPARE(receiver.replies.at(2), QByteArray());
    QCOMPARE(keysTo(sim, "02").count("x06"), 1);

    // A command without observer is simply sent and removed.
    h.engine().addExternalCommand(new RequestCommand("01", 1));
    QTRY_COMPARE_WITH_TIMEOUT(h.queueCounts.size(), 4, LongWait);
    QCOMPARE(h.queueCounts, (QList<int>{0, 0, 0, 0}));
    QVERIFY(sim.waitForRequest("01", SimRequestKind::Request, 1, LongWait));

    // Several queued at once go one per chain, the count falling.
    for (int i = 0; i < 3; ++i)
        h.engine().addExternalCommand(new RequestCommand("01", 1, QByteArray(), &receiver, &ReplyReceiver::process));
    QTRY_COMPARE_WITH_TIMEOUT(receiver.replies.size(), 6, LongWait);
    QCOMPARE(h.queueCounts.mid(4), (QList<int>{2, 1, 0}));
    QCoreApplication::processEvents();
    QCOMPARE(receiver.replies.size(), 6);
}

void tst_SerialProcessor::commandQueuedDuringScanWaits()
{
    SimulatorFixture sim;
    QVERIFY2(sim.startDevices("03,09"), qPrintable(sim.errorString()));
    EngineHarness h(sim.slavePath(), Scale);
    h.start();
    QTRY_COMPARE_WITH_TIMEOUT(h.initializationChanges.size(), 1, LongWait);
    h.engine().addExternalCommand(new RequestCommand("03", 1));
    QVERIFY(sim.waitForRequest("03", SimRequestKind::Request, 1, ScanWait));

    // Everything between the last probe and the command is one PXU's chain.
    const QList<SimRequestRecord> log = sim.bus().requests();
    int lastProbe = -1;
    int command = -1;
    for (int i = 0; i < log.size(); ++i) {
        if (log.at(i).request.kind == SimRequestKind::Poll)
            lastProbe = i;
        if (command < 0 && log.at(i).request.is(SimRequestKind::Request, 1))
            command = i;
    }
    QCOMPARE(log.at(lastProbe).request.address, QString("FD"));
    QVERIFY(command > lastProbe);
    QStringList between;
    for (int i = lastProbe + 1; i < command; ++i)
        between << log.at(i).request.address + key(log.at(i));
    QCOMPARE(between, (QStringList{"09x03", "09r02", "09x04"}));
}

void tst_SerialProcessor::disconnectionAndRecovery()
{
    SimulatorFixture sim;
    EngineHarness h(QString(), Scale);
    QVERIFY(startListedPolling(sim, h, "01,05"));
    QTRY_VERIFY_WITH_TIMEOUT(!h.rowsOf("05").isEmpty(), LongWait);

    QVERIFY(sim.bus().setPresent("05", false));
    QTRY_COMPARE_WITH_TIMEOUT(h.disconnections, QStringList{"05"}, LongWait);
    const auto rows = h.rowsOf("05");
    QCOMPARE(rows.last().at(1), (QStringList{"Disconnected", "0"}));
    QCOMPARE(rows.last().at(2), (QStringList{"Disconnected", "255"}));
    QCOMPARE(h.engine().deviceState("05"), Disconnected);

    // Still polled: more Disconnected rows, but no second announcement.
    const int rowsAtDisconnect = h.rowsOf("05").size();
    QTRY_VERIFY_WITH_TIMEOUT(h.rowsOf("05").size() >= rowsAtDisconnect + 3, LongWait);
    QCOMPARE(h.disconnections, QStringList{"05"});
    QCOMPARE(countOf(h.states, "05", Disconnected), 1);
    // The other PXU goes on as before.
    QVERIFY(h.rowsOf("01").last().at(1).at(0) != "Disconnected");

    QVERIFY(sim.bus().setPresent("05", true));
    QTRY_VERIFY_WITH_TIMEOUT(h.rowsOf("05").last().at(1).at(0) != "Disconnected", LongWait);
    QTRY_VERIFY_WITH_TIMEOUT(h.engine().deviceState("05") != Disconnected, LongWait);
    QVERIFY(h.states.last().first == "05" || countOf(h.states, "05", Disconnected) == 1);
    QCOMPARE(h.disconnections, QStringList{"05"});
}

void tst_SerialProcessor::pollingFocus()
{
    SimulatorFixture sim;
    EngineHarness h(QString(), Scale);
    QVERIFY(startListedPolling(sim, h, "01,02,03"));

    // An id outside the device list changes nothing.
    h.engine().setPollingFocus("7F");
    sim.clearLog();
    QVERIFY(sim.waitForRequestCount([](const SimRequestRecord &r) { return r.request.is(SimRequestKind::Execute, 3); },
                                    6, LongWait));
    QVERIFY(statusTargets(sim).contains("01") && statusTargets(sim).contains("02"));

    h.engine().setPollingFocus("03");
    sim.clearLog();
    QVERIFY(sim.waitForRequestCount(
        [](const SimRequestRecord &r) { return r.request.address == "03" && r.request.is(SimRequestKind::Execute, 4); },
        3, LongWait));
    QCoreApplication::processEvents();
    sim.clearLog();
    h.clearRecords();
    QVERIFY(sim.waitForRequestCount([](const SimRequestRecord &r) { return r.request.is(SimRequestKind::Execute, 3); },
                                    6, LongWait));
    const QStringList focusTargets = statusTargets(sim);
    QCOMPARE(QSet<QString>(focusTargets.begin(), focusTargets.end()), QSet<QString>{"03"});
    // Chains at pty speed can share a millisecond: wait for a later one
    // rather than expect the first few to differ.
    const auto stampsOfRows = [&] {
        QSet<QString> stamps;
        for (const auto &r : h.rows)
            stamps << r.dataList.at(10).at(1);
        return stamps;
    };
    QTRY_VERIFY_WITH_TIMEOUT(h.rows.size() >= 4, LongWait);
    QTRY_VERIFY2_WITH_TIMEOUT(stampsOfRows().size() > 1, "every focused chain starts a new cycle", LongWait);
    for (const auto &r : h.rows)
        QCOMPARE(r.hexId, QString("03"));

    h.engine().clearPollingFocus();
    sim.clearLog();
    QVERIFY(sim.waitForRequestCount([](const SimRequestRecord &r) { return r.request.is(SimRequestKind::Execute, 3); },
                                    10, LongWait));
    // A loaded machine may time out a reply and ask the same PXU again: the
    // order is that of the PXUs, not of every send.
    QStringList targets;
    for (const QString &target : statusTargets(sim)) {
        if (targets.isEmpty() || targets.last() != target)
            targets << target;
    }
    while (!targets.isEmpty() && targets.first() == "03")
        targets.removeFirst(); // a chain already under way
    // The whole list again, in its order; where it resumes depends on
    // whether the clear came before or within the step that picks the PXU.
    const QStringList list{"01", "02", "03"};
    QVERIFY2(targets.size() >= 4, qPrintable(statusTargets(sim).join(' ')));
    for (int i = 1; i < targets.size(); ++i) {
        QVERIFY2(targets.at(i) == list.at((list.indexOf(targets.at(i - 1)) + 1) % list.size()),
                 qPrintable(statusTargets(sim).join(' ')));
    }
}

void tst_SerialProcessor::reloadWhileRunning()
{
    SimulatorFixture sim;
    EngineHarness h(QString(), Scale);
    QVERIFY(startPolling(sim, h, "01,05"));
    QCOMPARE(h.engine().deviceList(), (QStringList{"01", "05"}));

    QVERIFY(sim.bus().removeDevice("05"));
    SimDeviceConfig added;
    added.address = "07";
    QVERIFY(sim.bus().applyPatch(added));
    h.engine().requestDeviceListReload();
    QTRY_COMPARE_WITH_TIMEOUT(h.initializationChanges.size(), 4, ScanWait);
    QCOMPARE(h.initializationChanges, (QList<bool>{true, false, true, false}));
    QTRY_COMPARE_WITH_TIMEOUT(h.settledScans.size(), 2, LongWait);
    QCOMPARE(h.engine().deviceList(), (QStringList{"01", "07"}));
    QVERIFY(sim.waitForRequest("07", SimRequestKind::Execute, 3, LongWait));
}

void tst_SerialProcessor::restart()
{
    SimulatorFixture sim;
    EngineHarness h(QString(), Scale);
    QVERIFY(startPolling(sim, h, "01,05"));
    QTRY_VERIFY_WITH_TIMEOUT(!h.rowsOf("01").isEmpty() && !h.rowsOf("05").isEmpty(), LongWait);

    // Without a reload request: no scan, the known PXUs at once, states afresh.
    QVERIFY(h.stop());
    QTRY_COMPARE_WITH_TIMEOUT(h.stops, 1, LongWait);
    h.clearRecords();
    sim.clearLog();
    h.start();
    QVERIFY(sim.waitForRequestCount([](const SimRequestRecord &r) { return r.request.is(SimRequestKind::Execute, 4); },
                                    2, LongWait));
    // A slow machine may reach a cycle boundary where background discovery
    // sends its probe; a scan would have probed every free address.
    QVERIFY(sim.requestsMatching(SimulatorFixture::isProbe).size() < 10);
    QVERIFY(h.initializationChanges.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(h.states.size() >= 2, LongWait);
    QStringList announced;
    for (const auto &s : h.states)
        announced << s.first;
    QVERIFY(announced.contains("01") && announced.contains("05"));

    // With a reload request: a new scan.
    QVERIFY(h.stop());
    h.clearRecords();
    h.engine().requestDeviceListReload();
    h.start();
    QTRY_COMPARE_WITH_TIMEOUT(h.initializationChanges, (QList<bool>{true, false}), ScanWait);
    QTRY_VERIFY_WITH_TIMEOUT(!h.settledScans.isEmpty(), LongWait);
    QCOMPARE(h.engine().deviceList(), (QStringList{"01", "05"}));
}

void tst_SerialProcessor::portCannotBeOpened_data()
{
    QTest::addColumn<bool>("busy");
    QTest::newRow("no such device") << false;
    QTest::newRow("held by another client") << true;
}

void tst_SerialProcessor::portCannotBeOpened()
{
    QFETCH(bool, busy);
    SimulatorFixture sim;
    QSerialPort holder;
    QString path = "/dev/opd-no-such-port";
    if (busy) {
        QVERIFY2(sim.startDevices("01"), qPrintable(sim.errorString()));
        path = sim.slavePath();
        holder.setPortName(path);
        QVERIFY(holder.open(QIODevice::ReadWrite));
    }
    EngineHarness h(path, Scale);
    h.start();
    QTRY_COMPARE_WITH_TIMEOUT(h.failures, 1, LongWait);
    // stopped() is the run's last signal: once it is in, so is everything
    // the failed run reported, and it reported the failure once.
    QVERIFY(h.stop());
    QTRY_COMPARE_WITH_TIMEOUT(h.stops, 1, LongWait);
    QCOMPARE(h.failures, 1);
    QVERIFY(h.initializationChanges.isEmpty());
    if (busy)
        QVERIFY(sim.bus().requests().isEmpty());
}

void tst_SerialProcessor::ptyClosedUnderRunningEngine()
{
    SimulatorFixture sim;
    EngineHarness h(QString(), Scale);
    QVERIFY(startListedPolling(sim, h, "01"));
    const QString port = sim.slavePath();
    QVERIFY(PseudoTerminal::lockFileExists(port));
    sim.bus().closeMaster();
    QTRY_COMPARE_WITH_TIMEOUT(h.failures, 1, LongWait);

    // The engine goes quiet instead of spinning on read errors: it lets go
    // of the dead port (its lock file goes), so Qt has nothing left to
    // report. What that costs in CPU time is a figure of bench_engine_cost.
    QTRY_VERIFY_WITH_TIMEOUT(!PseudoTerminal::lockFileExists(port), LongWait);
    QVERIFY(h.stop());
    QTRY_COMPARE_WITH_TIMEOUT(h.stops, 1, LongWait);
    QCOMPARE(h.failures, 1);
}

void tst_SerialProcessor::emptyBusStops()
{
    SimulatorFixture sim;
    QVERIFY2(sim.startJson(R"({"devices": []})"), qPrintable(sim.errorString()));
    EngineHarness h(sim.slavePath(), Scale);
    h.start();
    QTRY_COMPARE_WITH_TIMEOUT(h.initializationChanges.size(), 2, ScanWait);
    QTRY_COMPARE_WITH_TIMEOUT(h.stops, 1, LongWait);
    QVERIFY(h.engine().deviceList().isEmpty());
    QCOMPARE(h.progress.size(), 254);
    QCOMPARE(h.progress.last(), qMakePair(254, 0));
}

void tst_SerialProcessor::noisyWireNeverGivesWrongRows()
{
    SimulatorFixture sim;
    EngineHarness h(QString(), Scale);
    const QStringList ids{"01", "02", "03", "04"};
    QVERIFY(startListedPolling(sim, h, ids.join(',')));
    for (int i = 0; i < ids.size(); ++i) {
        SimDeviceConfig patch;
        patch.address = ids.at(i);
        patch.name = "PXU-" + ids.at(i).toLatin1();
        patch.primaryVoltage = 11000 + 1000 * i;
        QVERIFY(sim.bus().applyPatch(patch));
    }
    SimBusFaults faults;
    faults.noiseRate = 0.3;
    faults.dropRate = 0.05;
    faults.corruptionRate = 0.002;
    QVERIFY(settle(sim, h, ids));
    sim.bus().setBusFaults(faults);

    // The engine keeps cycling: every PXU keeps producing rows.
    QTRY_VERIFY_WITH_TIMEOUT(
        std::all_of(ids.begin(), ids.end(), [&](const QString &id) { return h.rowsOf(id).size() >= 10; }),
        4 * LongWait);

    int disconnectedRows = 0;
    for (const auto &r : h.rows) {
        const int index = ids.indexOf(r.hexId);
        QVERIFY(index >= 0);
        QCOMPARE(r.dataList.size(), 11);
        QCOMPARE(r.dataList.at(0), (QStringList{r.hexId, QString::number(r.hexId.toInt(nullptr, 16))}));
        const QString name = r.dataList.at(1).at(0);
        if (name == "Disconnected") {
            ++disconnectedRows;
            QCOMPARE(r.dataList.at(4).at(2), QString("0"));
            continue;
        }
        QVERIFY2(name == "PXU-" + r.hexId || name.isEmpty(), qPrintable(name));
        QCOMPARE(r.dataList.at(4).at(2), QString::number(11000 + 1000 * index));
    }
    QVERIFY(disconnectedRows < h.rows.size());
}

void tst_SerialProcessor::lateAnswersNeverStandForAnotherPxu()
{
    SimulatorFixture sim;
    EngineHarness h(QString(), Scale);
    QVERIFY(startListedPolling(sim, h, "01,02"));
    for (const QString &id : {QString("01"), QString("02")}) {
        SimDeviceConfig patch;
        patch.address = id;
        patch.primaryVoltage = id == "01" ? 11000 : 22000;
        QVERIFY(sim.bus().applyPatch(patch));
    }
    QVERIFY(settle(sim, h, {"01", "02"}));
    // Answers come later than the poll time-out, so they meet whatever
    // request is outstanding by then, often one to the other PXU.
    sim.bus().setLatencyMs(PollTimeout * 113 / 100);
    QVERIFY(sim.waitForRequestCount([](const SimRequestRecord &r) { return r.request.is(SimRequestKind::Execute, 3); },
                                    24, 4 * LongWait));

    for (const auto &r : h.rows) {
        if (r.dataList.at(1).at(0) == "Disconnected")
            continue;
        QCOMPARE(r.dataList.at(4).at(2), QString(r.hexId == "01" ? "11000" : "22000"));
    }
}

void tst_SerialProcessor::publicFunctionsFromAnotherThread()
{
    // The GUI thread's calls race the engine's own use of the same members;
    // run under ThreadSanitizer this shows any access outside the mutex.
    SimulatorFixture sim;
    EngineHarness h(QString(), Scale);
    QVERIFY(startPolling(sim, h, "01,02,03"));
    ReplyReceiver receiver;
    for (int i = 0; i < 200; ++i) {
        QCOMPARE(h.engine().deviceCount(), 3);
        QCOMPARE(h.engine().deviceList().size(), 3);
        h.engine().deviceState("02");
        if (i % 20 == 0)
            h.engine().addExternalCommand(
                new RequestCommand("02", 1, QByteArray(), &receiver, &ReplyReceiver::process));
        if (i % 50 == 10)
            h.engine().setPollingFocus("03");
        if (i % 50 == 30)
            h.engine().clearPollingFocus();
        h.engine().setComPort(sim.slavePath());
        // Spread the calls over the engine's own work: one frame on the bus each.
        const quint64 framesSoFar = sim.bus().requestCount();
        QVERIFY(SimulatorFixture::waitUntil([&] { return sim.bus().requestCount() > framesSoFar; }, LongWait));
    }
    h.engine().clearPollingFocus();
    QTRY_COMPARE_WITH_TIMEOUT(receiver.replies.size(), 10, LongWait);
}

QTEST_GUILESS_MAIN(tst_SerialProcessor)
#include "tst_SerialProcessor.moc"
