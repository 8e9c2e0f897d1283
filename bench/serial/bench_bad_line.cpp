// The engine on a bad line: 16 PXUs, 5 % of the answers dropped and 1 % or
// 3 % of their bytes corrupted, at least 100 000 replies each, the engine at
// a compressed time scale over an unpaced pty. The time scale keeps a reply
// time-out of at least 150 ms, so each rate runs on many such 16-PXU lines
// at once, each with its own seed, and their counts are added up. Every row
// is compared field by field with the simulator's device state: a state or
// code must be exact, a reading (which carries the simulator's measurement
// noise) within the engine's confirmation tolerance of the device's
// noise-free value. The share of "Disconnected" rows is set beside what
// independent misses would give. The shipped `faults` scenario (paced,
// noisy readings, a lossy and slightly corrupting wire) runs beside at
// production intervals for the share of rows marked unconfirmed, and a
// paced clean bus shows what background discovery costs polling.

#include "BenchEngine.h"
#include "BenchWorkspace.h"
#include "ExpectedPxuRows.h"
#include "FrameCodec.h"
#include "PxuDecoding.h"
#include "RowConfirmation.h"
#include "SimulatedBus.h"
#include "UnconfirmedRows.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int Replies = 100000;
constexpr double TimeScale = 10.0; // poll requests wait 150 ms
constexpr int DisconnectedCount = 3;
constexpr quint64 FaultsBusRows = 1600; // about 100 polls of each of its PXUs

QByteArray scenario(quint32 seed)
{
    QByteArray json = "{\"seed\": " + QByteArray::number(seed) + ", \"animate\": true, \"devices\": [";
    for (int a = 1; a <= 16; ++a) {
        const QByteArray id = QByteArray::number(a, 16).rightJustified(2, '0').toUpper();
        json += "{\"address\": \"" + id + "\", \"name\": \"Loop " + id
                + "\", \"loop\": {\"obx\": " + QByteArray::number(a % 7 + 1);
        if (a == 4)
            json += ", \"faults\": [{\"kind\": \"open\", \"position\": 2}]";
        if (a == 9)
            json += ", \"faults\": [{\"kind\": \"earthLeakage\", \"position\": 1}]";
        json += "}}";
        json += a < 16 ? "," : "";
    }
    return json + "]}";
}

// The reply text a frame carries, as the engine's codec reads it; empty when
// the frame does not pass.
QByteArray passingText(const QByteArray &wire)
{
    QByteArray chunk = wire;
    QByteArray buffer;
    if (!FrameCodec::processReceivedData(chunk, buffer) || !FrameCodec::responseValidation(buffer))
        return QByteArray();
    return buffer;
}

// One bad line: a bus, an engine and the checks on every row.
class BadLine
{
public:
    BadLine(double corruption, quint32 seed)
        : corruptionRate(corruption)
    {
        ok = bus.startFromJson(scenario(seed));
        if (!ok)
            return;
        bus.setLogLimit(4 * Replies);
        engine = std::make_unique<BenchEngine>(bus.slavePath());
        engine->engine().setTimeScaleForTesting(TimeScale);
        QObject::connect(&engine->engine(), &SerialProcessor::unconfirmedRowsUpdated, &context,
                         [this](QString id, int mask) { pendingMask.insert(id, mask); });
        QObject::connect(&engine->engine(), &SerialProcessor::generalInformationUpdated, &context,
                         [this](QString id, QList<QStringList> rows) { check(id, rows, pendingMask.take(id)); });
        engine->start();
    }

    bool ready() const { return engine && engine->scanDone && checking; }

    // After the first clean cycles: the device state is known, faults on.
    void arm()
    {
        for (const QString &id : bus.addresses()) {
            const SimDeviceSnapshot device = bus.device(id);
            expected.insert(id, expectedPxuRows(device, QString::fromLatin1(device.settings.name), false));
        }
        bus.clearLog();
        requestsBeforeArm = bus.requestCount();
        SimBusFaults faults;
        faults.dropRate = 0.05;
        faults.corruptionRate = corruptionRate;
        bus.setBusFaults(faults);
        checking = true;
    }

    quint64 replies() const { return bus.requestCount() - requestsBeforeArm; }

    void finish()
    {
        engine->stop();
        bus.setBusFaults(SimBusFaults());
    }

