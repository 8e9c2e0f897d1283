// The engine on a bad line: late answers, lost probes and damaged frames
// that pass the 8-bit check, against the simulated bus over a pty.

#include "ChangeCommand.h"
#include "EngineHarness.h"
#include "EngineTestTime.h"
#include "ExchangeRecordQueue.h"
#include "ExecuteCommand.h"
#include "ExpectedPxuRows.h"
#include "FrameCodec.h"
#include "PxuDecoding.h"
#include "RequestCommand.h"
#include "RowConfirmation.h"
#include "SerialProcessor.h"
#include "SimulatorFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

const int ScanWait = EngineTestTime::ScanWaitMs;
const int LongWait = EngineTestTime::LongWaitMs;

// Records every command reply in the test's thread, by the kind it asked for.
class ReplyLog : public QObject
{
    Q_OBJECT
public:
    void firmware(QByteArray reply) { firmwareReplies << reply; }
    void settings(QByteArray reply) { settingsReplies << reply; }
    void endOfWrite(QByteArray reply) { endOfWriteReplies << reply; }
    int total() const { return firmwareReplies.size() + settingsReplies.size() + endOfWriteReplies.size(); }

    QList<QByteArray> firmwareReplies;
    QList<QByteArray> settingsReplies;
    QList<QByteArray> endOfWriteReplies;
};

// The settings write of the panel and the import: name, flags, delay, mute,
// OBX count, then the end of the write, whose acknowledgement says whether
// the PXU took it.
void queueSettingsWrite(SerialProcessor &engine, const QString &id, const QByteArray &name, ReplyLog *log)
{
    engine.addExternalCommand(new ChangeCommand(id, 2, name.toHex()));
    engine.addExternalCommand(new ChangeCommand(id, 20, "13"));
    engine.addExternalCommand(new ChangeCommand(id, 23, "0a00"));
    engine.addExternalCommand(new ChangeCommand(id, 22, "00"));
    engine.addExternalCommand(new ChangeCommand(id, 3, "0400"));
    engine.addExternalCommand(new ExecuteCommand(id, 6, QByteArray(), log, &ReplyLog::endOfWrite));
}

// What the export asks of each PXU.
void queueExportReads(SerialProcessor &engine, const QString &id, ReplyLog *log)
{
    engine.addExternalCommand(new RequestCommand(id, 1, QByteArray(), log, &ReplyLog::firmware));
    engine.addExternalCommand(new ExecuteCommand(id, 4, QByteArray(), log, &ReplyLog::settings));
}

// An observer reply is either empty (given up) or the reply its own request
// asks for, from the PXU it asked.
QString wrongReply(const ReplyLog &log, const QString &id)
{
    for (const QByteArray &r : log.firmwareReplies) {
        if (!r.isEmpty() && (r.left(2) != id.toLatin1() || r.mid(2, 4) != "7201" || !decodeTextReply(r).valid))
            return "firmware request got " + QString::fromLatin1(r.toHex());
    }
    for (const QByteArray &r : log.settingsReplies) {
        if (!r.isEmpty() && (r.left(2) != id.toLatin1() || !decodeSettingsReply(r).valid))
            return "settings request got " + QString::fromLatin1(r.toHex());
    }
    for (const QByteArray &r : log.endOfWriteReplies) {
        if (!r.isEmpty() && (r.left(2) != id.toLatin1() || !decodeCommandReply(r).valid))
            return "end of write got " + QString::fromLatin1(r.toHex());
    }
    return QString();
}

// Replies the bus damaged whose frame still passes the check, with a reply
// text other than the one the device built.
int damagedFramesPassingCheck(const SimulatorFixture &sim)
{
    int n = 0;
    for (const SimReplyRecord &r : sim.bus().replies()) {
        if (r.outcome == SimReplyRecord::Dropped || r.sent == r.intended)
            continue;
        QByteArray chunk = r.sent;
        QByteArray buffer;
        if (!FrameCodec::processReceivedData(chunk, buffer) || !FrameCodec::responseValidation(buffer))
            continue;
        QByteArray intendedChunk = r.intended;
        QByteArray intended;
        FrameCodec::processReceivedData(intendedChunk, intended);
        FrameCodec::responseValidation(intended);
        if (buffer != intended)
            ++n;
    }
    return n;
}

