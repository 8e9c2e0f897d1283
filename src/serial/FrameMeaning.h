#pragma once

#include <QString>

// What a run of bus bytes means, as ExchangeDecoder reads it: one line of a
// traffic log or of a pasted frame. Texts are translated. Plain value.
struct FrameMeaning
{
    // Exactly one known request or reply, or a lone ACK/NAK, with nothing
    // around it and every field readable. A frame whose check digits are
    // wrong keeps its shape (recognised) and fails checkOk.
    bool recognised = false;
    bool checkOk = false; // framed: the check digits match; ACK/NAK: true
    QString address;      // two hex digits of the PXU, "FF" for a broadcast request;
                          // empty for ACK/NAK and for bytes without a readable address
    QString kind;         // short name: "Status reply", "Mute change", "ACK", "Unknown", ...
    // One line, parts joined by "; ": what is wrong first (noise, check
    // digits, end byte, length, implausible values), then the main values,
    // then "followed by ..." for anything behind the first frame. Empty for
    // a clean request that carries no value (a status request).
    QString summary;
};