    // A row marked unconfirmed says on screen that it may be wrong; only
    // the confirmed rows count as wrong.
    void check(const QString &id, const QList<QStringList> &rows, int unconfirmed)
    {
        if (!checking)
            return;
        ++rowCount;
        if (unconfirmed != 0)
            ++unconfirmedRows;
        if (rows.size() != 11 || rows.at(10).at(0).isEmpty()) {
            ++wrongRows;
            return;
        }
        if (rows.at(1).at(0) == QLatin1String("Disconnected")) {
            ++disconnectedRows;
            if (!expected.contains(id))
                ++wrongRows;
            return;
        }
        const QList<QStringList> want = expected.value(id);
        bool wrong = want.size() < 10;
        const auto wrongAt = [&](int i) {
            return !UnconfirmedRows::contains(unconfirmed, i) && !RowConfirmation::agree(i, rows.at(i), want.at(i));
        };
        for (int i = 0; i < 10 && i < want.size(); ++i)
            wrong = wrong || wrongAt(i);
        if (wrong) {
            ++wrongRows;
            for (int i = 0; i < 10 && i < want.size(); ++i) {
                if (wrongAt(i))
                    qWarning("wrong row of %s: row %d reads %s instead of %s", qPrintable(id), i,
                             qPrintable(rows.at(i).join('|')), qPrintable(want.at(i).join('|')));
            }
        }
    }

    // Polls and misses as the bus saw them: a poll starts with a status
    // request that is not a repeat; it misses when its status request got
    // no undamaged answer (a poll without a status gives no rows).
    void countPolls(quint64 *polls, quint64 *missed, quint64 *passingDamaged) const
    {
        QHash<quint64, SimReplyRecord> byRequest;
        for (const SimReplyRecord &r : bus.replies())
            byRequest.insert(r.requestSequence, r);
        QHash<QString, bool> answered; // per PXU: the poll under way got an answer
        QHash<QString, bool> open;
        QString previousKey;
        *polls = *missed = *passingDamaged = 0;
        for (const SimRequestRecord &q : bus.requests()) {
            const QString key =
                q.request.address + QString::number(int(q.request.kind)) + QString::number(q.request.number);
            const auto reply = byRequest.constFind(q.sequence);
            const bool good = reply != byRequest.constEnd() && reply->outcome != SimReplyRecord::Dropped
                              && reply->sent == reply->intended;
            if (reply != byRequest.constEnd() && reply->outcome != SimReplyRecord::Dropped && !good) {
                const QByteArray text = passingText(reply->sent);
                if (!text.isEmpty() && text != passingText(reply->intended))
                    ++*passingDamaged;
            }
            const bool status = q.request.is(SimRequestKind::Execute, 3);
            if (status && key != previousKey) {
                if (open.value(q.request.address)) {
                    ++*polls;
                    *missed += answered.value(q.request.address) ? 0 : 1;
                }
                open[q.request.address] = true;
                answered[q.request.address] = false;
            }
            if (status && good)
                answered[q.request.address] = true;
            previousKey = key;
        }
    }

    SimulatedBus bus;
    std::unique_ptr<BenchEngine> engine;
    QObject context;
    double corruptionRate;
    bool ok = false;
    bool checking = false;
    quint64 requestsBeforeArm = 0;
    QHash<QString, QList<QStringList>> expected;
    QHash<QString, int> pendingMask;
    quint64 rowCount = 0;
    quint64 wrongRows = 0;
    quint64 unconfirmedRows = 0;
    quint64 disconnectedRows = 0;
};

// The shipped faults scenario as the window would meet it: how many of its
// rows the engine marks unconfirmed.
class FaultsBus
{
public:
    FaultsBus()
    {
        ok = bus.startFromFile(QStringLiteral(":/sim/scenarios/faults.json"));
        if (!ok)
            return;
        engine = std::make_unique<BenchEngine>(bus.slavePath());
        QObject::connect(&engine->engine(), &SerialProcessor::unconfirmedRowsUpdated, &context,
                         [this](QString id, int mask) { pendingMask.insert(id, mask); });
        QObject::connect(&engine->engine(), &SerialProcessor::generalInformationUpdated, &context,
                         [this](QString id, QList<QStringList> rows) {
                             const int mask = pendingMask.take(id);
                             if (!engine->scanDone)
                                 return;
                             ++rowCount;
                             // Nothing before a PXU's first sample can confirm it.
                             const bool first = !sampled.contains(id);
                             sampled.insert(id);
                             if (rows.value(1).value(0) == QLatin1String("Disconnected"))
                                 ++disconnectedRows;
                             else if (mask != 0)
                                 ++(first ? markedFirstRows : markedRows);
                         });
        engine->start();
    }

