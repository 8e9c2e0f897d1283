// How soon the main window shows rows after Start on a site seen before: a
// paced 9600-baud simulated bus of 16 PXUs, all remembered for the port.
// With quick start on, the time from Start to the first row, to a row of
// every PXU and to the scan's end; then the same start with quick start off
// (the scan first). Prints one line.

#include "BenchWorkspace.h"
#include "CommandLineOptions.h"
#include "Constants.h"
#include "MainWindow.h"
#include "SeenBeforePxus.h"
#include "SimulatedBus.h"
#include "UserSettings.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QPushButton>
#include <QSet>
#include <QTableView>

#include <cstdio>
#include <memory>

namespace {

constexpr int Pxus = 16;
constexpr int WaitMs = 180000;

struct Start
{
    double firstRow = -1, allRows = -1, scanOver = -1; // seconds after Start; -1: never
};

// Opens a window on port (which presses Start) and times what it shows.
Start timeStart(const QString &port)
{
    Start figures;
    CommandLineOptions options;
    options.parse({QStringLiteral("bench"), QStringLiteral("--port"), port});
    QElapsedTimer clock;
    clock.start();
    auto window = std::make_unique<MainWindow>(options);
    window->show();
    auto *table = window->findChild<QTableView *>(QStringLiteral("deviceOverviewTableView"));
    auto *reload = window->findChild<QPushButton *>(QStringLiteral("reloadDevicesButton"));
    bool scanSeen = false;
    while (clock.elapsed() < WaitMs && figures.scanOver < 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const double now = clock.nsecsElapsed() / 1e9;
        const int rows = table->model()->rowCount();
        if (rows > 0 && figures.firstRow < 0)
            figures.firstRow = now;
        if (rows >= Pxus && figures.allRows < 0)
            figures.allRows = now;
        scanSeen = scanSeen || !reload->isEnabled();
        if (scanSeen && reload->isEnabled())
            figures.scanOver = now;
    }
    // Rows come after the scan when it goes first.
    while (clock.elapsed() < WaitMs && figures.allRows < 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const int rows = table->model()->rowCount();
        if (rows > 0 && figures.firstRow < 0)
            figures.firstRow = clock.nsecsElapsed() / 1e9;
        if (rows >= Pxus)
            figures.allRows = clock.nsecsElapsed() / 1e9;
    }
    return figures;
}

// Wire time of one poll chain (status, name, settings) of every PXU, from
// the first chain of each the bus logged: request and reply bytes at 10
// bits a byte.
double oneChainEachSeconds(const SimulatedBus &bus, const QStringList &addresses)
{
    QHash<quint64, int> replyBytes;
    for (const SimReplyRecord &reply : bus.replies())
        replyBytes[reply.requestSequence] += reply.sent.size();
    QSet<QString> seen;
    qint64 bytes = 0;
    for (const SimRequestRecord &r : bus.requests()) {
        if (!addresses.contains(r.request.address) || r.request.kind == SimRequestKind::Poll)
            continue;
        const QString key =
            r.request.address + QString::number(int(r.request.kind)) + QString::number(r.request.number);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        bytes += r.request.frame.size() + replyBytes.value(r.sequence);
    }
    return bytes * 10.0 / 9600.0;
}

QString text(double seconds)
{
    return seconds < 0 ? QStringLiteral("never") : QStringLiteral("%1 s").arg(seconds, 0, 'f', 2);
}

} // namespace

int main(int argc, char *argv[])
{
    Q_INIT_RESOURCE(resources);
    BenchWorkspace::preferOffscreenPlatform();
    QApplication app(argc, argv);
    const BenchWorkspace workspace;
    std::printf("bench_quick_start: %s\n", qPrintable(workspace.tuningLine()));
    if (!workspace.isValid()) {
        std::printf("bench_quick_start: failed: no scratch workspace\n");
        return 1;
    }

    QStringList addresses;
    for (int a = 1; a <= Pxus; ++a)
        addresses << QStringLiteral("%1").arg(a, 2, 16, QLatin1Char('0')).toUpper();
    SimulatedBus bus;
    if (!bus.startWithDevices(addresses.join(QLatin1Char(',')))) {
        std::printf("bench_quick_start: failed: %s\n", qPrintable(bus.errorString()));
        return 1;
    }
    bus.setPacing(true);
    // A site seen before: the window remembers its PXUs for this port.
    SeenBeforePxus::store(bus.slavePath(), addresses);

    UserSettings().setValue(KEY_QUICK_START, true);
    bus.clearLog();
    const Start quick = timeStart(bus.slavePath());
    const double chains = oneChainEachSeconds(bus, addresses);
    UserSettings().setValue(KEY_QUICK_START, false);
    const Start usual = timeStart(bus.slavePath());

    const double ratio = quick.allRows / chains;
    std::printf("bench_quick_start: paced 9600-baud bus, %d PXUs seen before (target first row <= 2 s, every PXU "
                "within 1.2 x one chain each): quick start first row %s after Start, every PXU %s (one chain each "
                "%.2f s on the wire: %.2f x), scan over %s; quick start off: first row %s, every PXU %s, "
                "scan over %s\n",
                Pxus, qPrintable(text(quick.firstRow)), qPrintable(text(quick.allRows)), chains, ratio,
                qPrintable(text(quick.scanOver)), qPrintable(text(usual.firstRow)), qPrintable(text(usual.allRows)),
                qPrintable(text(usual.scanOver)));
    return quick.firstRow >= 0 && quick.firstRow <= 2.0 && quick.allRows >= 0 && ratio <= 1.2 ? 0 : 1;
}
