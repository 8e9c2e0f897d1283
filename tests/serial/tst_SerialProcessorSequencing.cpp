#include "EngineHarness.h"
#include "EngineTestTime.h"
#include "FrameCodec.h"
#include "PseudoTerminal.h"
#include "PxuDecoding.h"
#include "RequestCommand.h"
#include "SerialProcessor.h"
#include "SimDeviceConfig.h"
#include "SimulatorFixture.h"

#include <QDir>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

// What a service engineer relies on from the engine's sequencing: which
// PXUs a scan finds, what a restart forgets, when a PXU leaves "Check
// Settings", that one poll cycle carries one time, and that a status
// request answered with something else is not followed by a name request.
// Each case runs the real engine against a device on a pseudo-terminal.

namespace {

const double Scale = EngineTestTime::scale(10.0);
const int Stretch = EngineTestTime::stretch(Scale, 10.0);
const int ScanWait = EngineTestTime::ScanWaitMs * Stretch;
const int LongWait = EngineTestTime::LongWaitMs * Stretch;

bool isRequest(const SimRequestRecord &r, const QString &address, SimRequestKind kind, int number)
{
    return r.request.address == address && r.request.is(kind, number);
}

class ReplyReceiver : public QObject
{
    Q_OBJECT
public:
    void process(QByteArray reply) { replies << reply; }
    QList<QByteArray> replies;
};

// One PXU at a fixed address that answers every request addressed to it
// with a lone ACK, whatever was asked: accepted as an answer, but never a
// status, name or settings reply. Serves its pty from the test's thread.
class AckOnlyPxu
{
public:
    explicit AckOnlyPxu(const QByteArray &address)
        : address(address)
    {
    }

    bool open()
    {
        QString error;
        if (!pty.open(&error)) {
            qWarning() << error;
            return false;
        }
        notifier = std::make_unique<QSocketNotifier>(pty.masterFd(), QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, [this] { serve(); });
        return true;
    }
    QString slavePath() const { return pty.slavePath(); }

    // Payloads addressed to this PXU, oldest first, without "FE" and address.
    QList<QByteArray> received;

private:
    void serve()
    {
        char chunk[256];
        const ssize_t n = ::read(pty.masterFd(), chunk, sizeof chunk);
        if (n <= 0)
            return;
        for (ssize_t i = 0; i < n; ++i) {
            if (chunk[i] == FrameCodec::SOH) {
                frame.clear();
            } else if (chunk[i] == FrameCodec::EOT) {
                // "FE", address, command, two check digits.
                if (frame.mid(2, 2) == address) {
                    received << frame.mid(4, frame.size() - 6);
                    const char ack = FrameCodec::ACK;
                    if (::write(pty.masterFd(), &ack, 1) != 1)
                        qWarning() << "ACK not written";
                }
                frame.clear();
            } else {
                frame.append(chunk[i]);
            }
        }
    }

    QByteArray address;
    PseudoTerminal pty;
    std::unique_ptr<QSocketNotifier> notifier;
    QByteArray frame;
};

} // namespace

class tst_SerialProcessorSequencing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void probeTimeOut_data();
    void probeTimeOut();
    void queuedCommandsDroppedAtRestart();
    void checkSettingsClearsWhenCompliant();
    void oneOddSettingsReplyChangesNoState();
    void oneTimestampPerCycle();
    void nameSkippedAfterStatusNotAnswered();

private:
    bool startPolling(SimulatorFixture &sim, EngineHarness &engine, const QString &devices);

    QTemporaryDir workDir;
    QString previousDir;
};

void tst_SerialProcessorSequencing::initTestCase()
{
    // Defaults of the tuning file: no settings.ini in the working directory.
    QVERIFY(workDir.isValid());
    previousDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(workDir.path()));
}

void tst_SerialProcessorSequencing::cleanupTestCase()
{
    QDir::setCurrent(previousDir);
}

bool tst_SerialProcessorSequencing::startPolling(SimulatorFixture &sim, EngineHarness &engine, const QString &devices)
{
    return engine.startOn(sim, devices, ScanWait)
           && sim.waitForRequestCount(
               [](const SimRequestRecord &r) { return r.request.is(SimRequestKind::Execute, 4); }, 1, LongWait);
}

void tst_SerialProcessorSequencing::probeTimeOut_data()
{
    QTest::addColumn<double>("latencyOfTimeOut"); // answer delay as a share of the probe time-out
    QTest::addColumn<bool>("found");

    QTest::newRow("answers within the time-out: found") << 0.3 << true;
    QTest::newRow("answers after the time-out: not found") << 1.6 << false;
}

