// Which PXUs the engine keeps: finds of the scan that are really late
// answers of another address (shown only once they answer a poll, and the
// late PXU found), PXUs the scan missed, addresses seen before (probed again
// after the sweep), windows that brought bytes (probed again), one probe per
// address on a clean bus, and values that a damaged line may have changed,
// against the simulated bus over a pty.

#include "EngineHarness.h"
#include "EngineTestTime.h"
#include "ExecuteCommand.h"
#include "PxuDecoding.h"
#include "SerialProcessor.h"
#include "SimDeviceConfig.h"
#include "SimulatorFixture.h"
#include "UnconfirmedRows.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr double Scale = 8.0;
const int ScanWait = EngineTestTime::ScanWaitMs;
const int LongWait = EngineTestTime::LongWaitMs;

// Probes per address in the log.
QHash<QString, int> probeCounts(const SimulatorFixture &sim)
{
    QHash<QString, int> counts;
    for (const SimRequestRecord &r : sim.requestsMatching(SimulatorFixture::isProbe))
        ++counts[r.request.address];
    return counts;
}

// Every list the engine showed: at the scan's end and each change after it.
QStringList everShown(const EngineHarness &h, const QSignalSpy &changes)
{
    QStringList shown;
    for (const QStringList &list : h.settledScans)
        shown += list;
    for (const QList<QVariant> &change : changes)
        shown += change.at(0).toStringList();
    shown.removeDuplicates();
    shown.sort();
    return shown;
}

class SettingsLog : public QObject
{
    Q_OBJECT
public:
    void take(QByteArray reply) { replies << reply; }
    QList<QByteArray> replies;
};

} // namespace

class tst_SerialProcessorDiscovery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void lateProbeAnswerMakesNoPhantom();
    void pxuWithoutStatusRepliesShowsDisconnected();
    void rememberedAddressesComeFirst();
    void givenDevicesArePolledWithoutAScan();
    void discoveryGoesOnWhileTheLastPxuIsSilent();
    void probesKeepTheirIntervalWhateverTheCycle();
    void cleanLineMarksNothing();
    void changeOnDamagedLineWaitsForItsRepeat();
    void settingsReadOnDamagedLineNeedsTwoAgreeingReads_data();
    void settingsReadOnDamagedLineNeedsTwoAgreeingReads();
    void cleanBusGetsOneProbePerAddress();
    void garbledWindowIsProbedAgain();
    void seenBeforeAreProbedAgainAfterTheSweep();
    void findShowsOnlyOnceItAnswersAPoll();
    void latePxuUnderARowIsFound();

private:
    void writeTuning(int discoveryIntervalMs);
    QTemporaryDir workDir;
    QString previousDir;
};

void tst_SerialProcessorDiscovery::initTestCase()
{
    QVERIFY(workDir.isValid());
    previousDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(workDir.path()));
}

void tst_SerialProcessorDiscovery::cleanupTestCase()
{
    QDir::setCurrent(previousDir);
}

void tst_SerialProcessorDiscovery::writeTuning(int discoveryIntervalMs)
{
    QFile f(workDir.filePath("settings.ini"));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QString("[SerialSettings]\nDISCOVERY_INTERVAL=%1\n").arg(discoveryIntervalMs).toLatin1());
}

void tst_SerialProcessorDiscovery::lateProbeAnswerMakesNoPhantom()
{
    // 20 answers its probe later than the scan waits for it, so
    // its ACK lands in the window of 21's probe. 21 never answers a poll:
    // it is never shown, and 20 is found by the longer probe of the
    // address below the find.
    writeTuning(100);
    SimulatorFixture sim;
    EngineHarness h(QString(), Scale);
    QSignalSpy listChanges(&h.engine(), &SerialProcessor::deviceListChanged);
    QVERIFY(h.startOn(sim, R"({"devices": [{"address": "05"}, {"address": "20", "probeLatencyMs": 45}]})", ScanWait));
    QCOMPARE(h.unansweredFinds.value(0), QStringList{"21"});
    QTRY_COMPARE_WITH_TIMEOUT(h.engine().deviceList(), (QStringList{"05", "20"}), LongWait);
    QVERIFY(!listChanges.isEmpty());
    for (const QList<QVariant> &change : listChanges)
        QVERIFY(!change.at(0).toStringList().contains("21"));
    QTRY_VERIFY_WITH_TIMEOUT(!h.rowsOf("20").isEmpty(), LongWait);
    QVERIFY(h.rowsOf("21").isEmpty());
    QVERIFY(h.disconnections.isEmpty());
}

