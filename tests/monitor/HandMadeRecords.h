#pragma once

#include "ExchangeRecord.h"
#include "FrameCodec.h"

#include <QByteArray>
#include <QString>

// Exchange records as the engine would publish them, for tests that feed the
// monitor directly.
namespace HandMadeRecords {

// A status request to `address` ("05sx03"), framed as on the wire.
inline QByteArray statusRequest(const QString &address)
{
    return FrameCodec::createCommand(address.toLatin1() + "sx03");
}

// A framed reply of `address` with `text` after the address.
inline QByteArray reply(const QString &address, const QByteArray &text)
{
    return FrameCodec::createCommand(address.toLatin1() + text);
}

struct Builder
{
    ExchangeRecord record;

    explicit Builder(const QString &address, qint64 sentAtMs = 1000)
    {
        static quint64 sequence = 0;
        record.sequence = ++sequence;
        record.address = address;
        record.sentAtMs = sentAtMs;
        record.sentAtWallMs = 1766000000000LL + sentAtMs;
        record.request = statusRequest(address);
        record.endedAtMs = sentAtMs + 40;
    }
    Builder &answered(qint64 latencyMs, const QByteArray &replyBytes = QByteArray(),
                      ExchangeRecord::Outcome outcome = ExchangeRecord::Outcome::Accepted)
    {
        record.outcome = outcome;
        record.repliedAtMs = record.sentAtMs + latencyMs;
        record.endedAtMs = record.repliedAtMs + 5;
        record.reply = replyBytes.isEmpty() ? reply(record.address, "0A1B") : replyBytes;
        return *this;
    }
    Builder &timedOut()
    {
        record.outcome = ExchangeRecord::Outcome::TimeOut;
        record.repliedAtMs = -1;
        record.reply.clear();
        record.endedAtMs = record.sentAtMs + 150;
        return *this;
    }
    Builder &retry(int n)
    {
        record.retry = n;
        return *this;
    }
    Builder &startsCycle()
    {
        record.startsPollCycle = true;
        return *this;
    }
    Builder &purpose(ExchangeRecord::Purpose why)
    {
        record.purpose = why;
        return *this;
    }
    // state: a state or code waits for confirmation, not only a reading.
    Builder &unconfirmed(bool state = true)
    {
        record.unconfirmed = true;
        record.unconfirmedState = state;
        return *this;
    }
    operator ExchangeRecord() const { return record; }
};

} // namespace HandMadeRecords
