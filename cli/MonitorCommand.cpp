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
    endDeadline();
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

namespace {

QJsonObject meaningObject(const FrameMeaning &meaning)
{
    QJsonObject object;
    object.insert(QStringLiteral("recognised"), meaning.recognised);
    object.insert(QStringLiteral("checkOk"), meaning.checkOk);
    object.insert(QStringLiteral("address"), meaning.address);
    object.insert(QStringLiteral("kind"), meaning.kind);
    object.insert(QStringLiteral("summary"), meaning.summary);
    return object;
}

QString meaningText(const FrameMeaning &meaning)
{
    return meaning.summary.isEmpty() ? meaning.kind : meaning.kind + QStringLiteral(": ") + meaning.summary;
}

} // namespace

void MonitorCommand::print(const ExchangeRecord &record)
{
    const QDateTime sentAt = QDateTime::fromMSecsSinceEpoch(record.sentAtWallMs);
    const QString time = sentAt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    const QString outcome = ExchangeRecord::outcomeKey(record.outcome);
    const QString purpose = ExchangeRecord::purposeKey(record.purpose);
    const qint64 latency = record.latencyMs();
    const FrameMeaning request = ExchangeDecoder::describe(record.request);
    const bool replied = !record.reply.isEmpty();
    const FrameMeaning reply = replied ? ExchangeDecoder::describe(record.reply, record.request) : FrameMeaning();

    QJsonObject object;
    object.insert(QStringLiteral("sequence"), qint64(record.sequence));
    object.insert(QStringLiteral("time"), PxuJson::isoTime(sentAt));
    object.insert(QStringLiteral("timeText"), time);
    object.insert(QStringLiteral("timeMs"), record.sentAtWallMs);
    object.insert(QStringLiteral("pxu"), record.address);
    object.insert(QStringLiteral("purpose"), purpose);
    object.insert(QStringLiteral("outcome"), outcome);
    object.insert(QStringLiteral("retry"), record.retry);
    object.insert(QStringLiteral("startsPollCycle"), record.startsPollCycle);
    object.insert(QStringLiteral("latencyMs"), latency);
    object.insert(QStringLiteral("durationMs"), record.endedAtMs - record.sentAtMs);
    object.insert(QStringLiteral("request"), ExchangeDecoder::hexText(record.request));
    object.insert(QStringLiteral("reply"), ExchangeDecoder::hexText(record.reply));
    object.insert(QStringLiteral("requestMeaning"), meaningObject(request));
    if (replied)
        object.insert(QStringLiteral("replyMeaning"), meaningObject(reply));
    output->object(object);

    // One line: when, which PXU, why and how it ended, how long the PXU
    // took, the bytes each way and what they say.
    const QString retry = record.retry > 0 ? QStringLiteral(" (repeat %1)").arg(record.retry) : QString();
    output->text(QStringLiteral("%1  %2  %3 %4  %5  > %6  < %7  | %8 -> %9")
                     .arg(time, record.address, purpose.leftJustified(17), (outcome + retry).leftJustified(17),
                          latency < 0 ? QStringLiteral("   - ms") : QStringLiteral("%1 ms").arg(latency, 4),
                          ExchangeDecoder::hexText(record.request),
                          replied ? ExchangeDecoder::hexText(record.reply) : QStringLiteral("-"), meaningText(request),
                          replied ? meaningText(reply) : QStringLiteral("no reply")));
}