void tst_SerialProcessorDiscovery::pxuWithoutStatusRepliesShowsDisconnected()
{
    // 07 answers its probe and its settings requests, never a status
    // request: it is a PXU (it stays listed) with nothing to show, so it
    // goes Disconnected instead of staying silently absent.
    writeTuning(0);
    SimulatorFixture sim;
    EngineHarness h(QString(), Scale);
    QVERIFY(h.startOn(sim, R"({"devices": [{"address": "02"}, {"address": "07", "unanswered": ["x03"]}]})", ScanWait));
    QTRY_COMPARE_WITH_TIMEOUT(h.disconnections, QStringList{"07"}, LongWait);
    QCOMPARE(h.engine().deviceList(), (QStringList{"02", "07"}));
    QCOMPARE(h.rowsOf("07").last().at(2).at(1), QString::number(int(Disconnected)));
}

void tst_SerialProcessorDiscovery::rememberedAddressesComeFirst()
{
    // 30 was seen on this port before; it is silent during the scan and
    // powers up just after. Its address is probed before the sweep goes on.
    writeTuning(100);
    SimulatorFixture sim;
    EngineHarness h(QString(), Scale);
    h.engine().setRememberedDevices({"30", "31"});
    QVERIFY(h.startOn(sim, R"({"devices": [{"address": "02"}, {"address": "30", "unanswered": ["p"]}]})", ScanWait));
    QCOMPARE(h.engine().deviceList(), QStringList{"02"});
    sim.clearLog();
    QVERIFY(sim.bus().setUnanswered("30", SimRequestKind::Poll, 0, false));
    QTRY_VERIFY_WITH_TIMEOUT(h.engine().deviceList().contains("30"), LongWait);
    const QList<SimRequestRecord> probes = sim.requestsMatching(SimulatorFixture::isProbe);
    QVERIFY(!probes.isEmpty());
    for (const SimRequestRecord &r : probes)
        QVERIFY2(r.request.address == "30" || r.request.address == "31", qPrintable(r.request.address));
}

void tst_SerialProcessorDiscovery::givenDevicesArePolledWithoutAScan()
{
    // The caller names 02 and 09; 09 is not on the bus. No address is
    // probed, not even by discovery, and the silent 09 is a PXU gone
    // Disconnected, not a phantom find that leaves the list.
    writeTuning(100);
    SimulatorFixture sim;
    EngineHarness h(QString(), Scale);
    h.engine().setInitialDevices({"02", "09"});
    QVERIFY(h.startOn(sim, R"({"devices": [{"address": "02"}, {"address": "05"}]})", ScanWait));
    QCOMPARE(h.initializationChanges, (QList<bool>{true, false}));
    QTRY_COMPARE_WITH_TIMEOUT(h.disconnections, QStringList{"09"}, LongWait);
    // Polling goes on past the disconnection: a few more rows of 02.
    const int rowsSoFar = h.rowsOf("02").size();
    QTRY_VERIFY_WITH_TIMEOUT(h.rowsOf("02").size() >= rowsSoFar + 3, LongWait);
    QVERIFY(h.stop());
    QCOMPARE(h.engine().deviceList(), (QStringList{"02", "09"}));
    QVERIFY(h.progress.isEmpty());
    QCOMPARE(h.rowsOf("09").last().at(2).at(1), QString::number(int(Disconnected)));
    QVERIFY(sim.requestsMatching(SimulatorFixture::isProbe).isEmpty());
    QVERIFY(sim.requestsTo("05").isEmpty());
}

void tst_SerialProcessorDiscovery::discoveryGoesOnWhileTheLastPxuIsSilent()
{
    writeTuning(100);
    SimulatorFixture sim;
    EngineHarness h(QString(), Scale);
    QVERIFY(h.startOn(sim, R"({"devices": [{"address": "01"}, {"address": "08"},
                                           {"address": "04", "unanswered": ["p"]}]})",
                      ScanWait));
    QCOMPARE(h.engine().deviceList(), (QStringList{"01", "08"}));
    QTRY_VERIFY_WITH_TIMEOUT(!h.rowsOf("08").isEmpty(), LongWait);
    // The last PXU of the list falls silent: every cycle ends in its time-outs.
    QVERIFY(sim.bus().setPresent("08", false));
    QVERIFY(sim.bus().setUnanswered("04", SimRequestKind::Poll, 0, false));
    QTRY_VERIFY_WITH_TIMEOUT(h.engine().deviceList().contains("04"), 2 * LongWait);
    QTRY_COMPARE_WITH_TIMEOUT(h.disconnections, QStringList{"08"}, LongWait);
}

