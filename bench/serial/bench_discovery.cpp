// Background discovery on a paced 16-PXU bus at 9600 baud with the shipped
// tuning (a probe every 5 s at most, never more than 3 % of the time): how
// soon a PXU seen before on this port is back after powering up, how soon
// a PXU at a new address is found, and what the probes cost polling.

#include "BenchEngine.h"
#include "BenchWorkspace.h"
#include "SimulatedBus.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const BenchWorkspace workspace; // the shipped tuning
    if (!workspace.isValid())
        return 1;
    out << "bench_discovery: " << workspace.tuningLine() << Qt::endl;

    SimulatedBus bus;
    QByteArray json = "{\"animate\": false, \"bus\": {\"pacing\": true}, \"devices\": [";
    for (int a = 1; a <= 16; ++a)
        json += "{\"address\": \"" + QByteArray::number(a, 16).rightJustified(2, '0').toUpper() + "\"},";
    // Both silent during the scan: 40 was seen here before, C0 is new.
    json += "{\"address\": \"40\", \"unanswered\": [\"p\"]}, {\"address\": \"C0\", \"unanswered\": [\"p\"]}]}";
    if (!bus.startFromJson(json)) {
        out << "bench_discovery: simulator did not start" << Qt::endl;
        return 1;
    }
    bus.setLogLimit(400000);
    BenchEngine engine(bus.slavePath());
    engine.engine().setRememberedDevices({"01", "40"});
    engine.start();
    if (!BenchEngine::waitUntil([&] { return engine.scanDone; }, 120000)) {
        out << "bench_discovery: scan did not end" << Qt::endl;
        return 1;
    }
    bus.clearLog();
    // One steady cycle without new PXUs first, for its length.
    QElapsedTimer clock;
    bus.setUnanswered("40", SimRequestKind::Poll, 0, false);
    clock.start();
    if (!BenchEngine::waitUntil([&] { return engine.engine().deviceList().contains("40"); }, 600000)) {
        out << "bench_discovery: the seen-before PXU was not found" << Qt::endl;
        return 1;
    }
    const double seenBeforeS = clock.elapsed() / 1000.0;

    bus.setUnanswered("C0", SimRequestKind::Poll, 0, false);
    clock.restart();
    if (!BenchEngine::waitUntil([&] { return engine.engine().deviceList().contains("C0"); }, 3600000)) {
        out << "bench_discovery: the new PXU was not found within an hour" << Qt::endl;
        return 1;
    }
    const double newS = clock.elapsed() / 1000.0;
    engine.stop();

    // Cost: wire time of the probes against the polling around them.
    const QList<SimRequestRecord> requests = bus.requests();
    QList<qint64> cycleStarts;
    qint64 probeUs = 0;
    int probes = 0;
    for (int i = 0; i + 1 < requests.size(); ++i) {
        const SimRequestRecord &r = requests.at(i);
        if (r.request.address == "01" && r.request.is(SimRequestKind::Execute, 3))
            cycleStarts << r.arrivalUs;
        if (r.request.kind == SimRequestKind::Poll) {
            ++probes;
            probeUs += requests.at(i + 1).arrivalUs - r.arrivalUs;
        }
    }
    const double spanS = cycleStarts.size() > 1 ? (cycleStarts.last() - cycleStarts.first()) / 1e6 : 0.0;
    const double cycleS = cycleStarts.size() > 1 ? spanS / (cycleStarts.size() - 1) : 0.0;
    out << QString("bench_discovery: 16 PXUs paced, poll cycle %1 s; seen-before PXU back after %2 s "
                   "(target one cycle + 10 s); new address found after %3 s (one sweep of 236 free addresses "
                   "at most); %4 probes of %5 ms, polling %6 % slower (target at most 3 %)")
               .arg(cycleS, 0, 'f', 2)
               .arg(seenBeforeS, 0, 'f', 1)
               .arg(newS, 0, 'f', 0)
               .arg(probes)
               .arg(probes ? probeUs / 1000.0 / probes : 0.0, 0, 'f', 1)
               .arg(spanS > 0 ? 100.0 * probeUs / 1e6 / (spanS - probeUs / 1e6) : 0.0, 0, 'f', 2)
        << Qt::endl;
    return 0;
}
