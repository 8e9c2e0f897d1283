#pragma once

#include "SimDeviceSnapshot.h"

#include <QByteArray>

// Builds the reply texts of a PXU field by field from the reply layouts
// (no framing; SimFrameCodec adds that). Digits are upper case; 16-bit
// fields go low byte first. Characters the layouts leave open carry the
// class letter and number of the request answered and a reply counter.
class SimReplyEncoder
{
public:
    static QByteArray hex8(quint8 value);
    static QByteArray hex16(quint16 value);  // low byte first: 0x1234 -> "3412"

    // 50 characters.
    static QByteArray statusReply(const SimDeviceSnapshot &d, quint8 counter);
    // 56 characters.
    static QByteArray settingsReply(const SimDeviceSnapshot &d, quint8 counter);
    // Address, "72", the request number, the byte count (16 bit), the text as hex.
    static QByteArray textReply(quint8 address, int requestNumber, const QByteArray &text);
    // 8 characters: address, "06", "E" (as hex, 45), the code.
    static QByteArray commandReply(quint8 address, int code);
};
