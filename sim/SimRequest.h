#pragma once

#include <QByteArray>
#include <QString>

// The four command classes a PXU understands, told apart by the letters that
// follow the address in the command text ("70" probe, "73 72" request,
// "73 63" change, "73 78" execute).
enum class SimRequestKind { Poll, Request, Change, Execute, Unknown };

// One request frame as the simulated bus read it off the wire, split into
// its fields. A plain value, copied freely between threads.
struct SimRequest
{
    QByteArray frame;        // the bytes as received, start byte to end byte
    QByteArray payload;      // the command text between start byte and check digits
    bool checkValid = false; // check digits present and correct
    QString address;         // the two address digits as sent ("05", "FF"); empty if unreadable
    SimRequestKind kind = SimRequestKind::Unknown;
    int number = -1; // command number; -1 for a probe or an unreadable one
    QByteArray data; // whatever follows the command number

    // Splits a complete frame (SOH ... EOT). Never fails: what cannot be read
    // stays at its default.
    static SimRequest parse(const QByteArray &frame);

    bool is(SimRequestKind k, int n = -1) const { return kind == k && (n < 0 || number == n); }
    bool isBroadcast() const { return address == QLatin1String("FF"); }
};

// A request together with the moment its last byte arrived. `sequence` counts
// every frame the bus received since it started, from 1.
struct SimRequestRecord
{
    quint64 sequence = 0;
    qint64 arrivalUs = 0; // microseconds since the bus started (monotonic clock)
    SimRequest request;
};
