// Engine throughput and CPU cost against 254 PXUs on an unpaced bus (the
// pty moves bytes at memory speed): exchanges per second and CPU time of
// the engine thread per exchange.

#include "BenchEngine.h"
#include "BenchWorkspace.h"
#include "SimulatedBus.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QTimer>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const BenchWorkspace workspace; // the shipped tuning
    if (!workspace.isValid())
        return 1;
    out << "bench_engine_cost: " << workspace.tuningLine() << Qt::endl;
    constexpr int MeasureMs = 12000;
    constexpr int Rounds = 4;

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
    // Settle for one second, then measure without and with a reader of the
    // exchange records, in turns, so drift of the machine hits both alike.
    BenchEngine::waitUntil([] { return false; }, 1000);
    bus.clearLog();

    ExchangeRecordQueue &records = runner.engine().exchangeRecords();
    QTimer drain;
    quint64 drained = 0;
    QObject::connect(&drain, &QTimer::timeout, [&] { drained += quint64(records.takeAll().size()); });
    drain.start(100);

    struct Sample
    {
        quint64 exchanges = 0;
        qint64 cpuNanos = 0;
        double seconds = 0;
    };
    Sample without, with;
    auto measure = [&](Sample &sample) {
        const quint64 requestsBefore = bus.requestCount();
        const qint64 cpuBefore = runner.engineCpuNanos();
        QElapsedTimer wall;
        wall.start();
        BenchEngine::waitUntil([] { return false; }, MeasureMs / Rounds);
        sample.cpuNanos += runner.engineCpuNanos() - cpuBefore;
        sample.seconds += wall.nsecsElapsed() / 1e9;
        sample.exchanges += bus.requestCount() - requestsBefore;
    };
    for (int round = 0; round < Rounds; ++round) {
        measure(without);
        records.attachReader();
        measure(with);
        records.detachReader();
    }

    // The pty goes away under the running engine: what the engine thread
    // spends afterwards (a port left open would spin on read errors).
    bool failed = false;
    QObject::connect(&runner.engine(), &SerialProcessor::communicationFailed, &runner, [&] { failed = true; });
    bus.closeMaster();
    BenchEngine::waitUntil([&] { return failed; }, 10000);
    const qint64 cpuAfterLoss = runner.engineCpuNanos();
    QElapsedTimer sinceLoss;
    sinceLoss.start();
    BenchEngine::waitUntil([] { return false; }, 1000);
    const double lostCpuMs = (runner.engineCpuNanos() - cpuAfterLoss) / 1e6;
    const double lostWallMs = sinceLoss.nsecsElapsed() / 1e6;
    runner.stop();

    auto usPerExchange = [](const Sample &s) { return s.cpuNanos / 1000.0 / qMax<quint64>(s.exchanges, 1); };
    out << QString("bench_engine_cost: 254 PXUs, unpaced bus: %1 exchanges/s, engine CPU %2 us per exchange")
               .arg(without.exchanges / without.seconds, 0, 'f', 0)
               .arg(usPerExchange(without), 0, 'f', 1)
        << Qt::endl;
    out << QString("bench_engine_cost: with a reader of the exchange records: %1 exchanges/s, %2 us per "
                   "exchange (%3 %4 %), %5 records drained")
               .arg(with.exchanges / with.seconds, 0, 'f', 0)
               .arg(usPerExchange(with), 0, 'f', 1)
               .arg(usPerExchange(with) >= usPerExchange(without) ? "+" : "-")
               .arg(qAbs(usPerExchange(with) / usPerExchange(without) - 1) * 100, 0, 'f', 1)
               .arg(drained)
        << Qt::endl;
    out << QString("bench_engine_cost: after the pty closed%1: engine CPU %2 ms in %3 ms")
               .arg(failed ? "" : " (no failure reported)")
               .arg(lostCpuMs, 0, 'f', 1)
               .arg(lostWallMs, 0, 'f', 0)
        << Qt::endl;
    return 0;
}
