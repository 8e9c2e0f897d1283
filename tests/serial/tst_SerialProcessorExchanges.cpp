// The exchange records the engine publishes: the bytes of each one against
// what the simulated bus received and sent, and the outcome against the
// faults the bus injected.

#include "ChangeCommand.h"
#include "EngineHarness.h"
#include "EngineTestTime.h"
#include "ExchangeRecord.h"
#include "ExecuteCommand.h"
#include "FrameCodec.h"
#include "PxuDataRows.h"
#include "PxuProtocol.h"
#include "SerialProcessor.h"
#include "SimDeviceConfig.h"
#include "SimulatorFixture.h"

#include <QtTest>

#include <functional>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

const int ScanWait = EngineTestTime::ScanWaitMs;
const int LongWait = EngineTestTime::LongWaitMs;

using Outcome = ExchangeRecord::Outcome;

// Takes what the engine published, in the test's thread.
class RecordReader
{
public:
    explicit RecordReader(ExchangeRecordQueue &queue)
        : queue(queue)
    {
        queue.attachReader();
    }
    ~RecordReader() { queue.detachReader(); }

    QVector<ExchangeRecord> &drain()
    {
        records += queue.takeAll();
        return records;
    }
    int countOf(const std::function<bool(const ExchangeRecord &)> &predicate)
    {
        const QVector<ExchangeRecord> &all = drain();
        return int(std::count_if(all.cbegin(), all.cend(), predicate));
    }

    ExchangeRecordQueue &queue;
    QVector<ExchangeRecord> records;
};

QByteArray sentFor(const QList<SimReplyRecord> &replies, quint64 requestSequence)
{
    QByteArray bytes;
    for (const SimReplyRecord &reply : replies) {
        if (reply.requestSequence == requestSequence)
            bytes += reply.sent;
    }
    return bytes;
}

const SimReplyRecord *replyFor(const QList<SimReplyRecord> &replies, quint64 requestSequence)
{
    for (const SimReplyRecord &reply : replies) {
        if (reply.requestSequence == requestSequence)
            return &reply;
    }
    return nullptr;
}

// A damaged answer that still passes the frame check and fits may be taken;
// every other damaged one must not be.
bool passesCheck(QByteArray bytes)
{
    QByteArray gathered;
    return FrameCodec::processReceivedData(bytes, gathered) && FrameCodec::responseValidation(gathered);
}

} // namespace

class tst_SerialProcessorExchanges : public QObject
{
    Q_OBJECT

private slots:
    void recordsMatchTheWire_data();
    void recordsMatchTheWire();
    void refusalAndLatency();
    void broadcastExpectsNoReply();
    void pacedRepliesAreTakenWhole_data();
    void pacedRepliesAreTakenWhole();
    void recordsOnlyWhileSomebodyReads();
    void answerLeftInThePortIsNotTaken();
};

void tst_SerialProcessorExchanges::recordsMatchTheWire_data()
{
    QTest::addColumn<double>("dropRate");
    QTest::addColumn<double>("corruptionRate");
    QTest::newRow("clean line") << 0.0 << 0.0;
    QTest::newRow("drops") << 0.15 << 0.0;
    QTest::newRow("corruption") << 0.0 << 0.01;
}

