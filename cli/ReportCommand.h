#pragma once

#include "CliCommand.h"
#include "LinkStatistics.h"
#include "SiteReportData.h"

class QTimer;
class SiteReportCollector;
class VisitRecord;

// pxu-cli report FILE: a site report of every PXU found, as PDF or (for
// FILE.html) HTML. After the scan it reads every PXU's firmware and
// settings through the engine's queue and waits for each PXU's rows, so
// the report shows what the bus holds now; the link statistics are those
// of this run, gathered from the scan on. A PXU that did not answer is in
// the report as such, named, and the exit status is 1; a file that cannot
// be written is named with the system's reason and the status is 2.
class ReportCommand : public CliCommand
{
    Q_OBJECT

public:
    static constexpr int DrainIntervalMs = 200;

    ReportCommand(const CliOptions &options, BusSession *bus, CliOutput *output, QObject *parent = nullptr);
    ~ReportCommand() override;

    void prepare() override;
    void begin(const QStringList &found) override;
    // Two queued reads a PXU, each after a poll chain, and the retries of a
    // PXU that does not answer them.
    int defaultSecondsPerPxu() const override { return 3; }

protected:
    void processRows(const QString &hexId, const QList<QStringList> &dataList, int unconfirmedMask,
                     bool answered) override;
    void timedOut(const QString &within) override;

private:
    void drain();
    void write(const QList<SiteReportPxu> &pxus);

    VisitRecord *visit;
    SiteReportCollector *collector;
    QTimer *drainTimer;
    LinkStatistics statistics;
    bool attached = false;
};
