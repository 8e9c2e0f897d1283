#pragma once

#include <QByteArray>

// Framing of the bus protocol: SOH, payload, two check digits, EOT; plus the
// one-byte answers ACK and NAK. Stateless: the receive buffer belongs to the
// caller. Shared by the engine, the simulator and the tests; safe to call
// from any thread.
class FrameCodec
{
public:
    static constexpr char SOH = 0x01;
    static constexpr char EOT = 0x04;
    static constexpr char ACK = 0x06;
    static constexpr char NAK = 0x15;

    // SOH + data + check value as two upper-case hex digits + EOT.
    static QByteArray createCommand(const QByteArray &data);

    // The bus check value: reflected table of x^8+x^5+x^4+1, start 0xFF, and
    // the previous value XORed in again after each look-up. Empty input: 0xFF.
    static quint8 crc8(const quint8 *buf, quint16 len);
    static quint8 crc8(const QByteArray &data);

    // Upper-case base-16 text, at least two digits ("0A", "FD", "100").
    static QByteArray intToHex(int number);

    // Gathers one chunk from the port into totalData. A start byte in the
    // chunk discards everything gathered so far and everything before the
    // chunk's last start byte. Returns true once totalData ends with EOT, ACK
    // or NAK; bytes of the chunk behind that terminator are dropped.
    static bool processReceivedData(QByteArray &receivedData, QByteArray &totalData);

    // Accepts a framed answer with matching check digits (responseData is
    // reduced to the reply text) or a lone ACK (left as is). Anything else is
    // rejected; a framed answer stays stripped of its start and end byte.
    static bool responseValidation(QByteArray &responseData);

    // The check value as the two upper-case digits written into a frame.
    static QByteArray checkDigits(const QByteArray &data);
};