    // Replies whose bytes the wire corrupted (line noise only goes before
    // a reply); the engine sees most as bad check digits.
    int corruptedReplies() const
    {
        int n = 0;
        for (const SimReplyRecord &r : bus.replies())
            n += r.outcome != SimReplyRecord::Dropped && r.sent.right(r.intended.size()) != r.intended ? 1 : 0;
        return n;
    }

    SimulatedBus bus;
    std::unique_ptr<BenchEngine> engine;
    QObject context;
    bool ok = false;
    QHash<QString, int> pendingMask;
    QSet<QString> sampled;
    quint64 rowCount = 0;
    quint64 markedFirstRows = 0; // of a PXU's first sample
    quint64 markedRows = 0;      // of the later ones
    quint64 disconnectedRows = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);

    // The shipped tuning, background discovery at its default.
    const BenchWorkspace workspace;
    if (!workspace.isValid())
        return 1;
    out << "bench_bad_line: " << workspace.tuningLine() << Qt::endl;

    struct Rate
    {
        double corruption;
        int lines;
        std::vector<std::unique_ptr<BadLine>> line;
    };
    Rate rates[] = {{0.01, 24, {}}, {0.03, 32, {}}};
    quint32 seed = 20;
    for (Rate &rate : rates) {
        for (int i = 0; i < rate.lines; ++i) {
            rate.line.push_back(std::make_unique<BadLine>(rate.corruption, ++seed));
            if (!rate.line.back()->ok) {
                out << "bench_bad_line: simulator failed" << Qt::endl;
                return 1;
            }
        }
    }
    SimulatedBus paced;
    if (!paced.startFromJson(scenario(7))) {
        out << "bench_bad_line: simulator failed" << Qt::endl;
        return 1;
    }
    paced.setPacing(true);
    paced.setLatencyMs(0);
    BenchEngine pacedEngine(paced.slavePath());
    pacedEngine.start();
    FaultsBus faultsBus;
    if (!faultsBus.ok) {
        out << "bench_bad_line: faults scenario failed: " << faultsBus.bus.errorString() << Qt::endl;
        return 1;
    }

    for (Rate &rate : rates) {
        for (auto &line : rate.line) {
            if (!BenchEngine::waitUntil([&] { return line->engine->scanDone && line->engine->rowsReceived > 64; },
                                        300000)) {
                out << "bench_bad_line: scan did not finish" << Qt::endl;
                return 1;
            }
            line->arm();
        }
    }
    auto replies = [](const Rate &rate) {
        quint64 n = 0;
        for (const auto &line : rate.line)
            n += line->replies();
        return n;
    };
    if (!BenchEngine::waitUntil(
            [&] { return replies(rates[0]) >= Replies * 21 / 20 && replies(rates[1]) >= Replies * 21 / 20; },
            3600000)) {
        out << "bench_bad_line: too slow" << Qt::endl;
        return 1;
    }
    for (Rate &rate : rates) {
        for (auto &line : rate.line)
            line->finish();
    }

    for (const Rate &rate : rates) {
        quint64 polls = 0, missed = 0, passing = 0, sent = 0, rows = 0, wrong = 0, disconnectedRows = 0,
                unconfirmed = 0;
        for (const auto &line : rate.line) {
            quint64 p = 0, m = 0, d = 0;
            line->countPolls(&p, &m, &d);
            polls += p;
            missed += m;
            passing += d;
            sent += line->bus.replies().size();
            rows += line->rowCount;
            wrong += line->wrongRows;
            disconnectedRows += line->disconnectedRows;
            unconfirmed += line->unconfirmedRows;
        }
        const double p = polls ? double(missed) / polls : 0.0;
        // Independent misses: a poll gives a Disconnected row when it and
        // the two before it missed; rows of answered polls as counted.
        const double goodRowsPerPoll = polls ? double(rows - disconnectedRows) / polls : 1.0;
        const double expectedShare =
            std::pow(p, DisconnectedCount) / (std::pow(p, DisconnectedCount) + goodRowsPerPoll);
        const double share = rows ? double(disconnectedRows) / rows : 0.0;
        out << QString("bench_bad_line: %1 % corruption, 5 % drops, %9 lines of 16 PXUs: %2 replies (%3 damaged ones "
                       "passed the check), %4 rows, confirmed wrong rows %5 per million, %10 % of the rows "
                       "marked unconfirmed; Disconnected rows %6 % against %7 % from independent misses "
                       "(poll miss rate %8 %)")
                   .arg(rate.corruption * 100, 0, 'f', 0)
                   .arg(sent)
                   .arg(passing)
                   .arg(rows)
                   .arg(rows ? 1e6 * wrong / rows : 0.0, 0, 'f', 1)
                   .arg(share * 100, 0, 'f', 3)
                   .arg(expectedShare * 100, 0, 'f', 3)
                   .arg(p * 100, 0, 'f', 2)
                   .arg(rate.lines)
                   .arg(rows ? 100.0 * unconfirmed / rows : 0.0, 0, 'f', 2)
            << Qt::endl;
    }

    // The faults bus has run all along at production intervals.
    if (!BenchEngine::waitUntil([&] { return faultsBus.rowCount >= FaultsBusRows; }, 1800000)) {
        out << "bench_bad_line: the faults scenario polled too slowly" << Qt::endl;
        return 1;
    }
    faultsBus.engine->stop();
    const quint64 answeredRows = faultsBus.rowCount - faultsBus.disconnectedRows;
    const quint64 laterRows = answeredRows - quint64(faultsBus.sampled.size());
    const quint64 marked = faultsBus.markedFirstRows + faultsBus.markedRows;
    out << QString("bench_bad_line: shipped faults scenario: %1 rows after the scan (%2 Disconnected), %3 replies "
                   "corrupted on the wire; %4 rows marked unconfirmed, %5 % of the answered rows (%6 of them the "
                   "first sample of one of the %7 PXUs; of the later samples %8 %)")
               .arg(faultsBus.rowCount)
               .arg(faultsBus.disconnectedRows)
               .arg(faultsBus.corruptedReplies())
               .arg(marked)
               .arg(answeredRows ? 100.0 * marked / answeredRows : 0.0, 0, 'f', 2)
               .arg(faultsBus.markedFirstRows)
               .arg(faultsBus.sampled.size())
               .arg(laterRows ? 100.0 * faultsBus.markedRows / laterRows : 0.0, 0, 'f', 2)
        << Qt::endl;

    // The paced bus has run all along; measure its steady cycles now.
    paced.clearLog();
    BenchEngine::waitUntil([] { return false; }, 60000);
    pacedEngine.stop();
    QList<qint64> starts;
    qint64 probeUs = 0;
    int probes = 0;
    const QList<SimRequestRecord> requests = paced.requests();
    for (int i = 0; i < requests.size(); ++i) {
        const SimRequestRecord &r = requests.at(i);
        if (r.request.address == "01" && r.request.is(SimRequestKind::Execute, 3))
            starts << r.arrivalUs;
        if (r.request.kind == SimRequestKind::Poll && i + 1 < requests.size()) {
            ++probes;
            probeUs += requests.at(i + 1).arrivalUs - r.arrivalUs;
        }
    }
    if (starts.size() < 3) {
        out << "bench_bad_line: paced polling stalled" << Qt::endl;
        return 1;
    }
    const double span = (starts.last() - starts.first()) / 1e6;
    out << QString("bench_bad_line: background discovery on a paced clean bus (16 PXUs, every %5 s): "
                   "%1 probes in %2 s of polling, %3 ms each, polling %4 % slower")
               .arg(probes)
               .arg(span, 0, 'f', 1)
               .arg(probes ? probeUs / 1000.0 / probes : 0.0, 0, 'f', 1)
               .arg(100.0 * probeUs / 1e6 / (span - probeUs / 1e6), 0, 'f', 2)
               .arg(pacedEngine.engine().discoveryIntervalSetting() / 1000.0, 0, 'g', 3)
        << Qt::endl;
    return 0;
}
