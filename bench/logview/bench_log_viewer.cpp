// The log viewer on a month of a large site: a generated log of 128 PXUs
// over 29 days (1 GB by default) with an episode of trouble per PXU and
// day, two appended runs after 15-minute stops and a last line cut by a
// crash, in the data logger's exact format. Prints the time to the first
// plot after the file is opened, the time to the whole index, peak memory
// while reading and how late the window's event loop was meanwhile. Then
// the events list with 100 000 events: the time of each change of filter
// (PXU, kind, search) and of a sort, until the window has drawn again.
// Files are written beforehand (so they are read from the page cache) into
// a temporary folder and deleted after.
//
//   bench_log_viewer [MB]                 the size of the month (default 1000)
//   bench_log_viewer --write FILE MB      only write such a month, e.g. to look at it
#include "LatencyProbe.h"
#include "LogEventModel.h"
#include "LogEventPane.h"
#include "LogPlotView.h"
#include "LogViewerWindow.h"
#include "SyntheticSiteLog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// kB of a /proc/self/status line ("VmHWM:", "VmRSS:").
long statusKb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').first().toLong();
    }
    return -1;
}

void resetPeakRss()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// Opens path in the window and runs the event loop until it is read.
struct Opened
{
    qint64 firstPlotMs = -1;
    qint64 indexedMs = -1;
    LatencyProbe::Figures gui;
};

Opened openAndWait(LogViewerWindow *window, const QString &path)
{
    Opened result;
    LatencyProbe probe;
    QElapsedTimer clock;
    QEventLoop loop;
    auto drawn = QObject::connect(window->plotView(), &LogPlotView::drawn, &loop, [&](int points) {
        if (result.firstPlotMs < 0 && points > 0)
            result.firstPlotMs = clock.elapsed();
    });
    auto ended = QObject::connect(window, &LogViewerWindow::readingEnded, &loop, [&]() {
        result.indexedMs = clock.elapsed();
        loop.quit();
    });
    probe.start();
    clock.start();
    window->openFiles({path});
    loop.exec();
    result.gui = probe.stop();
    QObject::disconnect(drawn);
    QObject::disconnect(ended);
    return result;
}

bool measureMonth(qint64 megabytes, const QString &folder)
{
    const SyntheticSiteLog log(128);
    const QString path = folder + QStringLiteral("/month.csv");
    SyntheticSiteLog::Written written;
    if (!log.write(path, log.month(megabytes * 1000 * 1000), &written))
        return false;
    const qint64 size = QFileInfo(path).size();
    resetPeakRss();
    auto *window = new LogViewerWindow;
    window->resize(1366, 768);
    window->show();
    QCoreApplication::processEvents();
    const Opened opened = openAndWait(window, path);
    const long peakKb = statusKb("VmHWM:");
    const bool complete = window->index() && window->index()->finished;
    const qint64 rows = complete ? window->index()->rowCount : 0;
    const int events = complete ? window->index()->events.size() : 0;
    delete window;
    QFile::remove(path);
    std::printf("bench_log_viewer: month of 128 PXUs, %.1f days, %.0f MB, %lld rows, %lld episodes, %d events, "
                "2 appended runs, cut last line\n"
                "  first plot %lld ms after open (target <= 500), indexed %.2f s (target <= 5), %.0f MB/s, "
                "peak RSS %.0f MB (target <= 200), GUI lateness p99 %.1f ms max %.1f ms%s\n",
                written.spanSeconds / 86400.0, size / 1e6, static_cast<long long>(rows),
                static_cast<long long>(written.episodes), events, static_cast<long long>(opened.firstPlotMs),
                opened.indexedMs / 1000.0, size / 1e6 / qMax(0.001, opened.indexedMs / 1000.0), peakKb / 1024.0,
                opened.gui.p99, opened.gui.max, complete ? "" : " (NOT COMPLETE)");
    return complete;
}

// One change of the events filter, until the window has drawn it.
double timed(const std::function<void()> &change)
{
    QElapsedTimer clock;
    clock.start();
    change();
    QCoreApplication::processEvents();
    return clock.nsecsElapsed() / 1e6;
}

bool measureFilter(const QString &folder)
{
    // 128 PXUs, each with a loop open every 10 s for 3 s: two events each.
    const SyntheticSiteLog log(128);
    SyntheticSiteLog::Shape shape;
    shape.cycles = 3200;
    shape.episodeEveryCycles = 10;
    shape.episodeCycles = 3;
    shape.appendedRuns = 0;
    const QString path = folder + QStringLiteral("/busy.csv");
    if (!log.write(path, shape))
        return false;
    auto *window = new LogViewerWindow;
    window->resize(1366, 768);
    window->show();
    openAndWait(window, path);
    const int events = window->index() ? window->index()->events.size() : 0;
    LogEventPane *pane = window->eventsPane();
    QVector<double> times;
    struct Step
    {
        const char *what;
        std::function<void()> change;
    };
    const QVector<Step> steps = {
        {"all PXUs", [&]() { pane->pxuFilter()->setCurrentIndex(1); }},
        {"one PXU", [&]() { pane->pxuFilter()->setCurrentIndex(5); }},
        {"all PXUs", [&]() { pane->pxuFilter()->setCurrentIndex(1); }},
        {"loop off", [&]() { pane->groupBox(LogIndex::EventGroup::Loop)->setChecked(false); }},
        {"loop on", [&]() { pane->groupBox(LogIndex::EventGroup::Loop)->setChecked(true); }},
        {"search", [&]() { pane->searchField()->setText(QStringLiteral("Hall 17")); }},
        {"search cleared", [&]() { pane->searchField()->clear(); }},
        {"sort by PXU", [&]() { pane->view()->sortByColumn(LogEventModel::PxuColumn, Qt::AscendingOrder); }},
        {"sort by time", [&]() { pane->view()->sortByColumn(LogEventModel::TimeColumn, Qt::DescendingOrder); }},
        {"ticked PXUs", [&]() { pane->pxuFilter()->setCurrentIndex(0); }},
    };
    std::printf("bench_log_viewer: events list with %d events, per change (target <= 100 ms):", events);
    for (const Step &step : steps) {
        times << timed(step.change);
        std::printf(" %s %.1f ms;", step.what, times.last());
    }
    std::sort(times.begin(), times.end());
    std::printf("\n  worst %.1f ms, median %.1f ms\n", times.last(), times.at(times.size() / 2));
    delete window;
    QFile::remove(path);
    return events >= 100000;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.value(0) == QLatin1String("--write")) {
        const SyntheticSiteLog log(128);
        return log.write(arguments.value(1), log.month(arguments.value(2).toLongLong() * 1000 * 1000)) ? 0 : 1;
    }
    const qint64 megabytes = arguments.isEmpty() ? 1000 : arguments.first().toLongLong();
    QTemporaryDir dir;
    bool ok = measureMonth(megabytes, dir.path());
    ok = measureFilter(dir.path()) && ok;
    return ok ? 0 : 1;
}
