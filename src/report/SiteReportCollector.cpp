/*
 * Works as a chain of events that never blocks. collect() resets the state and asks for the first
 * ID; each reply adds one block and asks for the next, and after the last ID the collector waits
 * for rows. That wait ends when checkRows() finds every PXU fresh or when the rowWait timer runs
 * out, whichever comes first. The flags busy and waitingForRows say which phase is under way, and
 * each handler tests them so that late events fall through.
 */
#include "SiteReportCollector.h"

#include "SettingsReader.h"
#include "VisitRecord.h"

#include <QTimer>

SiteReportCollector::SiteReportCollector(SerialProcessor *engine, const VisitRecord *visit, QObject *parent)
    : QObject(parent)
    , visit(visit)
    , reader(new SettingsReader(engine, this))
    , rowWait(new QTimer(this))
{
    rowWait->setSingleShot(true);
    connect(reader, &SettingsReader::done, this, &SiteReportCollector::processRead);
    connect(rowWait, &QTimer::timeout, this, &SiteReportCollector::finish);
    connect(visit, &VisitRecord::rowsTaken, this, &SiteReportCollector::checkRows);
}

void SiteReportCollector::collect(const QStringList &hexIds)
{
    // Sorted as text without duplicates: processRead() matches each reply against order.at(next),
    // and the blocks come out in this same order.
    order = hexIds;
    order.sort();
    order.removeDuplicates();
    blocks.clear();
    next = 0;
    busy = true;
    waitingForRows = false;
    rowWait->stop();
    // Taken before the first read, so rows that arrive while settings are still being read count
    // in checkRows() too.
    startedAtMs = visit->nowMs();
    emit progress(0, order.size());
    readNext();
}

void SiteReportCollector::abandon()
{
    busy = false;
    waitingForRows = false;
    rowWait->stop();
}

void SiteReportCollector::readNext()
{
    if (next >= order.size()) {
        waitForRows();
        return;
    }
    reader->read(order.at(next));
}

void SiteReportCollector::processRead(const QString &hexId, bool settingsValid, const PxuSettings &settings,
                                      bool firmwareValid, const QString &firmware)
{
    // A reply of an abandoned collection.
    if (!busy || waitingForRows || next >= order.size() || order.at(next) != hexId)
        return;
    SiteReportPxu block;
    block.hexId = hexId;
    block.settingsValid = settingsValid;
    block.settings = settings;
    block.firmwareValid = firmwareValid;
    block.firmware = firmware;
    blocks << block;
    ++next;
    emit progress(next, order.size());
    readNext();
}

void SiteReportCollector::waitForRows()
{
    waitingForRows = true;
    int wait = rowWaitMs;
    // With a longest cycle of 2000 ms this gives 10000 (3 * 2000 is below the minimum), with 5000
    // ms it gives 15000.
    if (wait <= 0)
        wait = int(qMax<qint64>(MinimumRowWaitMs, 3 * visit->longestCycleMs()));
    rowWait->start(wait);
    // All rows may be fresh already, or the list empty; then this finishes at once and stops the
    // timer just started.
    checkRows();
}

void SiteReportCollector::checkRows()
{
    if (!busy || !waitingForRows)
        return;
    for (const QString &hexId : qAsConst(order)) {
        if (!visit->isFresh(hexId, startedAtMs))
            return;
    }
    finish();
}

void SiteReportCollector::finish()
{
    if (!busy)
        return;
    rowWait->stop();
    busy = false;
    waitingForRows = false;
    for (SiteReportPxu &block : blocks) {
        const VisitRecord::Entry entry = visit->entry(block.hexId);
        block.rows = entry.rows;
        block.answeredRows = entry.answeredRows;
        block.disconnectedDuringVisit = entry.disconnectedDuringVisit;
        // Judged when the report is made, not when reading began: reading
        // every PXU takes a while, and a PXU may fall silent meanwhile.
        block.current = visit->isFresh(block.hexId, visit->nowMs() - qMax<qint64>(visit->longestCycleMs(), 0));
    }
    emit finished(blocks);
}
