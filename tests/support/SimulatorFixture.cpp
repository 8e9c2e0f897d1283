/*
 * Starts a simulated bus from one of several scenario forms and lets a test wait for its effects.
 * The start functions all end in afterStart(), which records the error and settles the pacing. The
 * wait functions all go through waitUntil(), which polls a condition while processing the calling
 * thread's events. Requests are looked up in the bus's own log, so the fixture keeps no copy of
 * them.
 */
#include "SimulatorFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#ifndef OPD_FIXTURE_SOURCE_DIR
#define OPD_FIXTURE_SOURCE_DIR ""
#endif

SimulatorFixture::SimulatorFixture() = default;

SimulatorFixture::~SimulatorFixture()
{
    stop();
}

QString SimulatorFixture::scenarioPath(const QString &fileName)
{
    // The environment variable counts only if its directory holds sim/scenarios; otherwise the
    // path compiled in is used.
    QString root = qEnvironmentVariable("OPD_SOURCE_DIR");
    if (root.isEmpty() || !QDir(root).exists(QStringLiteral("sim/scenarios")))
        root = QStringLiteral(OPD_FIXTURE_SOURCE_DIR);
    return QDir(root).filePath(QStringLiteral("sim/scenarios/") + fileName);
}

void SimulatorFixture::afterStart(bool ok)
{
    lastError = ok ? QString() : simulatedBus.errorString();
    // Done after the start so that it overrides the pacing a scenario asked for.
    // keepScenarioPacing() therefore has to be called before starting.
    if (ok && !keepPacing)
        simulatedBus.setPacing(false);
}

bool SimulatorFixture::start(const QString &scenario)
{
    const QString trimmed = scenario.trimmed();
    if (trimmed.startsWith(QLatin1Char('{')))
        return startJson(trimmed.toUtf8());
    // The order decides: an existing path wins over a scenario of the same name. "demo.json" is
    // otherwise looked up under sim/scenarios, and "01,05,1A" falls through to the address list. A
    // mistyped .json name is still treated as a file, not as addresses.
    if (QFileInfo::exists(trimmed))
        return startFile(trimmed);
    if (trimmed.endsWith(QLatin1String(".json")))
        return startFile(scenarioPath(trimmed));
    return startDevices(trimmed);
}

bool SimulatorFixture::startJson(const QByteArray &json)
{
    const bool ok = simulatedBus.startFromJson(json);
    afterStart(ok);
    return ok;
}

bool SimulatorFixture::startFile(const QString &path)
{
    const bool ok = simulatedBus.startFromFile(path);
    afterStart(ok);
    return ok;
}

bool SimulatorFixture::startDevices(const QString &addressList)
{
    const bool ok = simulatedBus.startWithDevices(addressList);
    afterStart(ok);
    return ok;
}

void SimulatorFixture::stop()
{
    simulatedBus.stop();
}

QString SimulatorFixture::errorString() const
{
    return lastError;
}

bool SimulatorFixture::waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        // Checked before the clock, so a time-out of 0 still tests the condition once, and one
        // that turns true during the last sleep still counts.
        if (condition())
            return true;
        if (timer.elapsed() >= timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

bool SimulatorFixture::waitForRequest(const RequestPredicate &predicate, int timeoutMs, SimRequestRecord *found)
{
    return waitUntil(
        [&] {
            // Searches the log again on each round, so a request logged before this call also
            // satisfies it. Call clearLog() first to wait for a new one.
            const QList<SimRequestRecord> hit = simulatedBus.requestsMatching(predicate, 1);
            if (hit.isEmpty())
                return false;
            if (found)
                *found = hit.first();
            return true;
        },
        timeoutMs);
}

bool SimulatorFixture::waitForRequest(const QString &address, SimRequestKind kind, int number, int timeoutMs,
                                      SimRequestRecord *found)
{
    // Lets "1a" match a request logged for "1A".
    const QString a = address.toUpper();
    return waitForRequest(
        [&](const SimRequestRecord &r) { return r.request.address == a && r.request.is(kind, number); }, timeoutMs,
        found);
}

bool SimulatorFixture::waitForRequestCount(const RequestPredicate &predicate, int count, int timeoutMs)
{
    // A count of 0 is met at once.
    return waitUntil([&] { return simulatedBus.requestsMatching(predicate, count).size() >= count; }, timeoutMs);
}

bool SimulatorFixture::waitForDeviceTime(double seconds, int timeoutMs)
{
    // The target is in device seconds but the time-out in real milliseconds: at time scale 10, 20
    // device seconds take about 2000 ms.
    return waitUntil([&] { return simulatedBus.deviceTime() >= seconds; }, timeoutMs);
}

bool SimulatorFixture::waitForState(const QString &address, int pxuState, int timeoutMs)
{
    // The state is sampled between event rounds, so one that lasts only briefly can be missed.
    return waitUntil([&] { return simulatedBus.device(address).state == pxuState; }, timeoutMs);
}

QList<SimRequestRecord> SimulatorFixture::requestsTo(const QString &address) const
{
    const QString a = address.toUpper();
    return requestsMatching([&](const SimRequestRecord &r) { return r.request.address == a; });
}

QList<SimRequestRecord> SimulatorFixture::requestsMatching(const RequestPredicate &predicate) const
{
    return simulatedBus.requestsMatching(predicate);
}
