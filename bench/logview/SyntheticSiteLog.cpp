/*
 * Prepares log lines once, without their time, and then streams them to disk as a log of whatever
 * shape is asked for. The constructor fills a table by PXU, kind of trouble and drift variant;
 * write() picks one entry per PXU and cycle and appends the current time. month() works out a
 * shape from a wanted file size, using the line length the constructor measured, so it needs at
 * least one PXU.
 */
#include "SyntheticSiteLog.h"

#include "DisconnectTracker.h"
#include "FileLogger.h"
#include "PxuDataRows.h"
#include "PxuSampleRows.h"

#include <QDateTime>
#include <QFile>

#include <cmath>

namespace {

const int StampLength = 21; // "yyyy-MM-dd: hh:mm:ss;"
const qint64 MonthSeconds = 29 * 24 * 3600;

} // namespace

SyntheticSiteLog::SyntheticSiteLog(int pxuCount)
    : pxus(pxuCount)
    , lines(pxuCount * KindCount)
{
    const QString stamp = QStringLiteral("2026-11-20: 20:00:00");
    for (int p = 0; p < pxus; ++p) {
        // Ids count from 1 in two upper-case hex digits: p = 0 gives "01", p = 127 gives "80".
        const QString hexId = QStringLiteral("%1").arg(p + 1, 2, 16, QLatin1Char('0')).toUpper();
        for (int k = 0; k < KindCount; ++k) {
            for (int v = 0; v < Variants; ++v) {
                const double wave = std::sin(v * 6.2832 / Variants);
                PxuSampleRows rows(hexId);
                rows.name(QStringLiteral("Hall %1").arg(p + 1)).stamped(stamp);
                rows.primary(24.0 + 0.8 * wave + 0.01 * p, 18.0 + 3.0 * wave, 100);
                rows.secondary(23.5 - 0.5 * wave, 12.0 - 2.0 * wave, 90);
                if (k == LoopFault)
                    rows.loop(LoopOpen);
                else if (k == EarthFault)
                    rows.earth(EarthLeakage);
                else if (k == Disconnected)
                    rows.status(DisconnectTracker::disconnectedStatus()).name(QStringLiteral("Disconnected"));
                QByteArray line = FileLogger::dataLine(rows.rows()).toUtf8();
                // Measured before the time is cut off; the extra byte is the newline write() adds.
                if (k == Healthy && v == 0)
                    lineBytes = line.size() + 1;
                line.chop(StampLength);
                lines[p * KindCount + k].append(line);
            }
        }
    }
}

SyntheticSiteLog::Shape SyntheticSiteLog::month(qint64 bytes) const
{
    Shape shape;
    shape.pxus = pxus;
    // With 100-byte lines, 128 PXUs and 1000 MB: 78125 cycles, 32 s apart, an episode every 2250
    // cycles lasting 11.
    shape.cycles = qMax<qint64>(1, bytes / (lineBytes * pxus));
    shape.intervalSeconds = int(qMax<qint64>(1, MonthSeconds / shape.cycles));
    // About one episode a day for each PXU, of six minutes.
    shape.episodeEveryCycles = qMax<qint64>(10, 20 * 3600 / shape.intervalSeconds);
    shape.episodeCycles = qMax<qint64>(2, 360 / shape.intervalSeconds);
    return shape;
}

bool SyntheticSiteLog::write(const QString &path, const Shape &shape, Written *written) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    Written counts;
    const QByteArray header = FileLogger::headerLine().toUtf8() + '\n';
    QByteArray buffer = header;
    const QDateTime start(QDate(2026, 11, 20), QTime(20, 0, 0));
    qint64 seconds = 0;
    int runsWritten = 0;
    const int count = qMin(shape.pxus, pxus);
    for (qint64 cycle = 0; cycle < shape.cycles; ++cycle) {
        // Stops split the cycles evenly: 1000 cycles with two appended runs break at cycles 333
        // and 666.
        if (runsWritten < shape.appendedRuns && cycle >= shape.cycles * (runsWritten + 1) / (shape.appendedRuns + 1)) {
            ++runsWritten;
            seconds += shape.stopSeconds;
            buffer += header;
        }
        const QByteArray stamp = PxuDataRows::secondsText(start.addSecs(seconds)).toLatin1() + ";\n";
        for (int p = 0; p < count; ++p) {
            // Each PXU has its own rhythm of trouble.
            const qint64 shifted = cycle + p * (shape.episodeEveryCycles / count + 7);
            const qint64 phase = shifted % shape.episodeEveryCycles;
            Kind kind = Healthy;
            if (phase < shape.episodeCycles) {
                // Steps through the four kinds after Healthy, one further per episode and per PXU:
                // PXU index 1 in its second period gets 1 + (1 + 1) % 4 = 3, Disconnected.
                kind = Kind(LoopFault + (shifted / shape.episodeEveryCycles + p) % (KindCount - 1));
                if (phase == 0)
                    ++counts.episodes;
            }
            if (kind == Silent)
                continue;
            // A variant holds for 20 cycles, so the drift repeats after 320.
            buffer += lines.at(p * KindCount + kind).at(int((cycle / 20 + p * 7) % Variants));
            buffer += stamp;
            ++counts.rows;
        }
        seconds += shape.intervalSeconds;
        if (buffer.size() > (1 << 20)) {
            if (file.write(buffer) != buffer.size())
                return false;
            buffer.clear();
        }
    }
    // Only bytes still in the buffer can be cut. The shortened row stays in counts.rows.
    if (shape.cutLastLine && buffer.size() > 40)
        buffer.chop(40); // a crash in the middle of the last line
    counts.spanSeconds = seconds;
    if (written)
        *written = counts;
    return file.write(buffer) == buffer.size();
}