// The bus sent at least one reply that the wire damaged.
bool damageSent(SimulatorFixture &sim)
{
    for (const SimReplyRecord &r : sim.bus().replies()) {
        if (r.outcome != SimReplyRecord::Dropped && r.sent != r.intended)
            return true;
    }
    return false;
}

} // namespace

class tst_SerialProcessorBadLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void writesAndReadsCompleteWhenLate_data();
    void writesAndReadsCompleteWhenLate();
    void observersOnlyGetTheirOwnReply_data();
    void observersOnlyGetTheirOwnReply();
    void lostProbeJoinsLater_data();
    void lostProbeJoinsLater();
    void firstCycleRowsHaveTimestamps();
    void damagedFramesNeverMakeWrongRows();
    void noisyReadingsAreConfirmedOnADamagedLine();
    void recordsTellAReadingFromAStateChange();
    void lossyLineDisconnectsOnlyAfterMissedPolls();

private:
    void writeTuning(int discoveryIntervalMs);
    bool startPolling(SimulatorFixture &sim, EngineHarness &h, const QByteArray &json);
    bool startLateLine();
    bool setLatency(int fixedMs, int randomMs);

    // One bus and engine for every row of the two latency tests: 01 takes
    // settings writes, 02 refuses them with code 1.
    std::unique_ptr<SimulatorFixture> lateBus;
    std::unique_ptr<EngineHarness> lateEngine;

    QTemporaryDir workDir;
    QString previousDir;
};

void tst_SerialProcessorBadLine::initTestCase()
{
    QVERIFY(workDir.isValid());
    previousDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(workDir.path()));
}

void tst_SerialProcessorBadLine::cleanupTestCase()
{
    lateEngine.reset();
    lateBus.reset();
    QFile::remove(workDir.filePath("settings.ini"));
    QDir::setCurrent(previousDir);
}

// The engine reads its tuning file from the working directory at construction.
void tst_SerialProcessorBadLine::writeTuning(int discoveryIntervalMs)
{
    QFile f(workDir.filePath("settings.ini"));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QString("[SerialSettings]\nDISCOVERY_INTERVAL=%1\n").arg(discoveryIntervalMs).toLatin1());
}

bool tst_SerialProcessorBadLine::startPolling(SimulatorFixture &sim, EngineHarness &h, const QByteArray &json)
{
    return h.startOn(sim, QString::fromUtf8(json), ScanWait)
           && SimulatorFixture::waitUntil([&] { return !h.rows.isEmpty(); }, LongWait);
}

bool tst_SerialProcessorBadLine::startLateLine()
{
    if (lateEngine)
        return true;
    writeTuning(2000); // background probes meet the late answers too
    lateBus = std::make_unique<SimulatorFixture>();
    lateEngine = std::make_unique<EngineHarness>(QString(), EngineTestTime::scale(4.0));
    return startPolling(*lateBus, *lateEngine,
                        R"({"devices": [{"address": "01"}, {"address": "02", "writeAckCode": 1}]})");
}

bool tst_SerialProcessorBadLine::setLatency(int fixedMs, int randomMs)
{
    for (const QString id : {"01", "02"}) {
        SimDeviceConfig latency;
        latency.address = id;
        latency.latencyMs = fixedMs;
        latency.latencyRandomMs = randomMs;
        if (!lateBus->bus().applyPatch(latency))
            return false;
    }
    return true;
}

void tst_SerialProcessorBadLine::writesAndReadsCompleteWhenLate_data()
{
    // Real milliseconds of device latency, fixed and random. At this scale a
    // command waits about 38 ms (an ACK or the end of a write) to 54 ms (a
    // firmware text) per send and gives up after three sends, about 112 ms
    // at the least, so every latency here lets the answer to the first send
    // arrive before the engine gives up, with room for a loaded machine.
    QTest::addColumn<int>("fixedMs");
    QTest::addColumn<int>("randomMs");
    QTest::newRow("prompt") << 0 << 0;
    QTest::newRow("some tens of ms") << 15 << 0;
    QTest::newRow("beyond one time-out") << 45 << 0;
    QTest::newRow("towards giving up") << 55 << 0;
    QTest::newRow("random up to towards giving up") << 0 << 55;
}

