// GUI responsiveness and memory of the main window with the bus monitor open
// on a full bus: 254 PXUs on an unpaced simulated bus (replies at pty
// speed), the real engine, the real window, the monitor opened through its
// button. A 10 ms timer in the GUI thread measures how late the event loop
// serves it while the monitor's table fills, and again once the table is at
// its cap of 100,000 lines; the resident memory is sampled when the cap is
// reached and after two further runs at the cap, where it must stay flat.
// Prints one line.

#include "BenchWorkspace.h"
#include "BusMonitorWindow.h"
#include "CommandLineOptions.h"
#include "LatencyProbe.h"
#include "MainWindow.h"
#include "SimulatedBus.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTableView>

#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * sysconf(_SC_PAGESIZE) / (1024.0 * 1024.0) : -1;
}

using Measurement = LatencyProbe::Figures;

// Runs the event loop with the probe's 10 ms timer until `done` holds
// (checked every tick) or `limitMs` passes.
Measurement measure(QApplication &app, const std::function<bool()> &done, int limitMs)
{
    LatencyProbe probe;
    probe.setOnTick([&] {
        if (done() || probe.elapsedMs() >= limitMs)
            app.quit();
    });
    probe.start();
    app.exec();
    return probe.stop();
}

QString describe(const Measurement &m)
{
    return QStringLiteral("median %1 ms, p99 %2 ms, max %3 ms, GUI thread CPU %4%")
        .arg(m.median, 0, 'f', 2)
        .arg(m.p99, 0, 'f', 2)
        .arg(m.max, 0, 'f', 2)
        .arg(m.threadCpuPercent, 0, 'f', 0);
}

int fail(const char *why)
{
    std::printf("bench_monitor_gui_latency: failed: %s\n", why);
    return 1;
}
} // namespace

int main(int argc, char *argv[])
{
    Q_INIT_RESOURCE(resources);
    BenchWorkspace::preferOffscreenPlatform();
    QApplication app(argc, argv);

    const BenchWorkspace workspace;

    std::printf("bench_monitor_gui_latency: %s\n", qPrintable(workspace.tuningLine()));
    if (!workspace.isValid())
        return fail("no scratch workspace");

    SimulatedBus bus;
    if (!bus.startFromFile(QStringLiteral(OPD_SOURCE_DIR "/sim/scenarios/full-bus.json")))
        return fail(qPrintable(bus.errorString()));
    bus.setPacing(false);
    bus.setLogLimit(1000); // the simulator's own log is not what is measured

    CommandLineOptions options;
    if (!options.parse({QStringLiteral("bench"), QStringLiteral("--port"), bus.slavePath()}))
        return fail(qPrintable(options.errorText()));
    MainWindow window(options);
    window.show();

    auto *overview = window.findChild<QTableView *>(QStringLiteral("deviceOverviewTableView"));
    if (!overview || !overview->model())
        return fail("no overview table");
    QElapsedTimer scan;
    scan.start();
    while (overview->model()->rowCount() < 254 && scan.elapsed() < 120000)
        app.processEvents(QEventLoop::AllEvents, 50);
    if (overview->model()->rowCount() < 254)
        return fail("the table never held 254 PXUs");

    // The same bus without the monitor, for comparison.
    const double rssBaselineStart = residentMegabytes();
    const Measurement baseline = measure(
        app, [] { return false; }, 30000);
    const double rssBaselineEnd = residentMegabytes();

    auto *button = window.findChild<QPushButton *>(QStringLiteral("busMonitorButton"));
    if (!button)
        return fail("no bus monitor button");
    button->click();
    auto *monitor = window.findChild<BusMonitorWindow *>();
    if (!monitor || !monitor->isVisible())
        return fail("the bus monitor did not open");
    const ExchangeLogModel &log = monitor->logModel();

    const double rssBefore = residentMegabytes();
    const Measurement filling = measure(
        app, [&log] { return log.rowCount() >= log.capacity(); }, 600000);
    if (log.rowCount() < log.capacity())
        return fail("the monitor's table never reached its cap");
    const double rssAtCap = residentMegabytes();
    const quint64 exchangesAtCap = monitor->statistics().bus().exchanges;
    const Measurement atCap = measure(
        app, [] { return false; }, 30000);
    const double rssAfter = residentMegabytes();
    const double exchangesPerSecond = (monitor->statistics().bus().exchanges - exchangesAtCap) / atCap.seconds;
    // Another minute at the cap: what grows once the per-PXU latency samples
    // are full and the allocator has settled.
    measure(
        app, [] { return false; }, 60000);
    const double rssLater = residentMegabytes();

    std::printf("bench_monitor_gui_latency: main window + bus monitor, 254 PXUs unpaced, 10 ms timer lateness "
                "(target p99 <= 30 ms): without the monitor (30 s): %s, RSS %.1f -> %.1f MB; filling the table (%.0f "
                "s): %s; at the cap of %d lines (30 s): %s; "
                "%.0f exchanges/s recorded, %llu lost; RSS %.1f MB before opening, %.1f MB at the cap, %.1f MB "
                "30 s later (%+.1f MB), %.1f MB another 60 s later (%+.1f MB)\n",
                qPrintable(describe(baseline)), rssBaselineStart, rssBaselineEnd, filling.seconds,
                qPrintable(describe(filling)), log.capacity(), qPrintable(describe(atCap)), exchangesPerSecond,
                static_cast<unsigned long long>(monitor->lostRecordCount()), rssBefore, rssAtCap, rssAfter,
                rssAfter - rssAtCap, rssLater, rssLater - rssAfter);
    return 0;
}
