// A fleet of sites on one broker: N simulated sites of 64 PXUs each, every
// site a paced bus (a pseudo-terminal) with its own pxu-cli publish process,
// bus and engine time-scaled together (TimeScale: the wire at 8 x 9600 baud,
// the engine's timing 8 times shorter), all into one mosquitto on 127.0.0.1, and one subscriber in this
// process that takes every message of every site. While it measures, the
// bench opens and closes a loop on a PXU of every site every second and
// times each change to the first state at the subscriber that shows it.
//
//   bench_publish_fleet [--sites N[,N...]] [--seconds S]
//
// Defaults: the fleets of 1, 10 and 50 sites, 30 s each. Prints, per fleet:
// messages per second at the broker (all topics, as the subscriber took
// them), state change to subscriber p50 and p99, messages lost (gaps in a
// PXU's state sequence numbers; target 0), the publishers' CPU per message
// and their resident memory.

#include "BrokerFixture.h"
#include "MqttRecorder.h"
#include "ProcessFigures.h"
#include "SimulatorFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>
#include <mutex>
#include <random>
#include <unistd.h>

namespace {

const int PxusPerSite = 64;
// The engine's timing and the wire both run this many times faster than a
// site's 9600-baud bus, so a fleet's load comes in a shorter run.
const int TimeScale = 8;
const int StartLimitMs = 300000;

QByteArray siteScenario()
{
    QJsonArray devices;
    for (int address = 1; address <= PxusPerSite; ++address)
        devices.append(QJsonObject{{"address", QStringLiteral("%1").arg(address, 2, 16, QLatin1Char('0')).toUpper()}});
    const QJsonObject scenario{
        {"animate", false}, {"bus", QJsonObject{{"pacing", true}, {"baud", 9600 * TimeScale}}}, {"devices", devices}};
    return QJsonDocument(scenario).toJson(QJsonDocument::Compact);
}

double percentile(QVector<double> values, double p)
{
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    return values.at(std::min<int>(values.size() - 1, int(p * values.size())));
}

// A loop change made on a site's bus, waiting for its first state.
struct Change
{
    int loopState;
    qint64 madeUs;
};

struct Tally
{
    std::mutex mutex;
    QElapsedTimer clock;
    QHash<QString, int> lastSequence; // per state topic
    QHash<QString, quint64> perSite;  // every message, while measuring
    QHash<QString, Change> pending;   // "site/ID"
    QVector<double> changeLatencyMs;
    quint64 messages = 0; // while measuring
    quint64 lost = 0;
    quint64 redelivered = 0;
    bool measuring = false;
};

struct Site
{
    QString name;
    std::unique_ptr<SimulatorFixture> sim;
    std::unique_ptr<QProcess> publisher;
};

struct Figures
{
    double messagesPerSecond = 0;
    double p50 = -1;
    double p99 = -1;
    int changes = 0;
    quint64 lost = 0;
    double cpuUsPerMessage = -1;
    qint64 rssMeanKiB = 0;
    qint64 rssMaxKiB = 0;
    bool started = false;
};

void take(Tally &tally, const RecordedMessage &m)
{
    // pxu/SITE/ID/state, pxu/SITE/ID/..., pxu/SITE/link|availability
    const QStringList levels = m.topic.split(QLatin1Char('/'));
    const QString site = levels.value(1);
    std::lock_guard<std::mutex> lock(tally.mutex);
    if (tally.measuring) {
        ++tally.messages;
        ++tally.perSite[site];
    }
    if (levels.size() != 4 || levels.at(3) != QLatin1String("state"))
        return;
    const QJsonObject state = QJsonDocument::fromJson(m.payload).object();
    const int sequence = state.value(QStringLiteral("sequence")).toInt();
    const auto last = tally.lastSequence.find(m.topic);
    if (last == tally.lastSequence.end()) {
        tally.lastSequence.insert(m.topic, sequence);
    } else if (sequence > last.value()) {
        tally.lost += quint64(sequence - last.value() - 1);
        last.value() = sequence;
    } else {
        ++tally.redelivered;
    }
    const QString key = site + QLatin1Char('/') + levels.at(2);
    const auto change = tally.pending.find(key);
    if (change != tally.pending.end() && state.value(QStringLiteral("answered")).toBool()
        && state.value(QStringLiteral("loopState")).toInt() == change->loopState) {
        tally.changeLatencyMs.append((tally.clock.nsecsElapsed() / 1000 - change->madeUs) / 1000.0);
        tally.pending.erase(change);
    }
}

Figures runFleet(int siteCount, int seconds, const QString &cliPath)
{
    Figures figures;
    BrokerFixture broker;
    if (!broker.start()) {
        std::fprintf(stderr, "bench_publish_fleet: %s\n", qPrintable(broker.errorString()));
        return figures;
    }
    Tally tally;
    tally.clock.start();
    MqttRecorder subscriber;
    subscriber.setSink([&tally](const RecordedMessage &m) { take(tally, m); });
    if (!subscriber.subscribe(broker.port(), QStringLiteral("pxu/#"), QStringLiteral("fleet-subscriber"))) {
        std::fprintf(stderr, "bench_publish_fleet: %s\n", qPrintable(subscriber.errorString()));
        return figures;
    }

    const QByteArray scenario = siteScenario();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PXU_CLI_TEST_TIME_SCALE"), QString::number(TimeScale));
    std::vector<Site> sites;
    for (int n = 0; n < siteCount; ++n) {
        Site site;
        site.name = QStringLiteral("site%1").arg(n + 1, 2, 10, QLatin1Char('0'));
        site.sim = std::make_unique<SimulatorFixture>();
        site.sim->keepScenarioPacing();
        if (!site.sim->startJson(scenario)) {
            std::fprintf(stderr, "bench_publish_fleet: %s\n", qPrintable(site.sim->errorString()));
            return figures;
        }
        site.sim->bus().setLogLimit(1000);
        site.publisher = std::make_unique<QProcess>();
        site.publisher->setProcessEnvironment(env);
        site.publisher->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        site.publisher->start(cliPath, {"--quiet", "--port", site.sim->slavePath(), "publish", "--broker", broker.url(),
                                        "--site", site.name});
        sites.push_back(std::move(site));
    }
    // Steady once every PXU of every site has published.
    figures.started = SimulatorFixture::waitUntil(
        [&] {
            std::lock_guard<std::mutex> lock(tally.mutex);
            return tally.lastSequence.size() >= siteCount * PxusPerSite;
        },
        StartLimitMs);
    if (!figures.started) {
        std::fprintf(stderr, "bench_publish_fleet: not every PXU of %d sites published within %d s\n", siteCount,
                     StartLimitMs / 1000);
        return figures;
    }

    QVector<qint64> cpuBefore;
    for (const Site &site : sites)
        cpuBefore.append(ProcessFigures::cpuTicks(site.publisher->processId()));
    {
        std::lock_guard<std::mutex> lock(tally.mutex);
        tally.measuring = true;
        tally.lost = 0;
    }
    QElapsedTimer measured;
    measured.start();
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> pick(1, PxusPerSite);
    QHash<QString, bool> open;
    qint64 rssSum = 0;
    int rssSamples = 0;
    for (int second = 0; second < seconds; ++second) {
        // One change per site per second, on a PXU whose last change arrived.
        for (Site &site : sites) {
            const QString id = QStringLiteral("%1").arg(pick(random), 2, 16, QLatin1Char('0')).toUpper();
            const QString key = site.name + QLatin1Char('/') + id;
            std::lock_guard<std::mutex> lock(tally.mutex);
            if (tally.pending.contains(key))
                continue;
            const bool nowOpen = !open.value(key);
            open.insert(key, nowOpen);
            site.sim->bus().setLoopCondition(id, nowOpen ? 1 : 0, 0, 0);
            tally.pending.insert(key, {nowOpen ? 1 : 0, tally.clock.nsecsElapsed() / 1000});
        }
        SimulatorFixture::waitUntil([] { return false; },
                                    int(qMax<qint64>(0, (second + 1) * 1000 - measured.elapsed())));
        for (const Site &site : sites) {
            const qint64 rss = ProcessFigures::rssKiB(site.publisher->processId());
            rssSum += rss;
            ++rssSamples;
            figures.rssMaxKiB = qMax(figures.rssMaxKiB, rss);
        }
    }
    const double elapsedS = measured.elapsed() / 1000.0;
    QVector<qint64> cpuAfter;
    for (const Site &site : sites)
        cpuAfter.append(ProcessFigures::cpuTicks(site.publisher->processId()));
    // The last changes arrive within a poll cycle or two.
    SimulatorFixture::waitUntil(
        [&] {
            std::lock_guard<std::mutex> lock(tally.mutex);
            return tally.pending.isEmpty();
        },
        20000);
    {
        std::lock_guard<std::mutex> lock(tally.mutex);
        tally.measuring = false;
        const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
        double cpuUsSum = 0;
        int cpuSites = 0;
        for (int n = 0; n < siteCount; ++n) {
            const quint64 count = tally.perSite.value(sites.at(size_t(n)).name);
            if (count == 0)
                continue;
            cpuUsSum += double(cpuAfter.at(n) - cpuBefore.at(n)) * 1e6 / ticksPerSecond / double(count);
            ++cpuSites;
        }
        figures.cpuUsPerMessage = cpuSites ? cpuUsSum / cpuSites : -1;
        figures.messagesPerSecond = double(tally.messages) / elapsedS;
        figures.p50 = percentile(tally.changeLatencyMs, 0.50);
        figures.p99 = percentile(tally.changeLatencyMs, 0.99);
        figures.changes = tally.changeLatencyMs.size();
        figures.lost = tally.lost + quint64(tally.pending.size());
    }
    figures.rssMeanKiB = rssSamples ? rssSum / rssSamples : 0;
    for (Site &site : sites)
        ::kill(pid_t(site.publisher->processId()), SIGTERM);
    for (Site &site : sites)
        site.publisher->waitForFinished(30000);
    subscriber.disconnect();
    return figures;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QList<int> fleets = {1, 10, 50};
    int seconds = 30;
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--sites")) {
            fleets.clear();
            for (const QString &n : args.at(i + 1).split(QLatin1Char(',')))
                fleets << n.toInt();
        } else if (args.at(i) == QLatin1String("--seconds")) {
            seconds = qMax(1, args.at(i + 1).toInt());
        }
    }
    std::printf("bench_publish_fleet: sites of %d PXUs on paced buses time-scaled %dx (wire at %d baud), one "
                "publisher process each, one mosquitto on 127.0.0.1, %d s per fleet\n",
                PxusPerSite, TimeScale, 9600 * TimeScale, seconds);
    std::printf("%6s %10s %12s %12s %8s %6s %14s %14s %12s\n", "sites", "msg/s", "change p50", "change p99", "changes",
                "lost", "CPU/message", "RSS mean", "RSS max");
    bool ok = true;
    for (const int count : fleets) {
        const Figures f = runFleet(count, seconds, QStringLiteral(PXU_CLI_PATH));
        if (!f.started) {
            ok = false;
            continue;
        }
        std::printf("%6d %10.0f %9.0f ms %9.0f ms %8d %6llu %11.0f us %10.1f MiB %8.1f MiB\n", count,
                    f.messagesPerSecond, f.p50, f.p99, f.changes, static_cast<unsigned long long>(f.lost),
                    f.cpuUsPerMessage, f.rssMeanKiB / 1024.0, f.rssMaxKiB / 1024.0);
        std::fflush(stdout);
        ok = ok && f.lost == 0;
    }
    return ok ? 0 : 1;
}
