/*
 * Keeps a tally for each request frame from the engine's exchange records, so that a verdict can
 * be asked for or waited for. start() attaches the reader and the timer; each drain() adds the new
 * records to the tallies and then lets checkWaiters() call those whose frames have all settled.
 */
#include "ExchangeWatch.h"

#include "ExchangeRecord.h"
#include "ExchangeRecordQueue.h"
#include "FrameCodec.h"
#include "ISerialCommand.h"
#include "SerialProcessor.h"

#include <QTimer>

ExchangeWatch::ExchangeWatch(SerialProcessor *engine, QObject *parent)
    : QObject(parent)
    , engine(engine)
    , drainTimer(new QTimer(this))
{
    drainTimer->setInterval(DrainIntervalMs);
    connect(drainTimer, &QTimer::timeout, this, &ExchangeWatch::drain);
}

ExchangeWatch::~ExchangeWatch()
{
    // Detaches only what start() attached; the engine must still exist at this point.
    if (attached)
        engine->exchangeRecords().detachReader();
}

void ExchangeWatch::start()
{
    if (attached)
        return;
    engine->exchangeRecords().attachReader();
    attached = true;
    drainTimer->start();
}

QByteArray ExchangeWatch::frameOf(const ISerialCommand &command)
{
    return FrameCodec::createCommand(command.getCommand());
}

void ExchangeWatch::drain()
{
    ExchangeRecordQueue &queue = engine->exchangeRecords();
    const QVector<ExchangeRecord> records = queue.takeAll();
    if (queue.takeDroppedCount() > 0)
        dropped = true;
    if (records.isEmpty())
        return;
    for (const ExchangeRecord &record : records) {
        // Counted before the filter, so the engine's own requests move it too: a command sent as
        // record 7 settles when a poll arrives as record 8.
        lastSequence = qMax(lastSequence, record.sequence);
        if (record.purpose != ExchangeRecord::Purpose::External)
            continue;
        if (!sends.contains(record.request))
            order << record.request;
        Sends &s = sends[record.request];
        s.lastSequence = record.sequence;
        if (record.outcome == ExchangeRecord::Outcome::Refused)
            ++s.refusals;
        // The first accepted reply is kept; a later one does not overwrite it.
        if (record.outcome == ExchangeRecord::Outcome::Accepted && !s.accepted) {
            s.accepted = true;
            s.reply = record.reply;
        }
    }
    checkWaiters();
}

bool ExchangeWatch::settled(const QByteArray &frame) const
{
    const auto it = sends.constFind(frame);
    // A frame without a record is not settled, even if its reply was noted as delivered.
    return it != sends.constEnd() && (lastSequence > it->lastSequence || delivered.contains(frame));
}

void ExchangeWatch::noteDelivered(const QByteArray &frame)
{
    delivered.insert(frame);
    checkWaiters();
}

bool ExchangeWatch::wasRefused(const QByteArray &frame) const
{
    const auto it = sends.constFind(frame);
    return it != sends.constEnd() && !it->accepted && it->refusals > 0;
}

ExchangeWatch::Verdict ExchangeWatch::verdictOf(const QByteArray &frame) const
{
    const auto it = sends.constFind(frame);
    if (it == sends.constEnd())
        return Verdict::Pending;
    // Acceptance is final and needs no settling. A refusal has to wait, since a repeat may still
    // be accepted.
    if (it->accepted)
        return Verdict::Accepted;
    if (!settled(frame))
        return Verdict::Pending;
    return it->refusals > 0 ? Verdict::Refused : Verdict::Unanswered;
}

QByteArray ExchangeWatch::acceptedReply(const QByteArray &frame) const
{
    return sends.value(frame).reply;
}

void ExchangeWatch::whenSettled(const QList<QByteArray> &frames, std::function<void()> then)
{
    waiters << Waiter{frames, std::move(then)};
    checkWaiters();
}

void ExchangeWatch::checkWaiters()
{
    for (int i = 0; i < waiters.size();) {
        bool all = true;
        // An empty list of frames counts as settled, so its call is made at once.
        for (const QByteArray &frame : qAsConst(waiters.at(i).frames))
            all = all && settled(frame);
        if (!all) {
            ++i;
            continue;
        }
        // Taken out first: the call may add waiters or end the run.
        const std::function<void()> then = waiters.takeAt(i).then;
        then();
    }
}
