#include "SimFrameCodec.h"

namespace {

// Bit-reversed x^8 + x^5 + x^4 + 1, computed bit by bit (no table) so it
// shares nothing with the application's table-driven version.
quint8 step(quint8 crc, quint8 byte)
{
    quint8 c = quint8(crc ^ byte);
    for (int i = 0; i < 8; ++i)
        c = (c & 1) ? quint8((c >> 1) ^ 0x8C) : quint8(c >> 1);
    return quint8(crc ^ c);
}

} // namespace

quint8 SimFrameCodec::checkValue(const QByteArray &bytes)
{
    quint8 crc = 0xFF;
    for (const char b : bytes)
        crc = step(crc, quint8(b));
    return crc;
}

QByteArray SimFrameCodec::checkDigits(const QByteArray &bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    const quint8 v = checkValue(bytes);
    QByteArray out(2, '0');
    out[0] = digits[v >> 4];
    out[1] = digits[v & 0x0F];
    return out;
}

QByteArray SimFrameCodec::frame(const QByteArray &text)
{
    QByteArray out;
    out.reserve(text.size() + 4);
    out.append(SOH).append(text).append(checkDigits(text)).append(EOT);
    return out;
}
