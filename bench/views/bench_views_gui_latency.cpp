// GUI responsiveness of the main window on a full bus: 254 PXUs on an
// unpaced simulated bus (replies at pty speed, readings changing every poll),
// the real engine, the real window with its views. A 10 ms timer in the GUI
// thread measures how late the event loop serves it; the figures are its
// lateness (median, 99th percentile) and the CPU the GUI thread and the
// whole process use. Two more runs go through bus trouble: every PXU falling
// silent at once (a cable pulled: 254 disconnects), and the simulator
// stopped under the window (the port gone, reopened every 2 s). Prints one
// line.

#include "BenchWorkspace.h"
#include "CommandLineOptions.h"
#include "LatencyProbe.h"
#include "MainWindow.h"
#include "SimulatedBus.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTableView>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <sys/resource.h>

namespace {
constexpr int MeasureSeconds = 10;

double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
}

struct Measurement
{
    double median, p99, max, guiCpu, processCpu, cellUpdatesPerSecond;
};

// Runs the event loop for MeasureSeconds with the probe's 10 ms timer.
// event, when set, runs a third of the way into the measurement.
Measurement measure(QApplication &app, QAbstractItemModel *overviewModel,
                    const std::function<void()> &event = std::function<void()>())
{
    long long cellUpdates = 0;
    const auto counter =
        QObject::connect(overviewModel, &QAbstractItemModel::dataChanged, [&cellUpdates] { ++cellUpdates; });
    LatencyProbe probe;
    const double processCpuStart = processCpuSeconds();
    probe.start();
    if (event)
        QTimer::singleShot(MeasureSeconds * 1000 / 3, &app, event);
    QTimer::singleShot(MeasureSeconds * 1000, &app, &QCoreApplication::quit);
    app.exec();
    const LatencyProbe::Figures figures = probe.stop();
    QObject::disconnect(counter);
    return {figures.median,
            figures.p99,
            figures.max,
            figures.threadCpuPercent,
            (processCpuSeconds() - processCpuStart) / figures.seconds * 100.0,
            cellUpdates / figures.seconds};
}

int fail(const char *why)
{
    std::printf("bench_views_gui_latency: failed: %s\n", why);
    return 1;
}
} // namespace

int main(int argc, char *argv[])
{
    Q_INIT_RESOURCE(resources);
    BenchWorkspace::preferOffscreenPlatform();
    QApplication app(argc, argv);

    // The shipped tuning file (colour rules on) in a scratch working
    // directory, and a scratch per-user store.
    const BenchWorkspace workspace;
    std::printf("bench_views_gui_latency: %s\n", qPrintable(workspace.tuningLine()));
    if (!workspace.isValid())
        return fail("no scratch workspace");

    SimulatedBus bus;
    if (!bus.startFromFile(QStringLiteral(OPD_SOURCE_DIR "/sim/scenarios/full-bus.json")))
        return fail(qPrintable(bus.errorString()));
    bus.setPacing(false);

    CommandLineOptions options;
    if (!options.parse({QStringLiteral("bench"), QStringLiteral("--port"), bus.slavePath()}))
        return fail(qPrintable(options.errorText()));
    MainWindow window(options);
    window.show();

    auto *overview = window.findChild<QTableView *>(QStringLiteral("deviceOverviewTableView"));
    if (!overview || !overview->model())
        return fail("no overview table");

    // Wait for the scan to end and the table to hold the whole bus.
    QElapsedTimer scan;
    scan.start();
    while (overview->model()->rowCount() < 254 && scan.elapsed() < 120000)
        app.processEvents(QEventLoop::AllEvents, 50);
    if (overview->model()->rowCount() < 254)
        return fail("the table never held 254 PXUs");

    // Two runs: sorted by address (the default), then by the primary
    // current, which changes with nearly every poll and so keeps the sort
    // proxy busy.
    QString line = QStringLiteral("bench_views_gui_latency: main window, 254 PXUs unpaced, 10 ms timer lateness "
                                  "(target p99 <= 30 ms):");
    for (const int sortColumn : {1, 6}) {
        overview->sortByColumn(sortColumn, Qt::AscendingOrder);
        const Measurement m = measure(app, overview->model());
        line += QStringLiteral(" sorted by %1: median %2 ms, p99 %3 ms, max %4 ms, GUI thread CPU %5%, process CPU "
                               "%6%, %7 cell updates/s;")
                    .arg(sortColumn == 1 ? QStringLiteral("ID") : QStringLiteral("Ipri"))
                    .arg(m.median, 0, 'f', 2)
                    .arg(m.p99, 0, 'f', 2)
                    .arg(m.max, 0, 'f', 2)
                    .arg(m.guiCpu, 0, 'f', 0)
                    .arg(m.processCpu, 0, 'f', 0)
                    .arg(m.cellUpdatesPerSecond, 0, 'f', 0);
    }

    const auto report = [&line](const QString &what, const Measurement &m) {
        line += QStringLiteral(" %1: median %2 ms, p99 %3 ms, max %4 ms, GUI thread CPU %5%;")
                    .arg(what)
                    .arg(m.median, 0, 'f', 2)
                    .arg(m.p99, 0, 'f', 2)
                    .arg(m.max, 0, 'f', 2)
                    .arg(m.guiCpu, 0, 'f', 0);
    };
    overview->sortByColumn(1, Qt::AscendingOrder);
    const QStringList addresses = [] {
        QStringList list;
        for (int a = 0; a < 254; ++a)
            list << QStringLiteral("%1").arg(a, 2, 16, QLatin1Char('0')).toUpper();
        return list;
    }();
    report(QStringLiteral("every PXU silent at once"), measure(app, overview->model(), [&bus, &addresses] {
               for (const QString &address : addresses)
                   bus.setPresent(address, false);
           }));
    // The disconnects keep coming in while the PXUs are missed poll after
    // poll; the line tells how many the notice held when the run ended.
    const QString noticeText = window.findChild<QLabel *>(QStringLiteral("disconnectNoticeText"))->text();
    line += QStringLiteral(" %1 PXUs in the notice;").arg(noticeText.count(QStringLiteral(" at ")));
    for (const QString &address : addresses)
        bus.setPresent(address, true);
    report(QStringLiteral("simulator stopped"), measure(app, overview->model(), [&bus] { bus.stop(); }));

    line.chop(1);
    std::printf("%s\n", qPrintable(line));
    return 0;
}
