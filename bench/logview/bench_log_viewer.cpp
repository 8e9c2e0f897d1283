// The log viewer on generated logs of 10 MB, 100 MB and 1 GB in the data
// logger's exact format: time to the first plot, time to the whole index,
// peak memory while reading, and how late the window's event loop was
// meanwhile. The file is written beforehand (so it is read from the page
// cache) into a temporary folder and deleted after.
//
//   bench_log_viewer [MB ...]           the sizes to measure (default 10 100 1000)
//   bench_log_viewer --write FILE MB    only write such a log, e.g. to look at it
#include "LatencyProbe.h"
#include "LogPlotView.h"
#include "LogViewerWindow.h"
#include "SyntheticSiteLog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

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

bool measure(qint64 megabytes, const SyntheticSiteLog &log)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("site.csv"));
    if (!log.write(path, megabytes * 1000 * 1000))
        return false;
    const qint64 size = QFileInfo(path).size();
    resetPeakRss();

    auto *window = new LogViewerWindow;
    window->resize(1366, 768);
    window->show();
    QCoreApplication::processEvents();

    LatencyProbe probe;
    QElapsedTimer clock;
    qint64 firstPlotMs = -1;
    qint64 indexedMs = -1;
    QEventLoop loop;
    QObject::connect(window->plotView(), &LogPlotView::drawn, &loop, [&](int points) {
        if (firstPlotMs < 0 && points > 0)
            firstPlotMs = clock.elapsed();
    });
    QObject::connect(window, &LogViewerWindow::readingEnded, &loop, [&]() {
        indexedMs = clock.elapsed();
        loop.quit();
    });
    probe.start();
    clock.start();
    window->openFiles({path});
    loop.exec();
    const LatencyProbe::Figures gui = probe.stop();
    const long peakKb = statusKb("VmHWM:");
    const bool complete = window->index() && window->index()->finished;
    const qint64 rows = complete ? window->index()->rowCount : 0;
    delete window;

    std::printf("bench_log_viewer: %.0f MB (%lld rows): first plot %lld ms, indexed %.2f s (%.0f MB/s), "
                "peak RSS %.0f MB, GUI lateness p99 %.1f ms max %.1f ms%s\n",
                size / 1e6, static_cast<long long>(rows), static_cast<long long>(firstPlotMs), indexedMs / 1000.0,
                size / 1e6 / qMax(0.001, indexedMs / 1000.0), peakKb / 1024.0, gui.p99, gui.max,
                complete ? "" : " (NOT COMPLETE)");
    return complete;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    const SyntheticSiteLog log;
    if (arguments.value(0) == QLatin1String("--write"))
        return log.write(arguments.value(1), arguments.value(2).toLongLong() * 1000 * 1000) ? 0 : 1;

    QList<qint64> sizes = {10, 100, 1000};
    if (!arguments.isEmpty()) {
        sizes.clear();
        for (const QString &argument : arguments)
            sizes << argument.toLongLong();
    }
    bool ok = true;
    for (qint64 megabytes : qAsConst(sizes))
        ok = measure(megabytes, log) && ok;
    return ok ? 0 : 1;
}
