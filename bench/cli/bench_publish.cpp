// pxu-cli publish at a full bus: 254 PXUs on an unpaced simulated bus (a
// pseudo-terminal), a real mosquitto on 127.0.0.1 and a subscriber in this
// process. Measures, per state message, the time from the poll (the last
// byte of the PXU's status reply on the simulated wire: the n-th state of a
// PXU comes from its n-th status reply) to the message's arrival at the
// subscriber, one broker hop later than "at the broker" and so an upper
// bound; the publisher's CPU time per message (the engine's polling
// included); and, after a broker outage, how long the publisher takes to
// deliver what it queued, and whether any sample was lost or came out of
// order. (The state's own timestamp is its poll cycle's start, shared by
// every PXU of the cycle, so it is not used for the latency.)
//
//   bench_publish [--seconds S] [--outage S] [--queue-size N]
//
// Defaults: 20 s of steady publishing, a 60 s outage (--outage shortens it),
// a queue of 2000000 messages. Prints one line.

#include "BrokerFixture.h"
#include "MqttRecorder.h"
#include "ProcessFigures.h"
#include "SimulatorFixture.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <limits>
#include <mutex>
#include <unistd.h>

namespace {

const int ScanLimitMs = 180000;
// The execute command of the engine's status poll (PxuCommandNumber::ReadStatus).
const int ReadStatusNumber = 3;

struct Arrival
{
    QString id;
    int sequence;
    qint64 monotonicUs;
};

struct Tally
{
    std::mutex mutex;
    QElapsedTimer clock;       // the bench's monotonic clock
    QVector<Arrival> arrivals; // while measuring
    QHash<QString, int> lastSequence;
    qint64 lastArrivalMs = 0;
    quint64 states = 0;
    quint64 fresh = 0; // first arrivals of a sequence number
    quint64 gaps = 0;
    quint64 outOfOrder = 0;
    quint64 redelivered = 0;
    bool measuring = false;
    qint64 lastLatencyMs = 0;
};

double percentile(QVector<double> values, double p)
{
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    return values.at(std::min<int>(values.size() - 1, int(p * values.size())));
}

// Latencies in ms: each arrival against the end of its PXU's status reply.
QVector<double> latencies(SimulatorFixture &sim, const QVector<Arrival> &arrivals, qint64 offsetUs, int *unmatched)
{
    QHash<quint64, bool> isPoll;
    for (const SimRequestRecord &r : sim.bus().requestsMatching(
             [](const SimRequestRecord &r) { return r.request.is(SimRequestKind::Execute, ReadStatusNumber); }))
        isPoll.insert(r.sequence, true);
    QHash<QString, QVector<qint64>> pollEnds;
    for (const SimReplyRecord &reply : sim.bus().replies()) {
        if (reply.outcome == SimReplyRecord::Sent && isPoll.contains(reply.requestSequence))
            pollEnds[reply.address].append(reply.endUs);
    }
    QVector<double> result;
    *unmatched = 0;
    for (const Arrival &a : arrivals) {
        const QVector<qint64> &ends = pollEnds[a.id];
        if (a.sequence < 1 || a.sequence > ends.size()) {
            ++*unmatched;
            continue;
        }
        result.append((a.monotonicUs - offsetUs - ends.at(a.sequence - 1)) / 1000.0);
    }
    return result;
}

int argument(const QStringList &args, const QString &name, int fallback)
{
    const int at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args.at(at + 1).toInt() : fallback;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int seconds = argument(args, "--seconds", 20);
    const int outageSeconds = argument(args, "--outage", 60);
    const int queueSize = argument(args, "--queue-size", 2000000);

    BrokerFixture broker;
    broker.keepStore();
    if (!broker.start()) {
        std::fprintf(stderr, "bench_publish: %s\n", qPrintable(broker.errorString()));
        return 1;
    }
    SimulatorFixture sim;
    sim.bus().setLogLimit(2000000);
    // The bus clock starts inside start(), right after the scenario is read:
    // taking this moment as its start errs on the long side, by well under
    // a millisecond.
    QElapsedTimer benchClock;
    benchClock.start();
    const qint64 busStartUs = 0;
    if (!sim.start(QStringLiteral("full-bus.json"))) {
        std::fprintf(stderr, "bench_publish: %s\n", qPrintable(sim.errorString()));
        return 1;
    }

    Tally tally;
    tally.clock = benchClock;
    MqttRecorder recorder;
    recorder.setSink([&tally](const RecordedMessage &m) {
        const QJsonObject state = QJsonDocument::fromJson(m.payload).object();
        const int sequence = state.value(QStringLiteral("sequence")).toInt();
        const qint64 polledAt =
            QDateTime::fromString(state.value(QStringLiteral("timestamp")).toString(), Qt::ISODateWithMs)
                .toMSecsSinceEpoch();
        std::lock_guard<std::mutex> lock(tally.mutex);
        ++tally.states;
        tally.lastArrivalMs = m.receivedAtMs;
        tally.lastLatencyMs = m.receivedAtMs - polledAt;
        const auto last = tally.lastSequence.find(m.topic);
        if (last == tally.lastSequence.end()) {
            tally.lastSequence.insert(m.topic, sequence);
            ++tally.fresh;
        } else if (sequence == last.value() + 1) {
            last.value() = sequence;
            ++tally.fresh;
        } else if (sequence > last.value()) {
            tally.gaps += quint64(sequence - last.value() - 1);
            last.value() = sequence;
            ++tally.fresh;
        } else {
            ++tally.redelivered; // QoS 1 may deliver a sample twice
        }
        if (tally.measuring)
            tally.arrivals.append(
                {state.value(QStringLiteral("id")).toString(), sequence, tally.clock.nsecsElapsed() / 1000});
    });
    if (!recorder.subscribe(broker.port(), QStringLiteral("pxu/bench/+/state"), QStringLiteral("bench-subscriber"))) {
        std::fprintf(stderr, "bench_publish: %s\n", qPrintable(recorder.errorString()));
        return 1;
    }

    QProcess publisher;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PXU_CLI_TEST_TIME_SCALE"), QStringLiteral("8"));
    publisher.setProcessEnvironment(env);
    publisher.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    publisher.start(QStringLiteral(PXU_CLI_PATH),
                    {"--quiet", "--port", sim.slavePath(), "publish", "--broker", broker.url(), "--site", "bench",
                     "--queue-size", QString::number(queueSize)});
    // Steady once every PXU has published.
    const bool scanned = SimulatorFixture::waitUntil(
        [&] {
            std::lock_guard<std::mutex> lock(tally.mutex);
            return tally.lastSequence.size() >= 254;
        },
        ScanLimitMs);
    if (!scanned) {
        std::fprintf(stderr, "bench_publish: not every PXU published within %d s\n", ScanLimitMs / 1000);
        return 1;
    }

    const qint64 pid = publisher.processId();
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    quint64 before = 0;
    {
        std::lock_guard<std::mutex> lock(tally.mutex);
        tally.measuring = true;
        before = tally.fresh;
    }
    const qint64 cpuBefore = ProcessFigures::cpuTicks(pid);
    SimulatorFixture::waitUntil([] { return false; }, seconds * 1000);
    const qint64 cpuAfter = ProcessFigures::cpuTicks(pid);
    QVector<Arrival> arrivals;
    quint64 steadyMessages = 0;
    {
        std::lock_guard<std::mutex> lock(tally.mutex);
        tally.measuring = false;
        arrivals = tally.arrivals;
        steadyMessages = tally.fresh - before;
    }
    int unmatched = 0;
    const QVector<double> latencyMs = latencies(sim, arrivals, busStartUs, &unmatched);
    sim.clearLog();
    const double cpuUsPerMessage =
        steadyMessages ? double(cpuAfter - cpuBefore) * 1e6 / ticksPerSecond / double(steadyMessages) : -1;

    // The outage: polling goes on, the queue grows, then is delivered.
    broker.stop();
    SimulatorFixture::waitUntil([] { return false; }, outageSeconds * 1000);
    const qint64 restartedAt = QDateTime::currentMSecsSinceEpoch();
    broker.start();
    // Drained once the states arriving are fresh again.
    const bool drained = SimulatorFixture::waitUntil(
        [&] {
            std::lock_guard<std::mutex> lock(tally.mutex);
            return tally.lastArrivalMs > restartedAt && tally.lastLatencyMs < 1500;
        },
        std::max(120000, outageSeconds * 4000));
    qint64 drainedAt = 0;
    {
        std::lock_guard<std::mutex> lock(tally.mutex);
        drainedAt = tally.lastArrivalMs;
    }
    ::kill(pid_t(pid), SIGTERM);
    publisher.waitForFinished(30000);
    // The tail of the queue may still be on its way.
    SimulatorFixture::waitUntil([] { return false; }, 2000);

    std::lock_guard<std::mutex> lock(tally.mutex);
    const double p50 = percentile(latencyMs, 0.50);
    const double p99 = percentile(latencyMs, 0.99);
    std::printf("bench_publish: 254 PXUs unpaced, %.0f states/s; poll to subscriber p50 %.1f ms, p99 %.1f ms "
                "over %d states, %d not matched to a poll (target p99 <= 50 ms: %s); publisher CPU %.1f us per "
                "message; after a %d s broker outage the queue "
                "was %s in %.1f s; lost %llu, out of order %llu, redelivered %llu\n",
                double(steadyMessages) / seconds, p50, p99, int(latencyMs.size()), unmatched,
                p99 >= 0 && p99 <= 50 ? "met" : "missed", cpuUsPerMessage, outageSeconds,
                drained ? "delivered" : "NOT delivered", (drainedAt - restartedAt) / 1000.0,
                static_cast<unsigned long long>(tally.gaps), static_cast<unsigned long long>(tally.outOfOrder),
                static_cast<unsigned long long>(tally.redelivered));
    return drained && tally.gaps == 0 ? 0 : 1;
}