void tst_SerialProcessorBadLine::writesAndReadsCompleteWhenLate()
{
    QFETCH(int, fixedMs);
    QFETCH(int, randomMs);
    QVERIFY(startLateLine());
    SimulatorFixture &sim = *lateBus;
    EngineHarness &h = *lateEngine;
    QVERIFY(setLatency(fixedMs, randomMs));

    ReplyLog written, refused;
    const QByteArray name = "Written " + QByteArray::number(fixedMs + randomMs);
    queueSettingsWrite(h.engine(), "01", name, &written);
    queueSettingsWrite(h.engine(), "02", "Refused", &refused);
    queueExportReads(h.engine(), "01", &written);
    queueExportReads(h.engine(), "02", &refused);
    QTRY_VERIFY_WITH_TIMEOUT(written.total() == 3 && refused.total() == 3, LongWait);

    for (const ReplyLog *log : {&written, &refused}) {
        const QString id = log == &written ? "01" : "02";
        const QString wrong = wrongReply(*log, id);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QVERIFY2(!log->endOfWriteReplies.first().isEmpty(), "end of write given up");
        QVERIFY2(!log->firmwareReplies.first().isEmpty(), "export: firmware given up");
        QVERIFY2(!log->settingsReplies.first().isEmpty(), "export: settings given up");
        QCOMPARE(decodeTextReply(log->firmwareReplies.first()).text, QString("PXU-FW 3.12.4"));
    }
    QCOMPARE(decodeCommandReply(written.endOfWriteReplies.first()).code, 0);
    QCOMPARE(decodeCommandReply(refused.endOfWriteReplies.first()).code, 1);
    // The export reads what was written.
    QCOMPARE(QByteArray(decodeSettingsReply(written.settingsReplies.first()).settings.name), name);
    QCOMPARE(sim.device("02").settings.name, QByteArray("Refused"));
    QCOMPARE(h.engine().deviceList(), (QStringList{"01", "02"}));
}

void tst_SerialProcessorBadLine::observersOnlyGetTheirOwnReply_data()
{
    // At this scale poll requests wait 375 ms and commands 38 to 54 ms per
    // send; these latencies reach beyond both, so answers arrive while later
    // requests, background probes among them, are outstanding.
    QTest::addColumn<int>("fixedMs");
    QTest::addColumn<int>("randomMs");
    QTest::newRow("just beyond a command") << 50 << 0;
    QTest::newRow("beyond giving up a command") << 160 << 0;
    QTest::newRow("beyond a poll request") << 420 << 0;
    QTest::newRow("random up to beyond a poll request") << 0 << 500;
}

void tst_SerialProcessorBadLine::observersOnlyGetTheirOwnReply()
{
    QFETCH(int, fixedMs);
    QFETCH(int, randomMs);
    QVERIFY(startLateLine());
    EngineHarness &h = *lateEngine;
    QVERIFY(setLatency(fixedMs, randomMs));
    h.clearRecords();

    ReplyLog one, two;
    queueExportReads(h.engine(), "01", &one);
    queueSettingsWrite(h.engine(), "02", "Late", &two);
    queueExportReads(h.engine(), "02", &two);
    queueSettingsWrite(h.engine(), "01", "Late", &one);
    QTRY_VERIFY_WITH_TIMEOUT(one.total() == 3 && two.total() == 3, 4 * LongWait);
    // Answers still on their way meet the poll requests that follow.
    lateBus->clearLog();
    QVERIFY(lateBus->waitForRequestCount(
        [](const SimRequestRecord &r) { return r.request.is(SimRequestKind::Execute, 3); }, 4, 4 * LongWait));

    QString wrong = wrongReply(one, "01");
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    wrong = wrongReply(two, "02");
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    for (const QByteArray &r : one.endOfWriteReplies) {
        if (!r.isEmpty())
            QCOMPARE(decodeCommandReply(r).code, 0);
    }
    for (const QByteArray &r : two.endOfWriteReplies) {
        if (!r.isEmpty())
            QCOMPARE(decodeCommandReply(r).code, 1);
    }
    // No late ACK passed for a background probe's answer.
    QCOMPARE(h.engine().deviceList(), (QStringList{"01", "02"}));
    for (const auto &r : h.rows)
        QVERIFY2(r.hexId == "01" || r.hexId == "02", qPrintable(r.hexId));
}

