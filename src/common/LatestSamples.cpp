/*
 * Keeps one entry per PXU and a cycle counter shared by them all. take() advances the counter on a
 * new timestamp, then updates the entry; latest() only reads. Both report through describe().
 */
#include "LatestSamples.h"

LatestSamples::Latest LatestSamples::take(const QString &hexId, const QList<QStringList> &rows, bool answered)
{
    const PxuDataRows sample(rows);
    const QString stamp = sample.timestampMilliseconds();
    if (stamp != newestStamp) {
        newestStamp = stamp;
        ++cycle;
    }
    Entry &entry = entries[hexId];
    // Cycle 0 marks a new entry. A sample last taken in cycle 5 and now in 7 gives 2.
    const qint64 between = entry.cycle > 0 ? cycle - entry.cycle : 0;
    entry.cycle = cycle;
    if (answered) {
        entry.answered = rows;
        entry.silent = false;
        entry.silentSince = QDateTime();
    } else if (!entry.silent) {
        entry.silent = true;
        const QDateTime lastHeard = PxuDataRows(entry.answered).time();
        entry.silentSince = lastHeard.isValid() ? lastHeard : sample.time();
    }
    return describe(entry, between);
}

LatestSamples::Latest LatestSamples::latest(const QString &hexId) const
{
    const auto it = entries.constFind(hexId);
    if (it == entries.constEnd())
        return Latest();
    return describe(it.value(), cycle - it.value().cycle);
}

void LatestSamples::clear()
{
    entries.clear();
}

LatestSamples::Latest LatestSamples::describe(const Entry &entry, qint64 cycles) const
{
    Latest latest;
    latest.answered = PxuDataRows(entry.answered);
    latest.silent = entry.silent;
    latest.silentSince = entry.silentSince;
    latest.cycles = int(qMin<qint64>(cycles, 1 << 30));
    return latest;
}
