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

} // namespace

SyntheticSiteLog::SyntheticSiteLog()
{
    const QString stamp = QStringLiteral("2026-12-18: 20:00:00");
    for (int p = 0; p < Pxus; ++p) {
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
                else if (k == Silent)
                    rows.status(DisconnectTracker::disconnectedStatus()).name(QStringLiteral("Disconnected"));
                QByteArray line = FileLogger::dataLine(rows.rows()).toUtf8();
                line.chop(StampLength);
                lines[p][k].append(line);
            }
        }
    }
}

bool SyntheticSiteLog::write(const QString &path, qint64 bytes) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray buffer = FileLogger::headerLine().toUtf8() + '\n';
    const QDateTime start(QDate(2026, 12, 18), QTime(20, 0, 0));
    qint64 written = 0;
    for (qint64 second = 0; written + buffer.size() < bytes; ++second) {
        const QByteArray stamp = PxuDataRows::secondsText(start.addSecs(second)).toLatin1() + ";\n";
        for (int p = 0; p < Pxus; ++p) {
            // Each PXU has its own rhythm of trouble, a few per hour.
            const qint64 phase = (second + p * 977) % 3600;
            const Kind kind = phase < 60                                ? LoopFault
                              : phase >= 1800 && phase < 1830           ? EarthFault
                              : phase >= 2400 && phase < 2420 && p == 3 ? Silent
                                                                        : Healthy;
            buffer += lines[p][kind].at(int((second / 20 + p * 7) % Variants));
            buffer += stamp;
        }
        if (buffer.size() > (1 << 20)) {
            if (file.write(buffer) != buffer.size())
                return false;
            written += buffer.size();
            buffer.clear();
        }
    }
    return file.write(buffer) == buffer.size();
}