void tst_SerialProcessorBadLine::lostProbeJoinsLater_data()
{
    QTest::addColumn<int>("discoveryIntervalMs");
    QTest::newRow("background discovery on") << 300;
    QTest::newRow("background discovery off") << 0;
}

void tst_SerialProcessorBadLine::lostProbeJoinsLater()
{
    QFETCH(int, discoveryIntervalMs);
    writeTuning(discoveryIntervalMs);
    SimulatorFixture sim;
    EngineHarness h(QString(), EngineTestTime::scale(10.0));
    QCOMPARE(h.engine().discoveryIntervalSetting(), discoveryIntervalMs);
    // The scan's probe of 05 goes unanswered, as when it is lost on the wire.
    QVERIFY(startPolling(sim, h, R"({"devices": [{"address": "01"}, {"address": "05", "unanswered": ["p"]},
                                                 {"address": "09"}]})"));
    QCOMPARE(h.engine().deviceList(), (QStringList{"01", "09"}));
    QVERIFY(sim.bus().setUnanswered("05", SimRequestKind::Poll, 0, false));

    if (discoveryIntervalMs == 0) {
        sim.clearLog();
        QVERIFY(sim.waitForRequestCount(
            [](const SimRequestRecord &r) { return r.request.is(SimRequestKind::Execute, 3); }, 40, LongWait));
        QVERIFY(sim.requestsMatching(SimulatorFixture::isProbe).isEmpty());
        QCOMPARE(h.engine().deviceList(), (QStringList{"01", "09"}));
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!h.rowsOf("05").isEmpty(), LongWait);
    QCOMPARE(h.engine().deviceList(), (QStringList{"01", "05", "09"}));
    QCOMPARE(h.rowsOf("05").last().at(2).at(0), QString("Quiescent"));
    // Probes go only to addresses off the list, one at a time between cycles.
    sim.clearLog();
    QVERIFY(sim.waitForRequestCount(SimulatorFixture::isProbe, 3, LongWait));
    for (const SimRequestRecord &r : sim.requestsMatching(SimulatorFixture::isProbe))
        QVERIFY2(!QStringList({"01", "05", "09"}).contains(r.request.address), qPrintable(r.request.address));
}

void tst_SerialProcessorBadLine::firstCycleRowsHaveTimestamps()
{
    writeTuning(0);
    SimulatorFixture sim;
    EngineHarness h(QString(), EngineTestTime::scale(10.0));
    QVERIFY(startPolling(sim, h, R"({"devices": [{"address": "01"}, {"address": "02"}, {"address": "03"}]})"));
    // The first rows after the scan come from the part cycle that starts
    // with the second PXU.
    QTRY_VERIFY_WITH_TIMEOUT(h.rows.size() >= 6, LongWait);
    const QDateTime now = QDateTime::currentDateTime();
    for (const auto &r : h.rows) {
        const QStringList stamp = r.dataList.at(10);
        const QDateTime at = QDateTime::fromString(stamp.at(1), "yyyy-MM-dd: hh:mm:ss:zzz");
        QVERIFY2(at.isValid(), qPrintable(r.hexId + ": '" + stamp.join("', '") + "'"));
        QVERIFY(qAbs(at.secsTo(now)) < 600);
        QCOMPARE(stamp.at(0), at.toString("yyyy-MM-dd: hh:mm:ss"));
    }
}

