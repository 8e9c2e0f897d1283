// Engine throughput and CPU cost against 254 PXUs on an unpaced bus (the
// pty moves bytes at memory speed): exchanges per second and CPU time of
// the engine thread per exchange.

#include "BenchEngine.h"
#include "SimulatedBus.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    constexpr int MeasureMs = 5000;

    QStringList addresses;
    for (int a = 0; a <= 0xFD; ++a)
        addresses << QString("%1").arg(a, 2, 16, QChar('0')).toUpper();
    SimulatedBus bus;
    if (!bus.startWithDevices(addresses.join(','))) {
        out << "bench_engine_cost: simulator failed: " << bus.errorString() << Qt::endl;
        return 1;
    }
    bus.setPacing(false);

    BenchEngine runner(bus.slavePath());
    runner.start();
    if (!BenchEngine::waitUntil([&] { return runner.scanDone; }, 120000)
        || runner.engine().deviceCount() != addresses.size()) {
        out << "bench_engine_cost: scan did not find every PXU" << Qt::endl;
        return 1;
    }
    // Settle for one second, then measure.
    BenchEngine::waitUntil([] { return false; }, 1000);
    bus.clearLog();

    const quint64 requestsBefore = bus.requestCount();
    const qint64 cpuBefore = runner.engineCpuNanos();
    QElapsedTimer wall;
    wall.start();
    BenchEngine::waitUntil([] { return false; }, MeasureMs);
    const qint64 cpuAfter = runner.engineCpuNanos();
    const double seconds = wall.nsecsElapsed() / 1e9;
    const quint64 exchanges = bus.requestCount() - requestsBefore;
    runner.stop();

    out << QString("bench_engine_cost: 254 PXUs, unpaced bus: %1 exchanges/s, engine CPU %2 us per exchange")
               .arg(exchanges / seconds, 0, 'f', 0)
               .arg((cpuAfter - cpuBefore) / 1000.0 / qMax<quint64>(exchanges, 1), 0, 'f', 1)
        << Qt::endl;
    return 0;
}
