#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>

// One request on the bus and what came back for it, as the engine saw it.
// The engine fills one per send (a repeat is a record of its own) and
// publishes it through ExchangeRecordQueue once the exchange has ended.
// Plain value, copied from the engine thread to its readers.
struct ExchangeRecord
{
    enum class Outcome {
        Accepted,        // a reply that fits the request was taken
        Refused,         // the PXU answered NAK
        BadCheck,        // a frame came whose check digits do not match
        WrongAddress,    // a valid frame of another address
        WrongKind,       // a valid frame of this address, of another reply kind
        Implausible,     // the right kind, with content a PXU cannot send
        TimeOut,         // nothing usable before the time-out
        NoReplyExpected, // a broadcast: nobody answers
        Interrupted      // the engine stopped before the answer was due
    };
    // Why the engine sent the request.
    enum class Purpose {
        Scan, // the probe of the scan
        PollStatus,
        PollName,
        PollSettings,
        External,        // a queued command: a device action, a write, a read
        Discovery,       // a background probe of an address off the list
        DiscoveryConfirm // the status request that confirms a probe's ACK
    };

    quint64 sequence = 0; // counts up from 1 within one engine object
    // Monotonic milliseconds (QElapsedTimer::msecsSinceReference()).
    qint64 sentAtMs = 0;
    qint64 repliedAtMs = -1; // first byte of the reply; -1: none came
    qint64 endedAtMs = 0;    // accepted, or the time-out fired
    qint64 sentAtWallMs = 0; // wall clock of the send, ms since the epoch
    QString address;         // the PXU addressed, "00".."FF"
    QByteArray request;      // the frame as written
    QByteArray reply;        // every byte read while it was outstanding
    Outcome outcome = Outcome::TimeOut;
    Purpose purpose = Purpose::PollStatus;
    int retry = 0;                // 0: first send; n: the n-th repeat
    bool startsPollCycle = false; // the first status request of a poll cycle
    // An accepted reply on a damaged line brought a value that differs from
    // what the PXU reported before; it stands unconfirmed until a later
    // reply repeats it (see UnconfirmedRows).
    bool unconfirmed = false;
    // Among those values is a state, a code or a setting, not only readings
    // that moved more than their tolerance.
    bool unconfirmedState = false;
    // The first frame not taken answers the request sent before this one: a
    // late reply (its outcome says how it failed to fit this request).
    bool lateReply = false;
    // An accepted record whose reply bytes begin with bytes that are not its
    // answer (a late reply, another kind, noise): their count, and why the
    // first of them was not taken. The answer is reply.mid(strayBytes).
    int strayBytes = 0;
    Outcome strayOutcome = Outcome::Accepted;

    bool answered() const { return outcome == Outcome::Accepted; }
    // Reply latency: send to first reply byte, -1 without a reply.
    qint64 latencyMs() const { return repliedAtMs < 0 ? -1 : repliedAtMs - sentAtMs; }

    // Stable English keys for files and machine-readable output
    // ("accepted", "refused", "bad-check", ...); not for display.
    static QString outcomeKey(Outcome outcome);
    static QString purposeKey(Purpose purpose);
    // The outcome of a key; false when the key is unknown.
    static bool outcomeFromKey(const QString &key, Outcome *outcome);
};

Q_DECLARE_METATYPE(ExchangeRecord)
