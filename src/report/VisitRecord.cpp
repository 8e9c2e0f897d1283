/*
 * Keeps one entry per PXU id, created by rows or a disconnect notice, whichever comes first, and
 * judges freshness and cycle length from its last two arrival times.
 */
#include "VisitRecord.h"

#include "PxuDataRows.h"
#include "PxuState.h"

VisitRecord::VisitRecord(QObject *parent)
    : QObject(parent)
{
    clock.start();
}

void VisitRecord::take(const QString &hexId, const QList<QStringList> &rows)
{
    Entry &entry = entries[hexId];
    // Shifted before the new time overwrites it; after the first rows it stays -1, so no cycle is
    // known yet.
    entry.previousAtMs = entry.receivedAtMs;
    entry.receivedAtMs = clock.elapsed();
    entry.rows = rows;
    // The engine's rows of a PXU it misses are its fixed record, no answer.
    if (PxuDataRows(rows).mode() == Disconnected)
        entry.disconnectedDuringVisit = true;
    else
        entry.answeredRows = rows;
    emit rowsTaken(hexId);
}

void VisitRecord::noteDisconnected(const QString &hexId)
{
    // May create an entry without rows; its receivedAtMs of -1 makes isFresh() false.
    entries[hexId].disconnectedDuringVisit = true;
}

bool VisitRecord::isFresh(const QString &hexId, qint64 sinceMs) const
{
    const auto it = entries.constFind(hexId);
    if (it == entries.constEnd() || it->receivedAtMs < 0)
        return false;
    if (it->receivedAtMs >= sinceMs)
        return true;
    if (it->previousAtMs < 0)
        return false;
    // Rows at 1000 and 4000 ms give a cycle of 3000, so they count as fresh until 7000.
    return clock.elapsed() - it->receivedAtMs <= it->receivedAtMs - it->previousAtMs;
}

qint64 VisitRecord::longestCycleMs() const
{
    qint64 longest = -1;
    for (const Entry &entry : entries) {
        if (entry.previousAtMs >= 0)
            longest = qMax(longest, entry.receivedAtMs - entry.previousAtMs);
    }
    return longest;
}