void tst_SerialProcessorSequencing::probeTimeOut()
{
    QFETCH(double, latencyOfTimeOut);
    QFETCH(bool, found);

    // A coarser scale than elsewhere: the probe waits 30 ms, so the answer
    // delays on either side keep a margin a loaded machine cannot eat.
    const double scale = 4.0;
    const double probeTimeOutMs = 120.0 / scale;
    SimulatorFixture sim;
    QVERIFY2(sim.startDevices("05"), qPrintable(sim.errorString()));
    sim.bus().setLatencyMs(qRound(latencyOfTimeOut * probeTimeOutMs));
    EngineHarness h(sim.slavePath(), scale);
    h.start();
    QTRY_VERIFY_WITH_TIMEOUT(!h.settledScans.isEmpty(), ScanWait);
    QCOMPARE(h.engine().deviceList().contains("05"), found);
}

void tst_SerialProcessorSequencing::queuedCommandsDroppedAtRestart()
{
    SimulatorFixture sim;
    EngineHarness h(QString(), Scale);
    QVERIFY(startPolling(sim, h, "01,02"));
    QVERIFY(h.stop());

    // Queued while the engine is stopped: deleted at the next start, never
    // sent, its receiver never called.
    ReplyReceiver stale;
    h.engine().addExternalCommand(new RequestCommand("01", 1, QByteArray(), &stale, &ReplyReceiver::process));
    h.clearRecords();
    sim.clearLog();
    h.start();
    QVERIFY(sim.waitForRequest("02", SimRequestKind::Execute, 3, LongWait));

    // One queued after the start goes out at the next queue slot.
    ReplyReceiver fresh;
    h.engine().addExternalCommand(new RequestCommand("02", 1, QByteArray(), &fresh, &ReplyReceiver::process));
    QTRY_COMPARE_WITH_TIMEOUT(fresh.replies.size(), 1, LongWait);
    // Two more full cycles give a stale command every chance to show.
    QVERIFY(sim.waitForRequestCount(
        [](const SimRequestRecord &r) { return isRequest(r, "01", SimRequestKind::Execute, 4); }, 2, LongWait));
    QVERIFY(sim.waitForRequestCount(
        [](const SimRequestRecord &r) { return isRequest(r, "02", SimRequestKind::Execute, 4); }, 3, LongWait));
    QCoreApplication::processEvents();

    QVERIFY(stale.replies.isEmpty());
    QVERIFY(
        sim.requestsMatching([](const SimRequestRecord &r) { return isRequest(r, "01", SimRequestKind::Request, 1); })
            .isEmpty());
    QCOMPARE(h.queueCounts, QList<int>{0});
}

void tst_SerialProcessorSequencing::checkSettingsClearsWhenCompliant()
{
    SimulatorFixture sim;
    EngineHarness h(QString(), Scale);
    QVERIFY(startPolling(sim, h, "01"));
    QTRY_COMPARE_WITH_TIMEOUT(h.engine().deviceState("01"), Quiescent, LongWait);

    // Audio mute on is not a compliant setting.
    SimDeviceConfig muted;
    muted.address = "01";
    muted.mute = true;
    QVERIFY(sim.bus().applyPatch(muted));
    QTRY_COMPARE_WITH_TIMEOUT(h.engine().deviceState("01"), CheckSettings, LongWait);

    SimDeviceConfig unmuted;
    unmuted.address = "01";
    unmuted.mute = false;
    QVERIFY(sim.bus().applyPatch(unmuted));
    QTRY_COMPARE_WITH_TIMEOUT(h.engine().deviceState("01"), Quiescent, LongWait);
    QTRY_COMPARE_WITH_TIMEOUT(h.rowsOf("01").last().at(2), (QStringList{"Quiescent", "10"}), LongWait);
}

