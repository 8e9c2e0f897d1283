#pragma once

#include <QString>

// What a run of bus bytes means, as ExchangeDecoder reads it: one line of a
// traffic log or of a pasted frame. Texts are translated. Plain value.
struct FrameMeaning
{
    bool recognised = false;  // the shape of a known request or reply, and nothing else
    bool checkOk = false;     // framed: the check digits match; ACK/NAK: true
    QString address;          // two hex digits of the PXU, "FF" for a broadcast request;
                              // empty for ACK/NAK and for bytes without a readable address
    QString kind;             // short name: "Status reply", "Mute change", "ACK", "Unknown", ...
    QString summary;          // main values on one line, and what is wrong with the bytes
};