void tst_SerialProcessorExchanges::recordsMatchTheWire()
{
    QFETCH(double, dropRate);
    QFETCH(double, corruptionRate);

    SimulatorFixture sim;
    QVERIFY2(sim.start("01,02,03"), qPrintable(sim.errorString()));
    sim.bus().setDropRate(dropRate);
    sim.bus().setCorruptionRate(corruptionRate);
    EngineHarness h(sim.slavePath(), 8.0);
    RecordReader reader(h.engine().exchangeRecords());
    h.start();
    QVERIFY(SimulatorFixture::waitUntil([&] { return h.initializationChanges.size() >= 2; }, ScanWait));
    QVERIFY(SimulatorFixture::waitUntil([&] { return reader.drain().size() >= 254 + 300; }, LongWait));
    QVERIFY(h.stop());
    reader.drain();

    const QList<SimRequestRecord> requests = sim.bus().requests();
    const QList<SimReplyRecord> replies = sim.bus().replies();
    const QVector<ExchangeRecord> &records = reader.records;
    // The last request may still have been on its way when the engine stopped.
    QVERIFY2(qAbs(records.size() - requests.size()) <= 1,
             qPrintable(QString("%1 records, %2 requests").arg(records.size()).arg(requests.size())));

    // The engine always has an exchange under way while it polls: the stop
    // lets its answer arrive (so it cannot reach the port's next user) and
    // cuts it short only when none comes in time, and only that one.
    if (dropRate == 0.0 && corruptionRate == 0.0)
        QCOMPARE(records.last().outcome, Outcome::Accepted);
    else
        QVERIFY(records.last().outcome == Outcome::Accepted || records.last().outcome == Outcome::Interrupted);
    for (const ExchangeRecord &record : records) {
        QVERIFY(record.outcome != Outcome::Interrupted || &record == &records.last());
        // Each record holds its own bytes, not the port's read buffer.
        QVERIFY2(record.reply.capacity() <= record.reply.size() + 64,
                 qPrintable(QString::number(record.reply.capacity())));
    }

    int timeOuts = 0;
    int badChecks = 0;
    int retries = 0;
    int statusRequests = 0;
    // The last exchange may have been cut short by the stop.
    for (int i = 0; i < qMin(records.size(), requests.size()) - 1; ++i) {
        const ExchangeRecord &record = records.at(i);
        const SimRequestRecord &request = requests.at(i);
        const QString where = QString("record %1 (%2)").arg(i).arg(QString::fromLatin1(record.request.toHex()));
        QCOMPARE(record.sequence, quint64(i + 1));
        QVERIFY2(record.request == request.request.frame, qPrintable(where));
        QCOMPARE(record.address, request.request.address);
        QVERIFY2(record.reply == sentFor(replies, request.sequence), qPrintable(where));
        QVERIFY2(record.endedAtMs >= record.sentAtMs, qPrintable(where));
        if (!record.reply.isEmpty())
            QVERIFY2(record.repliedAtMs >= record.sentAtMs && record.repliedAtMs <= record.endedAtMs,
                     qPrintable(where));

        const SimReplyRecord *reply = replyFor(replies, request.sequence);
        if (!reply || reply->outcome == SimReplyRecord::Dropped) {
            QVERIFY2(record.outcome == Outcome::TimeOut, qPrintable(where));
            QVERIFY2(record.repliedAtMs < 0, qPrintable(where));
        } else if (!reply->corrupted()) {
            QVERIFY2(record.outcome == Outcome::Accepted, qPrintable(where));
        } else if (!passesCheck(reply->sent)) {
            QVERIFY2(record.outcome == Outcome::BadCheck || record.outcome == Outcome::TimeOut,
                     qPrintable(where + " " + ExchangeRecord::outcomeKey(record.outcome)));
        }
        if (reply && reply->outcome == SimReplyRecord::Dropped)
            ++timeOuts;
        if (record.outcome == Outcome::BadCheck)
            ++badChecks;

        // A repeat follows the request it repeats, which got no answer.
        if (record.retry > 0) {
            ++retries;
            QVERIFY2(i > 0, qPrintable(where));
            const ExchangeRecord &previous = records.at(i - 1);
            QVERIFY2(previous.request == record.request && !previous.answered() && previous.retry == record.retry - 1,
                     qPrintable(where));
        }
        // Polling starts part way through the list after the scan; later
        // cycles start at the first PXU.
        const bool statusRequest = record.purpose == ExchangeRecord::Purpose::PollStatus;
        const bool firstPoll = statusRequest && ++statusRequests == 1;
        QVERIFY2(record.startsPollCycle
                     == (statusRequest && record.retry == 0 && (firstPoll || record.address == "01")),
                 qPrintable(where));
        if (i < 254)
            QVERIFY2(record.purpose == ExchangeRecord::Purpose::Scan, qPrintable(where));
    }
    if (dropRate > 0) {
        QVERIFY(timeOuts > 0);
        QVERIFY(retries > 0);
    }
    if (corruptionRate > 0)
        QVERIFY(badChecks > 0);
}

