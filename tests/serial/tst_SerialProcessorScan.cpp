// The scan's probes and finds against the simulated bus over a pty: an
// address whose window brought bytes is probed again, PXUs seen before are
// probed again after the sweep, a clean bus gets one probe per address, a
// find shows only once it has answered a poll, and the late PXU that made
// a phantom is found.

#include "EngineHarness.h"
#include "SerialProcessor.h"
#include "SimulatorFixture.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr double Scale = 8.0;
const int ScanWait = 120000;
const int LongWait = 60000;

bool isProbe(const SimRequestRecord &r)
{
    return r.request.kind == SimRequestKind::Poll;
}

// Probes per address in the log.
QHash<QString, int> probeCounts(const SimulatorFixture &sim)
{
    QHash<QString, int> counts;
    for (const SimRequestRecord &r : sim.requestsMatching(isProbe))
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

} // namespace

class tst_SerialProcessorScan : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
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

void tst_SerialProcessorScan::initTestCase()
{
    QVERIFY(workDir.isValid());
    previousDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(workDir.path()));
}

void tst_SerialProcessorScan::cleanupTestCase()
{
    QDir::setCurrent(previousDir);
}

void tst_SerialProcessorScan::writeTuning(int discoveryIntervalMs)
{
    QFile f(workDir.filePath("settings.ini"));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QString("[SerialSettings]\nDISCOVERY_INTERVAL=%1\n").arg(discoveryIntervalMs).toLatin1());
}

void tst_SerialProcessorScan::cleanBusGetsOneProbePerAddress()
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

void tst_SerialProcessorScan::garbledWindowIsProbedAgain()
{
    // 06 answers its probe with a frame, too late for its own window: the
    // frame lands in the window of the empty 07, which is probed again,
    // once, since the second window stays quiet.
    writeTuning(0);
    SimulatorFixture sim;
    EngineHarness h(QString(), Scale);
    QVERIFY(h.startOn(sim, R"({"devices": [{"address": "06", "probeAnswer": "frame", "probeLatencyMs": 45}]})",
                      ScanWait));
    const QHash<QString, int> counts = probeCounts(sim);
    QCOMPARE(counts.value("07"), 2);
    QCOMPARE(counts.value("06"), 1);
    QCOMPARE(counts.value("08"), 1);
    QVERIFY(h.settledScans.value(0).isEmpty());
}

void tst_SerialProcessorScan::seenBeforeAreProbedAgainAfterTheSweep()
{
    // 06 answers late and was seen here before: the probes after the sweep
    // wait long enough for it. 31 was seen before too and is gone: three
    // more probes, then the scan ends without it.
    writeTuning(0);
    SimulatorFixture sim;
    EngineHarness h(QString(), Scale);
    h.engine().setRememberedDevices({"06", "31"});
    QVERIFY(h.startOn(sim, R"({"devices": [{"address": "06", "probeAnswer": "frame", "probeLatencyMs": 45}]})",
                      ScanWait));
    QCOMPARE(h.settledScans.value(0), QStringList{"06"});
    const QHash<QString, int> counts = probeCounts(sim);
    QCOMPARE(counts.value("06"), 2);
    QCOMPARE(counts.value("31"), 1 + 3);
    // The last probes of the scan are those after the sweep.
    const QList<SimRequestRecord> probes = sim.requestsMatching(isProbe);
    QCOMPARE(probes.at(probes.size() - 4).request.address, QString("06"));
    QCOMPARE(probes.last().request.address, QString("31"));
}

void tst_SerialProcessorScan::findShowsOnlyOnceItAnswersAPoll()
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

void tst_SerialProcessorScan::latePxuUnderARowIsFound()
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

QTEST_GUILESS_MAIN(tst_SerialProcessorScan)
#include "tst_SerialProcessorScan.moc"