void tst_SerialProcessorDiscovery::probesKeepTheirIntervalWhateverTheCycle()
{
    // Slow PXUs make a poll cycle longer than the discovery interval: a
    // probe goes out between two chains once the interval has passed, not
    // only where a cycle begins, and the interval starts again after each
    // probe, so chains go on between two probes.
    writeTuning(4000);
    SimulatorFixture sim;
    EngineHarness h(QString(), Scale);
    const QStringList pxus{"01", "02", "03", "04", "05", "06"};
    QVERIFY(h.startOn(sim, pxus.join(','), ScanWait));
    for (const QString &id : pxus) {
        SimDeviceConfig slow;
        slow.address = id;
        slow.latencyMs = 80;
        QVERIFY(sim.bus().applyPatch(slow));
    }
    sim.clearLog();
    QTRY_VERIFY_WITH_TIMEOUT(sim.requestsMatching(SimulatorFixture::isProbe).size() >= 5, LongWait);
    QVERIFY(h.stop());

    const QList<SimRequestRecord> log = sim.requestsMatching([](const SimRequestRecord &) { return true; });
    int statusSinceProbe = -1; // none counted before the first probe
    bool probeMidCycle = false;
    QString after;
    for (int i = 0; i < log.size(); ++i) {
        const SimRequest &r = log.at(i).request;
        if (SimulatorFixture::isProbe(log.at(i))) {
            if (statusSinceProbe >= 0)
                QVERIFY2(statusSinceProbe >= 2,
                         qPrintable(
                             QString("%1 chain(s) before probe %2 of %3").arg(statusSinceProbe).arg(r.address).arg(i)));
            statusSinceProbe = 0;
            if (i + 1 < log.size() && log.at(i + 1).request.address != pxus.first())
                probeMidCycle = true;
        } else if (r.kind == SimRequestKind::Execute && r.number == 3 && statusSinceProbe >= 0) {
            ++statusSinceProbe;
        }
    }
    QVERIFY(probeMidCycle);
}

void tst_SerialProcessorDiscovery::cleanLineMarksNothing()
{
    writeTuning(0);
    SimulatorFixture sim;
    EngineHarness h(QString(), Scale);
    QVERIFY(h.startOn(sim, R"({"devices": [{"address": "01"}, {"address": "02"}]})", ScanWait));
    QTRY_VERIFY_WITH_TIMEOUT(h.rowsOf("01").size() >= 2, LongWait);
    QSignalSpy states(&h.engine(), &SerialProcessor::pxuStateUpdated);
    QVERIFY(sim.bus().setState("01", 30));
    QTRY_VERIFY_WITH_TIMEOUT(!states.isEmpty(), LongWait);
    QTRY_VERIFY_WITH_TIMEOUT(h.rowsOf("01").size() >= 6, LongWait);
    for (const auto &r : h.rows)
        QCOMPARE(r.unconfirmedRows, 0);
}

void tst_SerialProcessorDiscovery::changeOnDamagedLineWaitsForItsRepeat()
{
    writeTuning(0);
    SimulatorFixture sim;
    EngineHarness h(QString(), Scale);
    QVERIFY(h.startOn(sim, R"({"seed": 3, "animate": false, "devices": [{"address": "01"}]})", ScanWait));
    QTRY_VERIFY_WITH_TIMEOUT(h.rowsOf("01").size() >= 2, LongWait);
    // Damage on the line: the engine sees bad check digits.
    sim.clearLog();
    sim.bus().setCorruptionRate(0.2);
    QVERIFY(sim.waitForRequestCount([](const SimRequestRecord &) { return true; }, 20, LongWait));
    sim.bus().setCorruptionRate(0.0);
    sim.clearLog();
    QVERIFY(sim.waitForRequestCount([](const SimRequestRecord &r) { return r.request.is(SimRequestKind::Execute, 3); },
                                    2, LongWait));
    QCoreApplication::processEvents();
    h.clearRecords();

    // A real change while the line still counts as damaged: shown at once,
    // marked, and confirmed (and announced) by the next reply.
    QVERIFY(sim.bus().setState("01", 30));
    QTRY_VERIFY_WITH_TIMEOUT(h.rowsOf("01").size() >= 3, LongWait);
    int first = -1;
    for (int i = 0; i < h.rows.size(); ++i) {
        if (h.rows.at(i).dataList.at(2).at(1) == "30") {
            first = i;
            break;
        }
    }
    QVERIFY(first >= 0 && first + 1 < h.rows.size());
    QVERIFY(UnconfirmedRows::contains(h.rows.at(first).unconfirmedRows, 2));
    QVERIFY(h.rows.at(first + 1).confirmed(2));
    // Announced with the confirming row, not with the first.
    QTRY_COMPARE_WITH_TIMEOUT(h.states.size(), 1, LongWait);
    QCOMPARE(h.states.last().second, PxuState(30));
    QCOMPARE(h.rowsBeforeState.last(), first + 2);
}

