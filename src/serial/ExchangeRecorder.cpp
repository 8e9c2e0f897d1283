#include "ExchangeRecorder.h"

#include "FrameCodec.h"

#include <QDateTime>
#include <QElapsedTimer>

namespace {

// Where the last terminated piece of reply begins: a frame's start byte or
// a lone ACK; 0 when nothing came before it.
int answerStart(const QByteArray &reply)
{
    for (int i = reply.size() - 1; i >= 0; --i) {
        const char c = reply.at(i);
        if (c == FrameCodec::ACK)
            return i;
        if (c == FrameCodec::EOT) {
            const int start = reply.lastIndexOf(FrameCodec::SOH, i);
            return qMax(0, start);
        }
    }
    return 0;
}

qint64 monotonicNowMs()
{
    QElapsedTimer clock;
    clock.start();
    return clock.msecsSinceReference();
}

} // namespace

void ExchangeRecorder::begin(const QByteArray &frame, const QString &address, ExchangeRecord::Purpose purpose,
                             int retry, bool startsPollCycle)
{
    recording = records.hasReader();
    if (!recording)
        return;
    ended = false;
    rejectionSeen = false;
    current = ExchangeRecord();
    current.sequence = ++sequence;
    current.sentAtMs = monotonicNowMs();
    current.sentAtWallMs = QDateTime::currentMSecsSinceEpoch();
    current.address = address;
    current.request = frame;
    current.purpose = purpose;
    current.retry = retry;
    current.startsPollCycle = startsPollCycle;
}

void ExchangeRecorder::received(const QByteArray &chunk)
{
    if (!recording || chunk.isEmpty())
        return;
    if (current.repliedAtMs < 0)
        current.repliedAtMs = monotonicNowMs();
    // Copied, not shared: a chunk from readAll() keeps the port's whole read
    // buffer alive, kilobytes for a few bytes of reply.
    current.reply.append(chunk.constData(), chunk.size());
}

void ExchangeRecorder::reject(ExchangeRecord::Outcome outcome, bool late)
{
    // The first thing wrong tells most; what follows is often its echo.
    if (!recording || ended || rejectionSeen)
        return;
    rejectionSeen = true;
    current.outcome = outcome;
    current.lateReply = late;
}

void ExchangeRecorder::reject(ReplyExpectation::Verdict verdict, bool late)
{
    switch (verdict) {
    case ReplyExpectation::Verdict::WrongAddress:
        reject(ExchangeRecord::Outcome::WrongAddress, late);
        return;
    case ReplyExpectation::Verdict::WrongKind:
        reject(ExchangeRecord::Outcome::WrongKind, late);
        return;
    case ReplyExpectation::Verdict::Implausible:
        reject(ExchangeRecord::Outcome::Implausible, late);
        return;
    case ReplyExpectation::Verdict::Fits:
        break;
    }
    reject(ExchangeRecord::Outcome::Accepted);
}

void ExchangeRecorder::end(bool accepted, bool replyExpected)
{
    if (!recording || ended)
        return;
    ended = true;
    current.endedAtMs = monotonicNowMs();
    if (accepted) {
        // The answer is the last whole frame (or lone ACK) read; what came
        // before it in the window was not taken, and stays named.
        current.strayBytes = answerStart(current.reply);
        if (current.strayBytes > 0)
            current.strayOutcome = rejectionSeen ? current.outcome : ExchangeRecord::Outcome::BadCheck;
        current.outcome = ExchangeRecord::Outcome::Accepted;
    } else if (!rejectionSeen) {
        current.outcome = replyExpected ? ExchangeRecord::Outcome::TimeOut : ExchangeRecord::Outcome::NoReplyExpected;
    }
}

void ExchangeRecorder::interrupt()
{
    // A stop cuts the exchange under way short: that is no time-out of the PXU.
    if (!recording || ended)
        return;
    end(false, true);
    current.outcome = ExchangeRecord::Outcome::Interrupted;
}

void ExchangeRecorder::setUnconfirmed(bool unconfirmed, bool stateChange)
{
    if (!recording)
        return;
    current.unconfirmed = unconfirmed;
    current.unconfirmedState = unconfirmed && stateChange;
}

void ExchangeRecorder::publish(bool replyExpected)
{
    if (!recording)
        return;
    end(false, replyExpected);
    recording = false;
    current.reply.squeeze();
    records.push(std::move(current));
    current = ExchangeRecord();
}
