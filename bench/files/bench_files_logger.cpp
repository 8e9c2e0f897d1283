// Cost of FileLogger::processData in "All" mode with a full bus: 254 PXUs
// per poll cycle, each cycle a new second (so every row is written), into a
// real file, stop (flush and close) included.
#include "FileLogger.h"
#include "PxuSampleRows.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

QList<QStringList> rowsFor(int address, const QString &stamp)
{
    const QString hexId = QStringLiteral("%1").arg(address, 2, 16, QLatin1Char('0')).toUpper();
    return PxuSampleRows(hexId).stamped(stamp).name(QStringLiteral("Hall North")).rows();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.csv"));
    const int devices = 254;
    const int cycles = 200;

    // Rows are built beforehand: only the logger is measured.
    const QDateTime start(QDate(2026, 12, 18), QTime(10, 0, 0));
    QList<QList<QList<QStringList>>> feed;
    for (int c = 0; c < cycles; ++c) {
        const QString stamp = start.addSecs(c).toString(QStringLiteral("yyyy-MM-dd: hh:mm:ss"));
        QList<QList<QStringList>> cycle;
        for (int a = 1; a <= devices; ++a)
            cycle << rowsFor(a, stamp);
        feed << cycle;
    }

    FileLogger logger;
    logger.setFilePath(path);
    if (!logger.setLoggingEnabled(true))
        return 1;
    QElapsedTimer timer;
    timer.start();
    for (const auto &cycle : qAsConst(feed)) {
        for (const QList<QStringList> &rows : cycle)
            logger.processData(rows.first().first(), rows);
    }
    logger.setLoggingEnabled(false);
    const double total = timer.nsecsElapsed() / 1000.0;
    const int lines = devices * cycles;
    std::printf("bench_files_logger: %.2f us per logged row, %.2f ms per full 254-PXU cycle "
                "(%d rows, %.1f MB written, flush and close included)\n",
                total / lines, total / 1000.0 / cycles, lines, QFileInfo(path).size() / 1e6);
    return 0;
}
