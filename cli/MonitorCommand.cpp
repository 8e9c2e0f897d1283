/*
 * Prints the engine's exchange records as text lines or JSON objects while the bus is in use.
 * prepare() attaches a reader to the record queue and starts a timer, and each tick has drain()
 * take what has gathered and pass it to print(). The destructor drains once more before it
 * detaches, so the bus session must outlive this command.
 */
#include "MonitorCommand.h"

#include "BusSession.h"
#include "CliOutput.h"
#include "ExchangeDecoder.h"
#include "ExchangeRecord.h"
#include "ExchangeRecordQueue.h"
#include "PxuJson.h"
#include "SerialProcessor.h"

#include <QDateTime>
#include <QTimer>

MonitorCommand::MonitorCommand(const CliOptions &options, BusSession *bus, CliOutput *output, QObject *parent)
    : CliCommand(options, bus, output, parent)
    , drainTimer(new QTimer(this))
{
    drainTimer->setInterval(DrainIntervalMs);
    connect(drainTimer, &QTimer::timeout, this, &MonitorCommand::drain);
}

MonitorCommand::~MonitorCommand()
{
    // Without prepare() there is no reader to detach and nothing to print.
    if (!attached)
        return;
    // The engine has stopped by now: what it left in the queue is the tail.
    drain();
    bus->engine()->exchangeRecords().detachReader();
}

void MonitorCommand::prepare()
{
    // Attached before the engine starts, so the scan's probes show too.
    bus->engine()->exchangeRecords().attachReader();
    attached = true;
    drainTimer->start();
}

void MonitorCommand::begin(const QStringList &found)
{
    // Ends the time limit, since monitoring has no end of its own. An empty scan is no error here;
    // it prints "none" and the monitor goes on.
    endDeadline();
    output->progress(QStringLiteral("scan done, PXU found: %1")
                         .arg(found.isEmpty() ? QStringLiteral("none") : found.join(QStringLiteral(", "))));
}

int MonitorCommand::interruptedStatus() const
{
    // An interrupt is the normal way to stop a monitor.
    return Success;
}

void MonitorCommand::drain()
{
    ExchangeRecordQueue &queue = bus->engine()->exchangeRecords();
    const QVector<ExchangeRecord> records = queue.takeAll();
    for (const ExchangeRecord &record : records)
        print(record);
    // Printed after the batch, so the line tells how many records were lost but not where the gap
    // lies.
    if (const quint64 dropped = queue.takeDroppedCount())
        output->error(QStringLiteral("%1 exchanges not shown: the output fell behind").arg(dropped));
}

namespace {

QString meaningText(const FrameMeaning &meaning)
{
    return meaning.summary.isEmpty() ? meaning.kind : meaning.kind + QStringLiteral(": ") + meaning.summary;
}

} // namespace

void MonitorCommand::print(const ExchangeRecord &record)
{
    if (output->json()) {
        output->object(PxuJson::fromExchange(record));
        return;
    }
    const QString time = PxuJson::exchangeTimeText(QDateTime::fromMSecsSinceEpoch(record.sentAtWallMs));
    const QString outcome = ExchangeRecord::outcomeKey(record.outcome);
    const QString purpose = ExchangeRecord::purposeKey(record.purpose);
    // A negative latency means there is none to show. Its text is as wide as a padded number, so "
    // - ms" lines up with "  12 ms".
    const qint64 latency = record.latencyMs();
    const FrameMeaning request = ExchangeDecoder::describe(record.request);
    // An empty reply is not decoded; the line then shows "-" for the bytes and "no reply" for the
    // meaning.
    const bool replied = !record.reply.isEmpty();
    const FrameMeaning reply = replied ? ExchangeDecoder::describe(record.reply, record.request) : FrameMeaning();

    // One line: when, which PXU, why and how it ended, how long the PXU
    // took, the bytes each way and what they say.
    const QString retry = record.retry > 0 ? QStringLiteral(" (repeat %1)").arg(record.retry) : QString();
    // One arg() call with all nine texts replaces the markers in a single pass, so a percent sign
    // inside a decoded text is not taken for a marker.
    output->text(QStringLiteral("%1  %2  %3 %4  %5  > %6  < %7  | %8 -> %9")
                     .arg(time, record.address, purpose.leftJustified(17), (outcome + retry).leftJustified(17),
                          latency < 0 ? QStringLiteral("   - ms") : QStringLiteral("%1 ms").arg(latency, 4),
                          ExchangeDecoder::hexText(record.request),
                          replied ? ExchangeDecoder::hexText(record.reply) : QStringLiteral("-"), meaningText(request),
                          replied ? meaningText(reply) : QStringLiteral("no reply")));
}