void tst_SerialProcessorBadLine::damagedFramesNeverMakeWrongRows()
{
    writeTuning(0);
    // Most requests on this line time out, so several lines run at once to
    // gather enough damaged frames that pass the check.
    constexpr int Lines = 10;
    const QStringList ids{"01", "02", "03", "04"};
    std::vector<std::unique_ptr<SimulatorFixture>> buses;
    std::vector<std::unique_ptr<EngineHarness>> engines;
    for (int line = 0; line < Lines; ++line) {
        buses.push_back(std::make_unique<SimulatorFixture>());
        engines.push_back(std::make_unique<EngineHarness>(QString(), EngineTestTime::scale(50.0)));
        // Fixed readings and names, so every field of a row is known; 04
        // has no general fault output, so its rows say "Check Settings".
        const QByteArray json = R"({"seed": )" + QByteArray::number(11 + line) + R"(, "animate": false, "devices": [
            {"address": "01", "name": "Hall North", "readings": {"primaryVoltage": 23528, "primaryCurrent": 412}},
            {"address": "02", "name": "Platform 2", "readings": {"secondaryVoltage": 11000, "secondaryCurrent": 95}},
            {"address": "03", "name": "Stairs", "earth": {"leakage": 1}},
            {"address": "04", "name": "Car park", "flags": 18, "loop": {"obx": 6}}]})";
        QVERIFY(buses.back()->startJson(json));
        engines.back()->engine().setComPort(buses.back()->slavePath());
        engines.back()->start();
    }
    // Each line's seed also sets its OBXs' currents.
    std::vector<QMap<QString, SimDeviceSnapshot>> devices(Lines);
    for (int line = 0; line < Lines; ++line) {
        for (const QString &id : ids)
            devices[line].insert(id, buses[line]->device(id));
    }

    SimBusFaults faults;
    // Damaged frames do get through the 8-bit check at this rate; at higher
    // rates some damage leaves every field plausible (bench_bad_line counts
    // those), which no check of a single frame can see.
    faults.corruptionRate = 0.01;
    faults.dropRate = 0.05;
    faults.noiseRate = 0.1;
    for (int line = 0; line < Lines; ++line) {
        SimulatorFixture &sim = *buses[line];
        EngineHarness &h = *engines[line];
        QVERIFY(SimulatorFixture::waitUntil([&] { return h.initializationChanges.size() >= 2; }, ScanWait));
        // 04's settings have been read before its rows count.
        QVERIFY(sim.waitForRequestCount(
            [](const SimRequestRecord &r) {
                return r.request.address == "04" && r.request.is(SimRequestKind::Execute, 3);
            },
            2, LongWait));
        QCoreApplication::processEvents();
        sim.clearLog();
        h.clearRecords();
        sim.bus().setBusFaults(faults);
    }
    auto passing = [&] {
        int n = 0;
        for (const auto &sim : buses)
            n += damagedFramesPassingCheck(*sim);
        return n;
    };
    QTRY_VERIFY_WITH_TIMEOUT(passing() >= 1, 8 * LongWait);
    const int passed = passing();
    // Clean lines again; two more status polls of every PXU on each line
    // bring in the rows of the frames that got through.
    for (const auto &sim : buses) {
        sim->bus().setBusFaults(SimBusFaults());
        sim->clearLog();
    }
    for (const auto &sim : buses) {
        for (const QString &id : ids) {
            QVERIFY(sim->waitForRequestCount(
                [&id](const SimRequestRecord &r) {
                    return r.request.address == id && r.request.is(SimRequestKind::Execute, 3);
                },
                2, LongWait));
        }
    }
    QCoreApplication::processEvents();

    int checked = 0;
    for (int line = 0; line < Lines; ++line) {
        for (const auto &r : engines[line]->rows) {
            QVERIFY2(ids.contains(r.hexId), qPrintable(r.hexId));
            QCOMPARE(r.dataList.size(), 11);
            QVERIFY(!r.dataList.at(10).at(0).isEmpty());
            if (r.dataList.at(1).at(0) == "Disconnected")
                continue;
            const SimDeviceSnapshot &d = devices[line][r.hexId];
            const QList<QStringList> expected =
                expectedPxuRows(d, QString::fromLatin1(d.settings.name), r.hexId == "04");
            // A row marked unconfirmed may be wrong; it says so on screen.
            // A confirmed reading may be off by its tolerance, no more.
            for (int row = 0; row < 10; ++row)
                QVERIFY2(!r.confirmed(row) || RowConfirmation::agree(row, r.dataList.at(row), expected.at(row)),
                         qPrintable(QString("%1 row %2: %3 instead of %4")
                                        .arg(r.hexId)
                                        .arg(row)
                                        .arg(r.dataList.at(row).join('|'), expected.at(row).join('|'))));
            ++checked;
        }
    }
    qInfo("%d rows compared, %d damaged frames passed the check", checked, passed);
    QVERIFY(checked > 50);
}