void tst_SerialProcessorExchanges::refusalAndLatency()
{
    SimulatorFixture sim;
    EngineHarness h(QString(), 8.0);
    RecordReader reader(h.engine().exchangeRecords());
    QVERIFY(h.startOn(sim, "01,02", ScanWait));
    // Late only after the scan, whose compressed probe would miss it.
    SimDeviceConfig late;
    late.address = "02";
    late.latencyMs = 60;
    QVERIFY(sim.bus().applyPatch(late));
    // Polling runs already: the records from 02's next request on count.
    const quint64 from = sim.bus().requestCount();
    QVERIFY(sim.waitForRequest(
        [from](const SimRequestRecord &r) { return r.sequence > from && r.request.address == "02"; }, LongWait));
    reader.drain().clear();

    // A mute value the PXU does not know: it answers NAK.
    h.engine().addExternalCommand(new ChangeCommand("01", 22, "07"));
    QVERIFY(SimulatorFixture::waitUntil(
        [&] { return reader.countOf([](const ExchangeRecord &r) { return r.outcome == Outcome::Refused; }) >= 1; },
        LongWait));
    QVERIFY(SimulatorFixture::waitUntil(
        [&] {
            return reader.countOf([](const ExchangeRecord &r) {
                return r.address == "02" && r.answered() && r.purpose != ExchangeRecord::Purpose::Scan;
            }) >= 6;
        },
        LongWait));
    QVERIFY(h.stop());

    for (const ExchangeRecord &r : reader.drain()) {
        if (r.outcome == Outcome::Refused) {
            QCOMPARE(r.purpose, ExchangeRecord::Purpose::External);
            QCOMPARE(r.address, QString("01"));
            QCOMPARE(r.reply, QByteArray(1, FrameCodec::NAK));
        }
        if (r.answered() && r.purpose != ExchangeRecord::Purpose::Scan) {
            const QString where =
                r.address + " " + QString::fromLatin1(r.request.toHex()) + " " + QString::number(r.latencyMs());
            if (r.address == "02")
                QVERIFY2(r.latencyMs() >= 60, qPrintable(where));
            else
                QVERIFY2(r.latencyMs() < 60, qPrintable(where));
        }
    }
}

void tst_SerialProcessorExchanges::broadcastExpectsNoReply()
{
    SimulatorFixture sim;
    EngineHarness h(QString(), 8.0);
    RecordReader reader(h.engine().exchangeRecords());
    QVERIFY(h.startOn(sim, "01,02", ScanWait));
    reader.drain().clear();

    // An OBX reset of every PXU: nobody answers, and nobody should.
    h.engine().addExternalCommand(new ExecuteCommand(PxuAddress::Broadcast, PxuCommandNumber::Action, "00"));
    const auto toEvery = [](const ExchangeRecord &r) { return r.address == PxuAddress::Broadcast; };
    QVERIFY(SimulatorFixture::waitUntil([&] { return reader.countOf(toEvery) >= 1; }, LongWait));
    // Polling goes on after it.
    const int before = reader.drain().size();
    QVERIFY(SimulatorFixture::waitUntil([&] { return reader.drain().size() >= before + 6; }, LongWait));
    QVERIFY(h.stop());

    // Repeated like any queued command, each send waiting out its time in vain.
    int sends = 0;
    for (const ExchangeRecord &r : reader.drain()) {
        if (!toEvery(r))
            continue;
        QCOMPARE(r.retry, sends++);
        QCOMPARE(ExchangeRecord::outcomeKey(r.outcome), QStringLiteral("no-reply-expected"));
        QCOMPARE(r.purpose, ExchangeRecord::Purpose::External);
        QVERIFY(r.reply.isEmpty());
    }
}

void tst_SerialProcessorExchanges::pacedRepliesAreTakenWhole_data()
{
    QTest::addColumn<int>("latencyMs");
    QTest::addColumn<int>("latencyRandomMs");
    QTest::newRow("at once") << 0 << 0;
    QTest::newRow("late and uneven") << 15 << 25;
}

