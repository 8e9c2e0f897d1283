#pragma once

#include "SimDeviceSnapshot.h"
#include "SimReplyStyle.h"
#include "SimRequest.h"

#include <QByteArray>

// Builds the reply texts of a PXU field by field from the reply layouts
// (no framing; SimFrameCodec adds that). 16-bit fields go low byte first.
// What the layouts leave to the device comes from its SimReplyStyle (for the
// status and settings replies: the snapshot's): by default upper-case
// digits, and the characters behind the address carry the class letter and
// number of the request answered and a reply counter. Stateless.
class SimReplyEncoder
{
public:
    static QByteArray hex8(quint8 value, bool lowerCase = false);
    static QByteArray hex16(quint16 value, bool lowerCase = false); // low byte first: 0x1234 -> "3412"

    // 50 characters.
    static QByteArray statusReply(const SimDeviceSnapshot &d, quint8 counter);
    // 56 characters.
    static QByteArray settingsReply(const SimDeviceSnapshot &d, quint8 counter);
    // Address, by default "72", the request number, the byte count (16 bit); then the text as hex.
    static QByteArray textReply(quint8 address, int requestNumber, const QByteArray &text,
                                const SimReplyStyle &style = SimReplyStyle());
    // Address, "06", then the spelling of style.writeAckForm: 8 or 10 characters.
    static QByteArray commandReply(quint8 address, int code, const SimReplyStyle &style = SimReplyStyle());
    // The framed answer to a probe: address, "70".
    static QByteArray probeReply(quint8 address, const SimReplyStyle &style = SimReplyStyle());
    // The framed answer to a change (kind Change) or an action (kind Execute):
    // address, the class code ("63" or "78"), the command number.
    static QByteArray changeReply(quint8 address, SimRequestKind kind, int number,
                                  const SimReplyStyle &style = SimReplyStyle());
};