void tst_SerialProcessorBadLine::noisyReadingsAreConfirmedOnADamagedLine()
{
    // Readings carry measurement noise (the scenario animates them), so no
    // reply repeats the one before exactly; the states hold still.
    writeTuning(0);
    SimulatorFixture sim;
    EngineHarness h(QString(), EngineTestTime::scale(50.0));
    QVERIFY(startPolling(sim, h, R"({"seed": 3, "devices": [{"address": "01", "loop": {"obx": 4}}]})"));
    // Damage all along, so the engine never takes the line for clean.
    SimBusFaults faults;
    faults.corruptionRate = 0.003;
    sim.bus().setBusFaults(faults);
    QTRY_VERIFY_WITH_TIMEOUT(damageSent(sim), LongWait);
    h.clearRecords();

    // Six confirmed rows in a row whose readings differ: noise within the
    // tolerance counts as agreement.
    int seen = 0;
    int run = 0;
    QSet<QString> volts;
    const auto settled = [&] {
        for (; seen < h.rows.size(); ++seen) {
            const EngineHarness::Rows &r = h.rows.at(seen);
            const bool confirmed = r.unconfirmedRows == 0 && r.dataList.value(1).value(0) != "Disconnected";
            run = confirmed ? run + 1 : 0;
            if (!confirmed)
                volts.clear();
            else
                volts.insert(r.dataList.value(4).value(2));
            if (run >= 6 && volts.size() > 1)
                return true;
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(settled(), LongWait);
}

void tst_SerialProcessorBadLine::recordsTellAReadingFromAStateChange()
{
    // What the Bus monitor's "Problems only" goes by: a status reply whose
    // reading jumped is unconfirmed, but no change of state; one whose
    // mode changed is.
    writeTuning(0);
    SimulatorFixture sim;
    EngineHarness h(QString(), EngineTestTime::scale(50.0));
    ExchangeRecordQueue &queue = h.engine().exchangeRecords();
    queue.attachReader();
    QVERIFY(startPolling(sim, h, R"({"seed": 4, "animate": false, "devices": [{"address": "01"}]})"));
    SimBusFaults faults;
    faults.corruptionRate = 0.003;
    sim.bus().setBusFaults(faults);
    QTRY_VERIFY_WITH_TIMEOUT(damageSent(sim), LongWait);

    // The first status reply taken unconfirmed after a change on the device.
    const auto firstUnconfirmedStatus = [&](ExchangeRecord *found) {
        return SimulatorFixture::waitUntil(
            [&] {
                for (const ExchangeRecord &r : queue.takeAll()) {
                    if (r.purpose == ExchangeRecord::Purpose::PollStatus && r.answered() && r.unconfirmed) {
                        *found = r;
                        return true;
                    }
                }
                return false;
            },
            LongWait);
    };
    SimDeviceConfig jump;
    jump.address = "01";
    jump.primaryVoltage = int(sim.device("01").primaryVoltage) + 1000;
    queue.takeAll();
    QVERIFY(sim.bus().applyPatch(jump));
    ExchangeRecord reading;
    QVERIFY(firstUnconfirmedStatus(&reading));
    QVERIFY(!reading.unconfirmedState);

    queue.takeAll();
    QVERIFY(sim.bus().setState("01", ServiceMode));
    ExchangeRecord state;
    QVERIFY(firstUnconfirmedStatus(&state));
    QVERIFY(state.unconfirmedState);
    queue.detachReader();
}

void tst_SerialProcessorBadLine::lossyLineDisconnectsOnlyAfterMissedPolls()
{
    // A third of the answers lost: a poll misses only when its status
    // request goes unanswered, and three such polls in a row are rare.
    // Counting every failed step as a miss made them common.
    writeTuning(0);
    SimulatorFixture sim;
    EngineHarness h(QString(), EngineTestTime::scale(50.0));
    QVERIFY(startPolling(sim, h, R"({"seed": 5, "devices": [{"address": "01"}, {"address": "02"}]})"));
    h.clearRecords();
    sim.clearLog();
    sim.bus().setDropRate(0.3);
    QTRY_VERIFY_WITH_TIMEOUT(h.rows.size() >= 100, 8 * LongWait);
    sim.bus().setDropRate(0.0);

    int disconnected = 0;
    for (const auto &r : h.rows)
        disconnected += r.dataList.at(1).at(0) == "Disconnected" ? 1 : 0;
    qInfo("%d of %d rows disconnected", disconnected, int(h.rows.size()));
    QVERIFY2(disconnected * 20 < h.rows.size(), qPrintable(QString::number(disconnected)));
}

QTEST_GUILESS_MAIN(tst_SerialProcessorBadLine)
#include "tst_SerialProcessorBadLine.moc"