void tst_SerialProcessorSequencing::oneOddSettingsReplyChangesNoState()
{
    SimulatorFixture sim;
    EngineHarness h(QString(), Scale);
    QVERIFY(startPolling(sim, h, "01"));
    QTRY_COMPARE_WITH_TIMEOUT(h.engine().deviceState("01"), Quiescent, LongWait);
    // At 9600 baud the next settings request is far enough off for the
    // test to put the setting back after exactly one muted reply.
    sim.bus().setPacing(true);

    auto mutedReplies = [&sim] {
        int muted = 0;
        for (const SimReplyRecord &r : sim.bus().replies()) {
            const QByteArray text = r.intended.mid(1, r.intended.size() - 4);
            if (r.address == "01" && text.mid(2, 4) == "7804" && decodeSettingsReply(text).settings.mute)
                ++muted;
        }
        return muted;
    };
    SimDeviceConfig muted;
    muted.address = "01";
    muted.mute = true;
    SimDeviceConfig unmuted = muted;
    unmuted.mute = false;
    // A slow machine may let a second muted reply through (which rightly
    // counts); then try again.
    bool exactlyOne = false;
    for (int attempt = 0; attempt < 5 && !exactlyOne; ++attempt) {
        QTRY_COMPARE_WITH_TIMEOUT(h.engine().deviceState("01"), Quiescent, LongWait);
        // The engine's state is read at once, its signals come queued: a
        // Check Settings of the attempt before may still be on its way.
        QTRY_VERIFY_WITH_TIMEOUT(h.states.isEmpty() || h.states.last().second == Quiescent, LongWait);
        h.clearRecords();
        QVERIFY(sim.bus().applyPatch(muted));
        sim.bus().clearLog();
        QVERIFY(sim.waitForRequest("01", SimRequestKind::Execute, 4, LongWait));
        QVERIFY(sim.bus().applyPatch(unmuted));
        QVERIFY(sim.waitForRequestCount(
            [](const SimRequestRecord &r) { return isRequest(r, "01", SimRequestKind::Execute, 4); }, 3, LongWait));
        QVERIFY(SimulatorFixture::waitUntil([&] { return !h.rowsOf("01").isEmpty(); }, LongWait));
        exactlyOne = mutedReplies() == 1;
    }
    QVERIFY(exactlyOne);
    for (const auto &state : qAsConst(h.states))
        QVERIFY2(state.second != CheckSettings, "one muted settings reply changed the state");
    QCOMPARE(h.engine().deviceState("01"), Quiescent);
}

void tst_SerialProcessorSequencing::oneTimestampPerCycle()
{
    SimulatorFixture sim;
    EngineHarness h(QString(), Scale);
    QVERIFY(startPolling(sim, h, "01,05"));
    // At 9600 baud a chain lasts well over a millisecond, so the
    // millisecond stamp tells the PXUs' chains and the cycles apart.
    sim.bus().setPacing(true);
    QVERIFY(sim.waitForRequestCount(
        [](const SimRequestRecord &r) { return isRequest(r, "05", SimRequestKind::Execute, 3); }, 2, LongWait));
    QCoreApplication::processEvents();
    h.clearRecords();
    QTRY_VERIFY_WITH_TIMEOUT(h.rowsOf("05").size() >= 4, LongWait);

    // A cycle runs 01 then 05; both rows carry the time the cycle began,
    // and every cycle its own.
    int pairs = 0;
    QSet<QString> cycles;
    for (int i = 1; i < h.rows.size(); ++i) {
        if (h.rows.at(i).hexId != "05" || h.rows.at(i - 1).hexId != "01")
            continue;
        const QStringList first = h.rows.at(i - 1).dataList.at(10);
        QCOMPARE(h.rows.at(i).dataList.at(10), first);
        cycles << first.at(1);
        ++pairs;
    }
    QVERIFY(pairs >= 3);
    QCOMPARE(cycles.size(), pairs);
}

void tst_SerialProcessorSequencing::nameSkippedAfterStatusNotAnswered()
{
    AckOnlyPxu pxu("01");
    QVERIFY(pxu.open());
    EngineHarness h(pxu.slavePath(), Scale);
    QSignalSpy listChanges(&h.engine(), &SerialProcessor::deviceListChanged);
    h.start();
    QTRY_COMPARE_WITH_TIMEOUT(h.initializationChanges.size(), 2, ScanWait);
    // Polled, but shown nowhere until it answers a poll.
    QCOMPARE(h.engine().deviceList(), QStringList());

    // The name request never follows an answer that was no status reply,
    // and the settings request always does.
    QTRY_VERIFY_WITH_TIMEOUT(!listChanges.isEmpty(), LongWait);
    const QByteArray status = "7378" + FrameCodec::intToHex(3);
    const QByteArray settings = "7378" + FrameCodec::intToHex(4);
    QVERIFY(!pxu.received.contains("7372" + FrameCodec::intToHex(2)));
    for (int i = 0; i + 1 < pxu.received.size(); ++i) {
        if (pxu.received.at(i) == status)
            QVERIFY(pxu.received.at(i + 1) == status || pxu.received.at(i + 1) == settings);
    }
    // Something that answers a probe but no poll is no PXU: after as many
    // polls as would make it Disconnected it leaves the list, without rows
    // and without a disconnection.
    QCOMPARE(pxu.received.count(settings), h.engine().disconnectedCountSetting());
    QCOMPARE(listChanges.first().first().toStringList(), QStringList());
    QVERIFY(h.rows.isEmpty());
    QVERIFY(h.disconnections.isEmpty());
}

QTEST_GUILESS_MAIN(tst_SerialProcessorSequencing)
#include "tst_SerialProcessorSequencing.moc"
