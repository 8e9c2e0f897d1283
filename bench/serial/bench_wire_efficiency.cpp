// Steady poll-cycle time of the engine against 32 PXUs on a bus paced at
// 9600 baud 8N1 with no device latency, divided by the wire time of the
// same exchanges (request and reply bytes, 10 bits each). 1.00 means the
// engine adds nothing to what the wire itself costs.

#include "BenchEngine.h"
#include "BenchWorkspace.h"
#include "SimulatedBus.h"

#include <QCoreApplication>
#include <QHash>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    // Background discovery off: the figure is the engine's own overhead.
    const BenchWorkspace workspace({{"SerialSettings/DISCOVERY_INTERVAL", 0}});
    if (!workspace.isValid())
        return 1;
    out << "bench_wire_efficiency: " << workspace.tuningLine() << Qt::endl;
    constexpr int Devices = 32;
    constexpr int Cycles = 4;
    constexpr double Baud = 9600.0;

    QStringList addresses;
    for (int a = 1; a <= Devices; ++a)
        addresses << QString("%1").arg(a, 2, 16, QChar('0')).toUpper();
    SimulatedBus bus;
    if (!bus.startWithDevices(addresses.join(','))) {
        out << "bench_wire_efficiency: simulator failed: " << bus.errorString() << Qt::endl;
        return 1;
    }
    bus.setPacing(true);
    bus.setLatencyMs(0);

    BenchEngine runner(bus.slavePath());
    runner.start();
    // The scan runs at production intervals (about 27 s for 222 empty addresses).
    if (!BenchEngine::waitUntil([&] { return runner.scanDone; }, 120000)) {
        out << "bench_wire_efficiency: scan did not finish" << Qt::endl;
        return 1;
    }

    auto cycleStarts = [&] {
        QList<SimRequestRecord> starts;
        for (const SimRequestRecord &r : bus.requests()) {
            if (r.request.address == addresses.first() && r.request.is(SimRequestKind::Execute, 3))
                starts << r;
        }
        return starts;
    };
    // One cycle to settle, then the measured ones.
    bus.clearLog();
    if (!BenchEngine::waitUntil([&] { return cycleStarts().size() >= Cycles + 2; }, 600000)) {
        out << "bench_wire_efficiency: polling stalled" << Qt::endl;
        return 1;
    }
    runner.stop();

    const QList<SimRequestRecord> starts = cycleStarts();
    const SimRequestRecord &first = starts.at(1);
    const SimRequestRecord &last = starts.at(1 + Cycles);
    QHash<quint64, int> replyBytes;
    for (const SimReplyRecord &reply : bus.replies())
        replyBytes[reply.requestSequence] += reply.sent.size();
    qint64 wireBytes = 0;
    int exchanges = 0;
    for (const SimRequestRecord &r : bus.requests()) {
        if (r.sequence >= first.sequence && r.sequence < last.sequence) {
            wireBytes += r.request.frame.size() + replyBytes.value(r.sequence);
            ++exchanges;
        }
    }
    const double cycleSeconds = (last.arrivalUs - first.arrivalUs) / 1e6 / Cycles;
    const double wireSeconds = wireBytes * 10.0 / Baud / Cycles;
    out << QString("bench_wire_efficiency: %1 PXUs at 9600 baud, %2 exchanges per cycle: "
                   "poll cycle %3 s, wire time %4 s, ratio %5")
               .arg(Devices)
               .arg(exchanges / Cycles)
               .arg(cycleSeconds, 0, 'f', 3)
               .arg(wireSeconds, 0, 'f', 3)
               .arg(cycleSeconds / wireSeconds, 0, 'f', 4)
        << Qt::endl;
    return 0;
}