void tst_SerialProcessorExchanges::pacedRepliesAreTakenWhole()
{
    // Bytes at 9600 baud: the engine reads most of a reply after its wire
    // time in one go. Names of different lengths, and a PXU whose answers
    // start late, must still give whole replies, each taken at once (the
    // latency the Bus monitor shows is a figure for a benchmark, not a test).
    QFETCH(int, latencyMs);
    QFETCH(int, latencyRandomMs);
    SimulatorFixture sim;
    QVERIFY2(sim.start(R"({"devices": [{"address": "01", "name": "A"},
                                       {"address": "02", "name": "East wing loop 6"}]})"),
             qPrintable(sim.errorString()));
    sim.bus().setPacing(true);
    for (const QString id : {"01", "02"}) {
        SimDeviceConfig late;
        late.address = id;
        late.latencyMs = latencyMs;
        late.latencyRandomMs = latencyRandomMs;
        QVERIFY(sim.bus().applyPatch(late));
    }
    EngineHarness h(sim.slavePath(), 8.0);
    RecordReader reader(h.engine().exchangeRecords());
    h.engine().setInitialDevices({"01", "02"});
    h.start();
    QVERIFY(SimulatorFixture::waitUntil([&] { return reader.drain().size() >= 40; }, LongWait));
    QVERIFY(h.stop());
    reader.drain();

    const QList<SimRequestRecord> requests = sim.bus().requests();
    const QList<SimReplyRecord> replies = sim.bus().replies();
    const QVector<ExchangeRecord> &records = reader.records;
    int statusRecords = 0;
    for (int i = 0; i < qMin(records.size(), requests.size()) - 1; ++i) {
        const ExchangeRecord &record = records.at(i);
        const QString where = QString("record %1 (%2)").arg(i).arg(QString::fromLatin1(record.request.toHex()));
        QVERIFY2(record.request == requests.at(i).request.frame, qPrintable(where));
        QVERIFY2(record.reply == sentFor(replies, requests.at(i).sequence), qPrintable(where));
        QVERIFY2(record.outcome == Outcome::Accepted && record.retry == 0,
                 qPrintable(where + " " + ExchangeRecord::outcomeKey(record.outcome)));
        if (record.purpose == ExchangeRecord::Purpose::PollStatus)
            ++statusRecords;
    }
    QVERIFY(h.rowsOf("02").size() >= 3);
    QCOMPARE(PxuDataRows(h.rowsOf("02").last()).name(), QString("East wing loop 6"));
    QVERIFY(statusRecords > 0);
}

void tst_SerialProcessorExchanges::recordsOnlyWhileSomebodyReads()
{
    SimulatorFixture sim;
    EngineHarness h(QString(), 8.0);
    QVERIFY(h.startOn(sim, "01,02", ScanWait));
    ExchangeRecordQueue &queue = h.engine().exchangeRecords();
    QVERIFY(sim.waitForRequest("02", SimRequestKind::Execute, 4, LongWait));
    QVERIFY(queue.takeAll().isEmpty());

    {
        RecordReader reader(queue);
        QVERIFY(SimulatorFixture::waitUntil([&] { return reader.drain().size() >= 20; }, LongWait));
        // Numbered from the engine's first record: none was built before.
        QCOMPARE(reader.records.first().sequence, quint64(1));
    }
    QVERIFY(!queue.hasReader());
    sim.bus().clearLog();
    QVERIFY(sim.waitForRequest("02", SimRequestKind::Execute, 4, LongWait));
    QVERIFY(sim.waitForRequest("01", SimRequestKind::Execute, 4, LongWait));
    QVERIFY(queue.takeAll().size() <= 1); // at most the one under way at the detach
    QVERIFY(h.stop());
}

void tst_SerialProcessorExchanges::answerLeftInThePortIsNotTaken()
{
    // The port's previous user asked 02 for its status and closed the port
    // with the answer unread: it waits in the system's buffer.
    SimulatorFixture sim;
    QVERIFY2(sim.start("01,02,03"), qPrintable(sim.errorString()));
    const QByteArray request =
        FrameCodec::createCommand(ExecuteCommand("02", PxuCommandNumber::ReadStatus).getCommand());
    const int fd = ::open(qPrintable(sim.slavePath()), O_RDWR | O_NOCTTY);
    QVERIFY(fd >= 0);
    termios raw{};
    tcgetattr(fd, &raw);
    cfmakeraw(&raw);
    tcsetattr(fd, TCSANOW, &raw);
    QCOMPARE(int(::write(fd, request.constData(), size_t(request.size()))), int(request.size()));
    int waiting = 0;
    QVERIFY(SimulatorFixture::waitUntil(
        [&] {
            const QList<SimReplyRecord> replies = sim.bus().replies();
            return !replies.isEmpty() && ioctl(fd, FIONREAD, &waiting) == 0 && waiting == replies.first().sent.size();
        },
        5000));
    ::close(fd);

    EngineHarness h(sim.slavePath(), 8.0);
    RecordReader reader(h.engine().exchangeRecords());
    h.start();
    QVERIFY(SimulatorFixture::waitUntil([&] { return reader.drain().size() >= 3; }, ScanWait));
    QVERIFY(h.stop());
    // Address 00 is empty: its probe has no answer, whatever came before it.
    const ExchangeRecord &first = reader.drain().first();
    QCOMPARE(first.address, QString("00"));
    QVERIFY2(first.reply.isEmpty(), first.reply.constData());
    QCOMPARE(first.outcome, Outcome::TimeOut);
}

QTEST_GUILESS_MAIN(tst_SerialProcessorExchanges)
#include "tst_SerialProcessorExchanges.moc"
