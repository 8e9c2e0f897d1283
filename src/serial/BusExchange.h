#pragma once

#include "ExchangeRecorder.h"
#include "ReplyExpectation.h"

#include <QByteArray>

class DamagedLine;
class QSerialPort;

// The one request under way on the bus: writes its frame (dropping what
// came in before, which cannot be its answer), writes it again on a retry,
// gathers the answer and takes it only when it passes the check and fits
// the request (ReplyExpectation). Every exchange is recorded
// (ExchangeRecorder). What the engine does next is the engine's business.
//
// Threads: engine thread only, except records(), whose queue any thread
// may read (ExchangeRecordQueue). The port is the engine's; it is only used
// here, never created, opened or closed.
class BusExchange
{
public:
    ExchangeRecordQueue &records() { return recorder.queue(); }
    ExchangeRecorder &recording() { return recorder; }

    // The port of this run (may be closed or null).
    void attach(QSerialPort *serialPort) { port = serialPort; }

    // The next request sent is commandText: what its answer may be.
    void expect(const QByteArray &commandText)
    {
        previous = outstanding;
        outstanding = ReplyExpectation::forCommand(commandText);
    }
    const ReplyExpectation &expectation() const { return outstanding; }
    // False for a request nobody answers (a broadcast).
    bool replyExpected() const { return outstanding.kind() != ReplyExpectation::Kind::Nothing; }

    // Writes frame; the previous exchange's record is published first.
    void send(const QByteArray &frame, ExchangeRecord::Purpose purpose, bool opensPollCycle);
    // The next send() repeats the last frame: returns it and counts the repeat.
    QByteArray repeatLast();

    enum class Intake {
        Incomplete, // no whole frame yet
        Rejected,   // a frame that is no answer to this request
        Accepted    // reply() is the answer
    };
    // Bytes read from the port; damage seen on the way is noted in damage.
    Intake take(QByteArray chunk, DamagedLine &damage);
    const QByteArray &reply() const { return buffer; }
    // Bytes of any kind came in since the last send.
    bool heardSinceSend() const { return heard; }
    void clearReply() { buffer.clear(); }
    // Counts the answers taken, so a late wake-up can tell one came.
    quint64 acceptedCount() const { return accepted; }

    // Hands the last exchange's record on (the engine stops polling).
    void publish() { recorder.publish(replyExpected()); }
    // The time-out fired without an answer.
    void endUnanswered();
    // The engine stops while the exchange may still be under way.
    void interrupt();
    // A request went out whose answer has neither been taken nor given up.
    bool answerPending() const { return pending; }
    // The engine stops: blocks while the answer is pending, for no longer
    // than timeLeftMs (the request's time-out left) nor than the answer's
    // wire time and a short wait, taking what the port receives. Nothing
    // may be sent after it.
    void awaitAnswer(int timeLeftMs, DamagedLine &damage);
    // The engine's time-out fired: true when bytes are already waiting in
    // the port. Otherwise asks the system once, so readyRead is emitted now
    // for what it holds.
    bool answerWaiting();

private:
    ExchangeRecorder recorder;
    ReplyExpectation outstanding;
    ReplyExpectation previous; // of the request before: tells a late reply
    // Frames of chunk that end before its last start byte, which the
    // framing drops unread: recorded as what they were.
    void noteSkippedFrames(const QByteArray &chunk);
    QSerialPort *port = nullptr;
    QByteArray buffer; // the answer being gathered
    QByteArray lastSent;
    quint64 accepted = 0;
    bool pending = false;
    bool heard = false;
    int currentRetry = 0; // repeat number of the request last sent
    int retryOfNextSend = 0;
};