void tst_SerialProcessorDiscovery::settingsReadOnDamagedLineNeedsTwoAgreeingReads()
{
    QFETCH(bool, damaged);
    writeTuning(0);
    SimulatorFixture sim;
    EngineHarness h(QString(), Scale);
    QVERIFY(h.startOn(sim, R"({"devices": [{"address": "01", "name": "Gate"}]})", ScanWait));
    QTRY_VERIFY_WITH_TIMEOUT(!h.rowsOf("01").isEmpty(), LongWait);
    if (damaged) {
        sim.clearLog();
        sim.bus().setCorruptionRate(0.2);
        QVERIFY(sim.waitForRequestCount([](const SimRequestRecord &) { return true; }, 20, LongWait));
        sim.bus().setCorruptionRate(0.0);
    }
    h.engine().exchangeRecords().attachReader();
    SettingsLog log;
    h.engine().addExternalCommand(new ExecuteCommand("01", 4, QByteArray(), &log, &SettingsLog::take));
    QTRY_COMPARE_WITH_TIMEOUT(log.replies.size(), 1, LongWait);
    QCOMPARE(log.replies.first().left(2), QByteArray("01"));
    QVERIFY(decodeSettingsReply(log.replies.first()).valid);
    QVERIFY(sim.waitForRequestCount([](const SimRequestRecord &r) { return r.request.is(SimRequestKind::Execute, 3); },
                                    2, LongWait));
    int accepted = 0;
    for (const ExchangeRecord &r : h.engine().exchangeRecords().takeAll())
        accepted += r.purpose == ExchangeRecord::Purpose::External && r.answered() ? 1 : 0;
    h.engine().exchangeRecords().detachReader();
    // Clean: the one read is handed on; damaged: only once a second agrees.
    QCOMPARE(accepted, damaged ? 2 : 1);
}

void tst_SerialProcessorDiscovery::settingsReadOnDamagedLineNeedsTwoAgreeingReads_data()
{
    QTest::addColumn<bool>("damaged");
    QTest::newRow("clean line") << false;
    QTest::newRow("damaged line") << true;
}

void tst_SerialProcessorDiscovery::cleanBusGetsOneProbePerAddress()
{
    // Both PXUs answer and were seen before: nothing is probed twice.
    writeTuning(0);
    SimulatorFixture sim;
    EngineHarness h(QString(), Scale);
    h.engine().setRememberedDevices({"02", "05"});
    QVERIFY(h.startOn(sim, R"({"devices": [{"address": "02"}, {"address": "05"}]})", ScanWait));
    QCOMPARE(h.settledScans.value(0), (QStringList{"02", "05"}));
    const QHash<QString, int> counts = probeCounts(sim);
    QCOMPARE(counts.size(), 254);
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        QVERIFY2(it.value() == 1, qPrintable(QString("%1 probed %2 times").arg(it.key()).arg(it.value())));
}

void tst_SerialProcessorDiscovery::garbledWindowIsProbedAgain()
{
    // 06 answers its probe with a frame, too late for its own window: the
    // frame lands in the window of the empty 07, which is probed again,
    // once, since the second window stays quiet.
    writeTuning(0);
    SimulatorFixture sim;
    EngineHarness h(QString(), Scale);
    QVERIFY(
        h.startOn(sim, R"({"devices": [{"address": "06", "probeAnswer": "frame", "probeLatencyMs": 45}]})", ScanWait));
    const QHash<QString, int> counts = probeCounts(sim);
    QCOMPARE(counts.value("07"), 2);
    QCOMPARE(counts.value("06"), 1);
    QCOMPARE(counts.value("08"), 1);
    QVERIFY(h.settledScans.value(0).isEmpty());
}

