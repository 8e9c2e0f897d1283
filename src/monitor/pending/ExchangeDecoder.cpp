// THROW-AWAY local copy of the decoder API until it lands on main; deleted at merge.
#include "ExchangeDecoder.h"
#include "FrameCodec.h"
#include <QRegExp>
// A lone ACK or NAK is complete by itself; longer input needs SOH in front and EOT at the end. A
// frame with wrong check digits is still recognised, with checkOk false.
FrameMeaning ExchangeDecoder::describe(const QByteArray &b)
{
    FrameMeaning m;
    if (b.size() == 1 && (b[0] == FrameCodec::ACK || b[0] == FrameCodec::NAK)) {
        m.recognised = true; m.checkOk = true; m.kind = b[0] == FrameCodec::ACK ? "ACK" : "NAK";
        return m;
    }
    if (b.size() >= 5 && b.front() == FrameCodec::SOH && b.back() == FrameCodec::EOT) {
        // With 10 bytes the payload is bytes 1 to 6, the check digits are bytes 7 and 8, and EOT
        // is byte 9.
        const QByteArray payload = b.mid(1, b.size() - 4);
        m.checkOk = FrameCodec::checkDigits(payload) == b.mid(b.size() - 3, 2);
        m.address = QString::fromLatin1(payload.left(2));
        m.recognised = true;
        m.kind = "frame";
        m.summary = QString::fromLatin1(payload.mid(2));
    }
    return m;
}
QByteArray ExchangeDecoder::bytesFromHex(const QString &text, bool *ok)
{
    QString t = text; t.remove(QRegExp("\\s"));
    QByteArray out = QByteArray::fromHex(t.toLatin1());
    // fromHex() skips characters that are not hex digits, so only this test tells bad input; "01
    // 0" fails for its odd digit count.
    if (ok) *ok = !t.isEmpty() && t.size() % 2 == 0 && QRegExp("[0-9A-Fa-f]*").exactMatch(t);
    return out;
}
QString ExchangeDecoder::hexText(const QByteArray &b) { return QString::fromLatin1(b.toHex(' ').toUpper()); }
QString ExchangeDecoder::printableText(const QByteArray &b)
{
    QString s;
    for (char c : b) {
        switch (c) {
        case 0x01: s += "<SOH>"; break; case 0x04: s += "<EOT>"; break;
        case 0x06: s += "<ACK>"; break; case 0x15: s += "<NAK>"; break;
        default: s += (c >= 0x20 && c < 0x7f) ? QChar(c) : QChar('.');
        }
    }
    return s;
}
