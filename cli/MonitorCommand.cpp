#include "MonitorCommand.h"

#include "BusSession.h"
#include "CliOutput.h"
#include "ExchangeRecord.h"
#include "ExchangeRecordQueue.h"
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
    output->progress(QStringLiteral("scan done, PXU found: %1")
                         .arg(found.isEmpty() ? QStringLiteral("none") : found.join(QStringLiteral(", "))));
}

int MonitorCommand::interruptedStatus() const
{
    return Success;
}

void MonitorCommand::drain()
{
    ExchangeRecordQueue &queue = bus->engine()->exchangeRecords();
    const QVector<ExchangeRecord> records = queue.takeAll();
    for (const ExchangeRecord &record : records)
        print(record);
    if (const quint64 dropped = queue.takeDroppedCount())
        output->error(QStringLiteral("%1 exchanges not shown: the output fell behind").arg(dropped));
}

void MonitorCommand::print(const ExchangeRecord &record)
{
    const QString time = QDateTime::fromMSecsSinceEpoch(record.sentAtWallMs).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    const QString outcome = ExchangeRecord::outcomeKey(record.outcome);
    const QString purpose = ExchangeRecord::purposeKey(record.purpose);
    const qint64 latency = record.latencyMs();

    QJsonObject object;
    object.insert(QStringLiteral("sequence"), qint64(record.sequence));
    object.insert(QStringLiteral("time"), time);
    object.insert(QStringLiteral("timeMs"), record.sentAtWallMs);
    object.insert(QStringLiteral("pxu"), record.address);
    object.insert(QStringLiteral("purpose"), purpose);
    object.insert(QStringLiteral("outcome"), outcome);
    object.insert(QStringLiteral("retry"), record.retry);
    object.insert(QStringLiteral("latencyMs"), latency);
    object.insert(QStringLiteral("durationMs"), record.endedAtMs - record.sentAtMs);
    object.insert(QStringLiteral("request"), QString::fromLatin1(record.request.toHex().toUpper()));
    object.insert(QStringLiteral("reply"), QString::fromLatin1(record.reply.toHex().toUpper()));
    output->object(object);

    output->text(QStringLiteral("%1  %2  %3 %4  %5  > %6  < %7")
                     .arg(time, record.address, purpose.leftJustified(12), outcome.leftJustified(13),
                          latency < 0 ? QStringLiteral("    -") : QStringLiteral("%1 ms").arg(latency, 4),
                          QString::fromLatin1(record.request.toHex().toUpper()),
                          record.reply.isEmpty() ? QStringLiteral("-") : QString::fromLatin1(record.reply.toHex().toUpper())));
}