void tst_SerialProcessorDiscovery::seenBeforeAreProbedAgainAfterTheSweep()
{
    // 06 answers late and was seen here before: the probes after the sweep
    // wait long enough for it. 31 was seen before too and is gone: three
    // more probes, then the scan ends without it.
    writeTuning(0);
    SimulatorFixture sim;
    EngineHarness h(QString(), Scale);
    h.engine().setRememberedDevices({"06", "31"});
    QVERIFY(
        h.startOn(sim, R"({"devices": [{"address": "06", "probeAnswer": "frame", "probeLatencyMs": 45}]})", ScanWait));
    QCOMPARE(h.settledScans.value(0), QStringList{"06"});
    const QHash<QString, int> counts = probeCounts(sim);
    QCOMPARE(counts.value("06"), 2);
    QCOMPARE(counts.value("31"), 1 + 3);
    // The last probes of the scan are those after the sweep.
    const QList<SimRequestRecord> probes = sim.requestsMatching(SimulatorFixture::isProbe);
    QCOMPARE(probes.at(probes.size() - 4).request.address, QString("06"));
    QCOMPARE(probes.last().request.address, QString("31"));
}

void tst_SerialProcessorDiscovery::findShowsOnlyOnceItAnswersAPoll()
{
    // 20 answers its probe late, so its ACK is taken for 21, which answers
    // no poll: 21 is polled but never shown or counted, named as a find
    // without an answer at the scan's end and dropped later.
    writeTuning(0);
    SimulatorFixture sim;
    EngineHarness h(QString(), Scale);
    QSignalSpy changes(&h.engine(), &SerialProcessor::deviceListChanged);
    QVERIFY(h.startOn(sim, R"({"devices": [{"address": "05"}, {"address": "20", "probeLatencyMs": 45}]})", ScanWait));
    QCOMPARE(h.settledScans.value(0), QStringList{"05"});
    QCOMPARE(h.unansweredFinds.value(0), QStringList{"21"});
    QTRY_COMPARE_WITH_TIMEOUT(h.droppedFinds, QStringList{"21"}, LongWait);
    QVERIFY(!sim.requestsTo("21").isEmpty());
    QCOMPARE(h.engine().deviceCount(), 1);
    QVERIFY(!everShown(h, changes).contains("21"));
    QVERIFY(h.rowsOf("21").isEmpty());
    QVERIFY(h.disconnections.isEmpty());
}

void tst_SerialProcessorDiscovery::latePxuUnderARowIsFound()
{
    // 04 answers its probe late: on a paced wire each answer of 04 to 07
    // lands one address higher, and the empty 08 takes 07's. The find 08
    // never answers a poll; the late PXU below its row of PXUs, 04, is
    // probed with the longer wait until it is found.
    writeTuning(100);
    SimulatorFixture sim;
    sim.keepScenarioPacing();
    // Paced replies need their wire time: intervals shrunk less.
    EngineHarness h(QString(), 2.0);
    QSignalSpy changes(&h.engine(), &SerialProcessor::deviceListChanged);
    QVERIFY(h.startOn(sim, R"({"bus": {"pacing": true},
                               "devices": [{"address": "04", "probeLatencyMs": 70}, {"address": "05"},
                                           {"address": "06"}, {"address": "07"}]})",
                      ScanWait));
    // A thread woken late may still take 04's answer in its own window:
    // then there is no phantom, and 04 is found all the same.
    QVERIFY2(h.unansweredFinds.value(0).isEmpty() || h.unansweredFinds.value(0) == QStringList{"08"},
             qPrintable(h.unansweredFinds.value(0).join(',')));
    QTRY_VERIFY_WITH_TIMEOUT(!h.rowsOf("04").isEmpty(), LongWait);
    QCOMPARE(h.engine().deviceList(), (QStringList{"04", "05", "06", "07"}));
    QVERIFY(!everShown(h, changes).contains("08"));
}

QTEST_GUILESS_MAIN(tst_SerialProcessorDiscovery)
#include "tst_SerialProcessorDiscovery.moc"
