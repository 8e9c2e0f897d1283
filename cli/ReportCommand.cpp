/*
 * Gathers what one run learns about the bus and turns it into a report file. prepare() starts
 * recording exchanges, begin() hands the scanned PXUs to the collector, and the collector's
 * finished signal leads to write(). Meanwhile polled rows go to the visit and drain() moves
 * exchange records into the statistics, which write() joins to the collected PXUs by address.
 * prepare() has to come before the engine's first exchange, or the link figures miss the scan.
 */
#include "ReportCommand.h"

#include "BusSession.h"
#include "CliOutput.h"
#include "Constants.h"
#include "ExchangeRecordQueue.h"
#include "SerialProcessor.h"
#include "SiteReportCollector.h"
#include "SiteReportWriter.h"
#include "VisitRecord.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>

ReportCommand::ReportCommand(const CliOptions &options, BusSession *bus, CliOutput *output, QObject *parent)
    : CliCommand(options, bus, output, parent)
    , visit(new VisitRecord(this))
    , collector(new SiteReportCollector(bus->engine(), visit, this))
    , drainTimer(new QTimer(this))
{
    drainTimer->setInterval(DrainIntervalMs);
    connect(drainTimer, &QTimer::timeout, this, &ReportCommand::drain);
    connect(bus, &BusSession::pxuDisconnected, visit, &VisitRecord::noteDisconnected);
    connect(collector, &SiteReportCollector::progress, this, [this](int done, int total) {
        // done counts the PXUs already read, so the current one is done + 1: with 3 PXUs, 0 shows
        // "reading PXU 1 of 3" and 3 shows the wait for rows.
        if (done < total)
            this->output->progress(QStringLiteral("reading PXU %1 of %2").arg(done + 1).arg(total));
        else
            this->output->progress(QStringLiteral("waiting for the rows of every PXU"));
    });
    connect(collector, &SiteReportCollector::finished, this, &ReportCommand::write);
}

ReportCommand::~ReportCommand()
{
    // Detaching pairs with the attach in prepare(); a command destroyed before prepare() ran has
    // no reader to give back.
    if (attached)
        bus->engine()->exchangeRecords().detachReader();
}

void ReportCommand::prepare()
{
    // Attached before the engine starts, so the scan counts too.
    bus->engine()->exchangeRecords().attachReader();
    attached = true;
    drainTimer->start();
}

void ReportCommand::begin(const QStringList &found)
{
    // Said now rather than after reading the whole bus.
    const QFileInfo target(options.file);
    // A bare file name such as "report.pdf" resolves against the current directory, so that is the
    // folder checked.
    if (!target.absoluteDir().exists()) {
        output->error(
            QStringLiteral("cannot write %1: the folder %2 does not exist").arg(options.file, target.absolutePath()));
        finish(UsageError);
        return;
    }
    // An empty scan does not end the command here; write() gives an empty report the status
    // NotAllAnswered.
    if (found.isEmpty())
        output->error(QStringLiteral("no PXU answered the scan"));
    collector->collect(found);
}

void ReportCommand::processRows(const QString &hexId, const QList<QStringList> &dataList, int unconfirmedMask,
                                bool answered)
{
    CliCommand::processRows(hexId, dataList, unconfirmedMask, answered);
    // The visit takes the rows whatever answered says; the base class sees them first.
    visit->take(hexId, dataList);
}

void ReportCommand::drain()
{
    statistics.add(bus->engine()->exchangeRecords().takeAll());
}

void ReportCommand::write(const QList<SiteReportPxu> &pxus)
{
    // A timeout may already have ended the command; a late finished signal must then neither write
    // the file nor report again.
    if (isDone())
        return;
    // Takes in the records since the last timer tick, up to about 200 ms of traffic, which the
    // counters below would otherwise lack.
    drain();
    SiteReportData data;
    data.site = options.site;
    data.engineer = options.engineer;
    data.notes = options.notes;
    data.port = bus->portName();
    data.version = APPLICATION_VERSION;
    data.created = QDateTime::currentDateTime();
    data.linkStatisticsRecorded = true;
    data.pxus = pxus;
    data.notFound = notFound;
    data.expectedGiven = notFoundExpected;
    QStringList silent;
    for (SiteReportPxu &pxu : data.pxus) {
        // Only an address with recorded exchanges gets link counters; for the others hasLink stays
        // false rather than showing zeros as if measured.
        const QStringList seen = statistics.addresses();
        pxu.hasLink = seen.contains(pxu.hexId);
        if (pxu.hasLink)
            pxu.link = statistics.counters(pxu.hexId);
        // Either gap is enough: settings without rows, or rows without settings, make a PXU count
        // as unanswered, though it stays in the report.
        if (!pxu.settingsValid || pxu.answeredRows.isEmpty())
            silent << pxu.hexId;
    }
    const SiteReportWriter::Format format = SiteReportWriter::formatOf(options.file);
    QString error;
    // The file is written before any result is output, so a failure leaves only the error and no
    // JSON object claiming a report.
    if (!SiteReportWriter::write(data, options.file, format, options.letter ? QPageSize::Letter : QPageSize::A4,
                                 &error)) {
        output->error(error);
        finish(UsageError);
        return;
    }
    QStringList ids;
    for (const SiteReportPxu &pxu : qAsConst(data.pxus))
        ids << pxu.hexId;
    QJsonObject object;
    object.insert(QStringLiteral("command"), options.command);
    object.insert(QStringLiteral("file"), options.file);
    object.insert(QStringLiteral("format"),
                  format == SiteReportWriter::Format::Html ? QStringLiteral("html") : QStringLiteral("pdf"));
    object.insert(QStringLiteral("devices"), QJsonArray::fromStringList(ids));
    // This key and "notFound" appear only when they have entries.
    if (!silent.isEmpty())
        object.insert(QStringLiteral("unanswered"), QJsonArray::fromStringList(silent));
    if (!notFound.isEmpty())
        object.insert(QStringLiteral("notFound"), QJsonArray::fromStringList(notFound));
    output->object(object);
    // The file name is filled in last, so a "%1" inside it is not taken for a placeholder by a
    // later arg().
    output->text(QStringLiteral("wrote the site report of %1 PXU%2 to %3")
                     .arg(ids.size())
                     .arg(ids.size() == 1 ? QString() : QStringLiteral("s"))
                     .arg(options.file));
    if (!silent.isEmpty()) {
        output->error(
            QStringLiteral("PXU %1 did not answer; the report says so").arg(silent.join(QStringLiteral(", "))));
        finish(NotAllAnswered);
        return;
    }
    // A report without PXUs is written all the same, but does not count as success.
    finish(ids.isEmpty() ? NotAllAnswered : Success);
}

void ReportCommand::timedOut(const QString &within)
{
    // No report is written on this path, even if some PXUs were already read.
    output->error(QStringLiteral("report to %1 did not end %2").arg(options.file, within));
    finish(NotAllAnswered);
}
