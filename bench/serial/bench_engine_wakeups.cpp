// How often the engine thread wakes up and how much CPU it uses per
// exchange on a paced 9600-baud bus of 254 PXUs, the simulator running in a
// process of its own beside it (its CPU over the same window is printed as
// the yardstick of the same run); then the CPU of the whole application, a
// process of its own, on a paced bus of 64 PXUs once its scan is over.
// A wake-up is a voluntary context switch of the engine thread: each time
// it blocks in the event loop and is woken again. Measured from the second
// poll cycle on (the first one reads every name for the first time).
//
// Prints the tuning it runs with, then two lines of figures.

#include "BenchEngine.h"
#include "BenchWorkspace.h"
#include "ProcessCpu.h"
#include "SimulatedBus.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTextStream>
#include <QThread>

namespace {

constexpr int WarmUpMs = 3000;
constexpr int WindowMs = 20000;
constexpr int AppPxus = 64;
constexpr double WakeupTarget = 3.0;
constexpr double EngineCpuTargetUs = 150.0;
constexpr double AppCpuTargetPercent = 1.0;

QStringList addresses(int first, int last)
{
    QStringList list;
    for (int a = first; a <= last; ++a)
        list << QString("%1").arg(a, 2, 16, QChar('0')).toUpper();
    return list;
}

struct EngineFigures
{
    double wakeupsPerExchange = 0, engineUs = 0, simulatorUs = 0;
    int exchanges = 0;
};

bool measureEngine(const QString &simulator, EngineFigures *figures, QTextStream &out)
{
    QProcess sim;
    sim.start(simulator, {"--devices", "00-FD"});
    if (!sim.waitForStarted(10000) || !sim.waitForReadyRead(10000)) {
        out << "bench_engine_wakeups: simulator did not start" << Qt::endl;
        return false;
    }
    const QString slave = QString::fromLocal8Bit(sim.readLine()).trimmed();

    BenchEngine runner(slave);
    runner.engine().setInitialDevices(addresses(0x00, 0xFD));
    runner.start();
    // One cycle first: the engine knows every name's length from then on.
    if (!BenchEngine::waitUntil([&] { return runner.rowsReceived >= 254; }, 180000)) {
        out << "bench_engine_wakeups: the first poll cycle did not end" << Qt::endl;
        return false;
    }
    BenchEngine::waitUntil([] { return false; }, WarmUpMs);
    const quint64 rowsBefore = runner.rowsReceived;
    const qint64 wakeupsBefore = runner.engineWakeups();
    const qint64 engineBefore = runner.engineCpuNanos();
    const qint64 simBefore = processCpuNanos(sim.processId());
    BenchEngine::waitUntil([] { return false; }, WindowMs);
    const qint64 simAfter = processCpuNanos(sim.processId());
    const qint64 engineAfter = runner.engineCpuNanos();
    const qint64 wakeupsAfter = runner.engineWakeups();
    const quint64 rows = runner.rowsReceived - rowsBefore;
    runner.stop();
    sim.terminate();
    sim.waitForFinished(5000);

    // Every PXU answers: a row is a status, a name and a settings exchange.
    figures->exchanges = int(rows * 3);
    if (figures->exchanges == 0) {
        out << "bench_engine_wakeups: no rows" << Qt::endl;
        return false;
    }
    figures->wakeupsPerExchange = double(wakeupsAfter - wakeupsBefore) / figures->exchanges;
    figures->engineUs = (engineAfter - engineBefore) / 1e3 / figures->exchanges;
    figures->simulatorUs = (simAfter - simBefore) / 1e3 / figures->exchanges;
    return true;
}

bool measureApplication(const QString &application, const BenchWorkspace &workspace, double *percent, QTextStream &out)
{
    const QStringList pxus = addresses(1, AppPxus);
    SimulatedBus bus;
    if (!bus.startWithDevices(pxus.join(','))) {
        out << "bench_engine_wakeups: simulator failed: " << bus.errorString() << Qt::endl;
        return false;
    }
    bus.setPacing(true);
    bus.setLatencyMs(0);

    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", workspace.path());
    env.insert("XDG_CONFIG_HOME", workspace.path() + "/config");
    app.setProcessEnvironment(env);
    app.setWorkingDirectory(workspace.path());
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app.start(application, {"--port", bus.slavePath()});
    if (!app.waitForStarted(10000)) {
        out << "bench_engine_wakeups: application did not start" << Qt::endl;
        return false;
    }
    // The scan is over once the last PXU's status is asked for.
    const bool polling = BenchEngine::waitUntil(
        [&] {
            for (const SimRequestRecord &r : bus.requests()) {
                if (r.request.address == pxus.last() && r.request.is(SimRequestKind::Execute, 3))
                    return true;
            }
            return false;
        },
        120000);
    if (!polling) {
        out << "bench_engine_wakeups: the application did not start polling" << Qt::endl;
        app.kill();
        app.waitForFinished(5000);
        return false;
    }
    BenchEngine::waitUntil([] { return false; }, WarmUpMs);
    const qint64 before = processCpuNanos(app.processId());
    QElapsedTimer wall;
    wall.start();
    BenchEngine::waitUntil([] { return false; }, WindowMs);
    const qint64 after = processCpuNanos(app.processId());
    *percent = 100.0 * (after - before) / double(wall.nsecsElapsed());
    app.terminate();
    if (!app.waitForFinished(10000))
        app.kill();
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    BenchWorkspace workspace({{"SerialSettings/BYTES_RECEIVED_WAIT_TIME", 1500},
                              {"SerialSettings/DISCONNECTED_COUNT", 3},
                              {"SerialSettings/DISCOVERY_INTERVAL", 5000}});
    if (!workspace.isValid())
        return 1;
    out << "bench_engine_wakeups: " << workspace.tuningLine()
        << " (the 254-PXU run polls a given list: no scan, no discovery)" << Qt::endl;
    const QString bin = QCoreApplication::applicationDirPath();

    EngineFigures engine;
    if (!measureEngine(bin + "/pxu-simulator", &engine, out))
        return 1;
    out << QString("bench_engine_wakeups: 254 PXUs paced at 9600 baud, %1 exchanges in %2 s: "
                   "%3 wake-ups per exchange (target <= %4), engine CPU %5 us per exchange (target <= %6), "
                   "simulator process %7 us per exchange")
               .arg(engine.exchanges)
               .arg(WindowMs / 1000)
               .arg(engine.wakeupsPerExchange, 0, 'f', 2)
               .arg(WakeupTarget, 0, 'f', 0)
               .arg(engine.engineUs, 0, 'f', 0)
               .arg(EngineCpuTargetUs, 0, 'f', 0)
               .arg(engine.simulatorUs, 0, 'f', 0)
        << Qt::endl;

    double percent = 0;
    if (!measureApplication(bin + "/orvanta-pelorin-dezivid", workspace, &percent, out))
        return 1;
    out << QString("bench_engine_wakeups: whole application on %1 PXUs paced at 9600 baud, polling: "
                   "%2 % of a core (target <= %3 %)")
               .arg(AppPxus)
               .arg(percent, 0, 'f', 2)
               .arg(AppCpuTargetPercent, 0, 'f', 0)
        << Qt::endl;
    const bool met = engine.wakeupsPerExchange <= WakeupTarget && engine.engineUs <= EngineCpuTargetUs
                     && percent <= AppCpuTargetPercent;
    return met ? 0 : 2;
}
