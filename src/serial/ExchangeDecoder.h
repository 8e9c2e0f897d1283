#pragma once

#include "FrameMeaning.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

// Reads bus bytes back into what they mean, for people: the bus monitor, its
// paste field and the command line. Values are decoded by the same functions
// the engine uses, so a frame reads here as the engine takes it.
// Stateless, QtCore only: callable from any thread, the engine's included.
class ExchangeDecoder
{
    Q_DECLARE_TR_FUNCTIONS(ExchangeDecoder)

public:
    // Bytes as on the wire: a request frame, a reply frame, a lone ACK or NAK,
    // or anything else (then recognised = false and the summary says why).
    // A reply's kind is told by the request it answers (answeredRequest, a
    // request frame), as the engine tells it; without one it is read from
    // the reply's own header, so a pasted reply decodes too. Damaged input
    // (bad check, no end byte, noise, several frames glued together) is
    // decoded as far as it goes and the summary names the damage.
    static FrameMeaning describe(const QByteArray &bytes, const QByteArray &answeredRequest = QByteArray());

    // Hex as a user pastes it: "01 46 45 30 31", "0146453031", "0x01,0x46",
    // upper or lower case, separated by blanks, commas, semicolons or colons.
    // ok=false (and an empty result) on anything else: an odd digit count in
    // a group, a non-hex character, a bare "0x". Empty text gives no bytes, ok.
    static QByteArray bytesFromHex(const QString &text, bool *ok = nullptr);

    // "01 46 45 ..." upper case, single spaces.
    static QString hexText(const QByteArray &bytes);

    // Printable ASCII as is, SOH/EOT/ACK/NAK as <SOH> <EOT> <ACK> <NAK>, any
    // other byte as ".".
    static QString printableText(const QByteArray &bytes);
};
