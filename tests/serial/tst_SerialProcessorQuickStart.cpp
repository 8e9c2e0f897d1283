// A quick start: the PXUs seen before are polled at once, marked, while the
// scan runs between their poll chains; the scan's result then holds. Against
// the simulated bus over a pty.

#include "EngineHarness.h"
#include "EngineTestTime.h"
#include "PxuDataRows.h"
#include "SerialProcessor.h"
#include "SimulatorFixture.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr double Scale = 8.0;
const int ScanWait = EngineTestTime::ScanWaitMs;
const int LongWait = EngineTestTime::LongWaitMs;

// One row as it arrived: whose, whether marked as a PXU not yet confirmed,
// and whether the scan had ended by then.
struct Arrival
{
    QString hexId;
    bool pxuUnconfirmed = false;
    bool scanOver = false;
};

} // namespace

class tst_SerialProcessorQuickStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void seenBeforePxusArePolledWhileTheScanRuns();
    void quickStartWaitsForAStartThatScans();

private:
    QTemporaryDir workDir;
    QString previousDir;
};

void tst_SerialProcessorQuickStart::initTestCase()
{
    QVERIFY(workDir.isValid());
    previousDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(workDir.path()));
    // Background discovery off: only the scan may add or confirm a PXU.
    QFile f(workDir.filePath("settings.ini"));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[SerialSettings]\nDISCOVERY_INTERVAL=0\n");
}

void tst_SerialProcessorQuickStart::cleanupTestCase()
{
    QDir::setCurrent(previousDir);
}

