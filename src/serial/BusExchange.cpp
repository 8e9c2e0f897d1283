#include "BusExchange.h"

#include "DamagedLine.h"
#include "EngineTiming.h"
#include "FrameCodec.h"

#include <QElapsedTimer>
#include <QSerialPort>

void BusExchange::send(const QByteArray &frame, ExchangeRecord::Purpose purpose, bool opensPollCycle)
{
    lastSent = frame;
    currentRetry = retryOfNextSend;
    retryOfNextSend = 0;
    // Whatever came in before this request cannot be its answer.
    buffer.clear();
    heard = false;
    pending = replyExpected();
    if (port && port->isOpen()) {
        recorder.received(port->readAll());
        publish();
        recorder.begin(frame, QString::fromLatin1(outstanding.address()), purpose, currentRetry, opensPollCycle);
        port->write(frame);
    } else {
        publish();
    }
}

QByteArray BusExchange::repeatLast()
{
    retryOfNextSend = currentRetry + 1;
    return lastSent;
}

void BusExchange::noteSkippedFrames(const QByteArray &chunk)
{
    if (!recorder.isRecording())
        return;
    const int lastStart = chunk.lastIndexOf(FrameCodec::SOH);
    const int start = chunk.indexOf(FrameCodec::SOH);
    const int end = start < 0 ? -1 : chunk.indexOf(FrameCodec::EOT, start);
    if (start < 0 || end < 0 || end > lastStart)
        return;
    QByteArray frame = chunk.mid(start, end - start + 1);
    if (!FrameCodec::responseValidation(frame)) {
        recorder.reject(ExchangeRecord::Outcome::BadCheck);
        return;
    }
    const ReplyExpectation::Verdict verdict = outstanding.judge(frame);
    if (verdict != ReplyExpectation::Verdict::Fits)
        recorder.reject(verdict, previous.fits(frame));
}

BusExchange::Intake BusExchange::take(QByteArray chunk, DamagedLine &damage)
{
    recorder.received(chunk);
    heard = heard || !chunk.isEmpty();
    noteSkippedFrames(chunk);
    if (!FrameCodec::processReceivedData(chunk, buffer))
        return Intake::Incomplete;
    const bool refusal = !buffer.startsWith(FrameCodec::SOH) && buffer.endsWith(FrameCodec::NAK);
    if (!FrameCodec::responseValidation(buffer)) {
        if (!refusal)
            damage.noteDamage();
        recorder.reject(refusal ? ExchangeRecord::Outcome::Refused : ExchangeRecord::Outcome::BadCheck);
        return Intake::Rejected;
    }
    const ReplyExpectation::Verdict verdict = outstanding.judge(buffer);
    if (verdict != ReplyExpectation::Verdict::Fits) {
        // A late answer to an earlier request, an ACK nobody asked for or a
        // damaged reply that passed the check: not an answer to this request.
        if (verdict == ReplyExpectation::Verdict::Implausible)
            damage.noteDamage();
        recorder.reject(verdict, previous.fits(buffer));
        buffer.clear();
        return Intake::Rejected;
    }
    ++accepted;
    pending = false;
    recorder.end(true, replyExpected());
    return Intake::Accepted;
}

void BusExchange::endUnanswered()
{
    pending = false;
    recorder.end(false, replyExpected());
}

void BusExchange::awaitAnswer(int timeLeftMs, DamagedLine &damage)
{
    // An answer still on its way would reach the port's next user (the next
    // pxu-cli run, a restart) as the reply to its first request and make the
    // line look damaged there. A PXU that answers is done within its reply's
    // wire time; one that does not costs at most a short answer's wait.
    if (!port || !port->isOpen())
        return;
    const int limitMs = qMin(timeLeftMs, EngineTiming::ShortAnswerMs
                                             + ReplyExpectation::wireMilliseconds(outstanding.replyWireBytes()));
    QElapsedTimer waited;
    waited.start();
    while (pending && waited.elapsed() < limitMs) {
        if (!port->waitForReadyRead(int(limitMs - waited.elapsed())))
            return;
        take(port->readAll(), damage);
    }
}

bool BusExchange::answerWaiting()
{
    if (!port || !port->isOpen())
        return false;
    if (port->bytesAvailable() > 0)
        return true;
    port->waitForReadyRead(0);
    return false;
}

void BusExchange::interrupt()
{
    pending = false;
    recorder.interrupt();
    publish();
}
