#pragma once

#include <QByteArray>
#include <QString>

// The pieces of text that requests and replies share in a decoded line:
// quoted device text, flag bits, delay, mute, a port reading, the usual
// complaints, and the digit checks both sides read their fields with. Translated (context "ExchangeDecoder"; port units
// and shorts in the context of the engine's data rows, whose formats they repeat). Stateless; any thread.
class ExchangeValueText
{
public:
    // Text in double quotes, control characters shown as ".".
    static QString quoted(QString text);
    // "13 (fault output, earth leakage, amplifier detection)"; "00 (none)".
    static QString flags(quint8 flags);
    // The number, or "off" for 0.
    static QString delay(quint16 delay);
    // "mute on" / "mute off".
    static QString mute(bool mute);
    // "23.5 V 12.3 mA", or the short text when shortState is 1 or 2.
    static QString port(quint8 shortState, quint16 millivolts, qint16 current);

    static QString lengthProblem(int actual, int expected);
    static QString unexpectedData(const QByteArray &data);
    static QString unreadableValue(const QByteArray &data);

    // Base-16 digits in either case, at least one.
    static bool isHex(const QByteArray &text);
    // Four digits sent low byte first; false unless exactly four hex digits.
    static bool swapped16(const QByteArray &digits, quint16 *value);
};
