#pragma once

#include <QByteArray>

// The simulator's own framing, written apart from the application's codec
// so that a fault in either shows up against the other in the tests.
// Stateless; safe from any thread.
class SimFrameCodec
{
public:
    static constexpr char SOH = 0x01;
    static constexpr char EOT = 0x04;
    static constexpr char ACK = 0x06;
    static constexpr char NAK = 0x15;

    static quint8 checkValue(const QByteArray &bytes);
    static QByteArray checkDigits(const QByteArray &bytes); // two upper-case hex digits
    static QByteArray frame(const QByteArray &text);        // SOH text digits EOT
};
