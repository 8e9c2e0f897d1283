#pragma once

#include <QByteArray>
#include <QString>

// What the bus did about one answer a device had for a request.
struct SimReplyRecord
{
    enum Outcome {
        Sent,    // written to the wire (possibly with corrupted bytes)
        Dropped, // the drop rate swallowed it; nothing was written
    };

    quint64 requestSequence = 0; // the SimRequestRecord it answers
    QString address;             // the answering device
    Outcome outcome = Sent;
    QByteArray intended; // the answer as the device built it (frame, ACK or NAK)
    QByteArray sent;     // the bytes that went out (differs when corrupted; empty when dropped)
    qint64 startUs = 0;  // first byte on the wire, microseconds since bus start
    qint64 endUs = 0;    // last byte on the wire

    bool corrupted() const { return outcome == Sent && sent != intended; }
};