void tst_SerialProcessorQuickStart::seenBeforePxusArePolledWhileTheScanRuns()
{
    // Seen before: 02 and 05 (on the bus), 09 (gone), 06 (answers polls but
    // never its probe). 0A is new. 09 and 06 leave at the scan's end
    // without a disconnection; 0A joins.
    // Declared before the harness: the recorders connect to it and go with it.
    QList<Arrival> arrivals;
    QHash<QString, int> masks;
    SimulatorFixture sim;
    EngineHarness h(QString(), Scale);
    connect(&h.engine(), &SerialProcessor::unconfirmedRowsUpdated, &h,
            [&](QString hexId, int mask) { masks.insert(hexId, mask); });
    connect(&h.engine(), &SerialProcessor::generalInformationUpdated, &h, [&](QString hexId) {
        const bool marked = (masks.value(hexId) & (1 << PxuDataRows::DeviceIdRow)) != 0;
        arrivals.append({hexId, marked, h.initializationChanges.contains(false)});
    });
    QSignalSpy listChanges(&h.engine(), &SerialProcessor::deviceListChanged);
    h.engine().setQuickStartDevices({"02", "05", "06", "09"});
    QVERIFY(h.startOn(sim,
                      R"({"devices": [{"address": "02"}, {"address": "05"}, {"address": "0A"},
                                      {"address": "06", "unanswered": ["p"]}]})",
                      ScanWait));
    QCOMPARE(h.initializationChanges, (QList<bool>{true, false}));

    // Rows of the PXUs seen before came while the scan still ran, marked
    // until their probe answered; none of the silent 09. The newcomer is
    // polled once its probe has found it, never marked.
    QSet<QString> duringScan;
    for (const Arrival &a : arrivals) {
        if (a.scanOver)
            break;
        duringScan.insert(a.hexId);
        if (a.hexId == "06")
            QVERIFY(a.pxuUnconfirmed);
        if (a.hexId == "0A")
            QVERIFY(!a.pxuUnconfirmed);
    }
    QVERIFY2(duringScan.contains("06") && (duringScan.contains("02") || duringScan.contains("05")),
             qPrintable(QStringList(duringScan.values()).join(',')));
    QVERIFY(!duringScan.contains("09"));

    // The scan's result holds.
    QCOMPARE(h.engine().deviceList(), (QStringList{"02", "05", "0A"}));
    QVERIFY(!listChanges.isEmpty());
    QCOMPARE(listChanges.last().at(0).toStringList(), (QStringList{"02", "05", "0A"}));
    QCOMPARE(h.progress.last(), qMakePair(254, 3));
    // Polls and probes shared the bus: status requests went out between the
    // first probe and the last.
    const QList<SimRequestRecord> log = sim.requestsMatching([](const SimRequestRecord &) { return true; });
    int firstProbe = -1, lastProbe = -1, statusBetween = 0;
    for (int i = 0; i < log.size(); ++i) {
        if (SimulatorFixture::isProbe(log.at(i))) {
            lastProbe = i;
            if (firstProbe < 0)
                firstProbe = i;
        }
    }
    for (int i = firstProbe; i < lastProbe; ++i)
        statusBetween += log.at(i).request.kind == SimRequestKind::Execute && log.at(i).request.number == 3;
    QVERIFY2(statusBetween >= 3, qPrintable(QString::number(statusBetween)));
    // Each PXU seen before was asked for its status before the first probe.
    QSet<QString> polledFirst;
    for (int i = 0; i < firstProbe; ++i) {
        const SimRequest &r = log.at(i).request;
        if (r.kind == SimRequestKind::Execute && r.number == 3)
            polledFirst.insert(r.address);
    }
    QCOMPARE(polledFirst, (QSet<QString>{"02", "05", "06", "09"}));

    // After the scan: confirmed rows without the mark, the newcomer polled,
    // and the PXUs that left neither polled nor ever disconnected.
    QTRY_VERIFY_WITH_TIMEOUT(
        std::any_of(arrivals.cbegin(), arrivals.cend(), [](const Arrival &a) { return a.scanOver && a.hexId == "0A"; }),
        LongWait);
    const int rowsOf02 = h.rowsOf("02").size();
    QTRY_VERIFY_WITH_TIMEOUT(h.rowsOf("02").size() >= rowsOf02 + 2, LongWait);
    for (const Arrival &a : arrivals) {
        if (!a.scanOver)
            continue;
        QVERIFY2(a.hexId != "06" && a.hexId != "09", qPrintable(a.hexId));
        QVERIFY2(!a.pxuUnconfirmed, qPrintable(a.hexId));
    }
    QVERIFY(h.disconnections.isEmpty());
    QVERIFY(h.rowsOf("09").isEmpty());
    // A state is announced only for PXUs the scan confirmed.
    for (const auto &state : qAsConst(h.states))
        QVERIFY2(state.first != "06", qPrintable(state.first));
    QVERIFY(std::any_of(h.states.cbegin(), h.states.cend(), [](const auto &s) { return s.first == "02"; }));
}

void tst_SerialProcessorQuickStart::quickStartWaitsForAStartThatScans()
{
    // A restart without a reload polls the list it has at once: a quick
    // start given then has no scan to run alongside and is used up unseen.
    SimulatorFixture sim;
    EngineHarness h(QString(), Scale);
    QVERIFY(h.startOn(sim, "03,04", ScanWait));
    QVERIFY(h.stop());
    h.clearRecords();
    sim.clearLog();
    h.engine().setQuickStartDevices({"03", "07"});
    h.start();
    QTRY_VERIFY_WITH_TIMEOUT(h.rowsOf("03").size() >= 2 && h.rowsOf("04").size() >= 2, LongWait);
    QVERIFY(h.initializationChanges.isEmpty());
    QCOMPARE(h.engine().deviceList(), (QStringList{"03", "04"}));
    QVERIFY(sim.requestsMatching(SimulatorFixture::isProbe).isEmpty());
    for (const auto &r : qAsConst(h.rows))
        QCOMPARE(r.unconfirmedRows, 0);
}

QTEST_GUILESS_MAIN(tst_SerialProcessorQuickStart)
#include "tst_SerialProcessorQuickStart.moc"
