#pragma once

#include "ExchangeRecord.h"
#include "ExchangeRecordQueue.h"
#include "ReplyExpectation.h"

#include <QByteArray>
#include <QString>

// Writes the engine's exchange records: one per request written, with the
// bytes that came back and how the engine judged them. Records are built
// only while the queue has a reader. A record is published when the next
// request goes out (or the engine stops), so bytes that trickle in after
// its end still belong to it.
//
// Threads: every function except queue() runs in the engine thread; the
// queue itself may be read from any thread (ExchangeRecordQueue).
class ExchangeRecorder
{
public:
    ExchangeRecordQueue &queue() { return records; }

    // The current record belongs to the request last sent.
    bool isRecording() const { return recording; }

    // A request was written; a new record when a reader listens.
    void begin(const QByteArray &frame, const QString &address, ExchangeRecord::Purpose purpose, int retry,
               bool startsPollCycle);
    // Bytes read from the port while the record is open.
    void received(const QByteArray &chunk);
    // Something came that is no answer; the first such thing is kept.
    // late: the frame answers the request sent before this one.
    void reject(ExchangeRecord::Outcome outcome, bool late = false);
    void reject(ReplyExpectation::Verdict verdict, bool late = false);
    // The exchange is over: accepted, or its time-out fired. replyExpected
    // tells a time-out from a request nobody answers (a broadcast).
    void end(bool accepted, bool replyExpected);
    // The engine stops while the exchange is still under way.
    void interrupt();
    // The reply is taken but stands unconfirmed (or not, for `unconfirmed`
    // false); stateChange: a state, code or setting is among what waits,
    // not only readings.
    void setUnconfirmed(bool unconfirmed = true, bool stateChange = true);
    // Hands the current record to the queue; ends it first if still open.
    void publish(bool replyExpected);

private:
    ExchangeRecordQueue records;
    ExchangeRecord current;
    bool recording = false;     // current belongs to the request last sent
    bool ended = false;         // accepted, or its time-out has fired
    bool rejectionSeen = false; // current.outcome holds the first rejection
    quint64 sequence = 0;
};
