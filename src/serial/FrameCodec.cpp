/*
 * Builds outgoing frames and recognises incoming ones. The caller feeds chunks to
 * processReceivedData until it returns true, then has responseValidation check and strip the
 * gathered bytes; both change the caller's buffers. Both directions get the check value from
 * checkDigits, taken over the payload without SOH and EOT.
 */
#include "FrameCodec.h"

#include <array>

namespace {

std::array<quint8, 256> makeCrcTable()
{
    std::array<quint8, 256> table{};
    for (int i = 0; i < 256; ++i) {
        quint8 c = quint8(i);
        // One round per bit, lowest first. Entry 1 runs through 0x8C, 0x46, 0x23, 0x9D, 0xC2,
        // 0x61, 0xBC and ends as 0x5E.
        for (int round = 0; round < 8; ++round)
            c = (c & 1) ? quint8((c >> 1) ^ 0x8C) : quint8(c >> 1);
        table[size_t(i)] = c;
    }
    return table;
}

const std::array<quint8, 256> crcTable = makeCrcTable();

bool isTerminator(char byte)
{
    return byte == FrameCodec::EOT || byte == FrameCodec::ACK || byte == FrameCodec::NAK;
}

} // namespace

quint8 FrameCodec::crc8(const quint8 *buf, quint16 len)
{
    quint8 crc = 0xFF;
    // For the single byte 0xFE the index is 0xFF ^ 0xFE = 1, and crc becomes 0xFF ^ 0x5E = 0xA1.
    for (quint16 i = 0; i < len; ++i)
        crc = quint8(crc ^ crcTable[quint8(crc ^ buf[i])]);
    return crc;
}

quint8 FrameCodec::crc8(const QByteArray &data)
{
    // Payloads never come near 64 KiB; cap the count rather than wrap it.
    const quint16 len = quint16(qMin(data.size(), 0xFFFF));
    return crc8(reinterpret_cast<const quint8 *>(data.constData()), len);
}

QByteArray FrameCodec::intToHex(int number)
{
    return QByteArray::number(number, 16).rightJustified(2, '0').toUpper();
}

QByteArray FrameCodec::checkDigits(const QByteArray &data)
{
    return intToHex(crc8(data));
}

QByteArray FrameCodec::createCommand(const QByteArray &data)
{
    QByteArray frame;
    frame.reserve(data.size() + 4);
    frame.append(SOH).append(data).append(checkDigits(data)).append(EOT);
    return frame;
}

bool FrameCodec::processReceivedData(QByteArray &receivedData, QByteArray &totalData)
{
    const int lastStart = receivedData.lastIndexOf(SOH);
    if (lastStart >= 0) {
        totalData.clear();
        receivedData.remove(0, lastStart);
    }

    const bool hasTerminator = receivedData.contains(EOT) || receivedData.contains(ACK) || receivedData.contains(NAK);
    if (!hasTerminator) {
        // No end yet: the bytes wait in totalData, and the next chunk continues them unless it
        // holds a SOH.
        totalData.append(receivedData);
        return false;
    }

    for (const char byte : qAsConst(receivedData)) {
        totalData.append(byte);
        if (isTerminator(byte))
            return true;
    }
    return false;
}

bool FrameCodec::responseValidation(QByteArray &responseData)
{
    if (responseData.isEmpty())
        return false;
    if (responseData.at(0) != SOH)
        return responseData.at(0) == ACK;
    if (!responseData.endsWith(EOT))
        return false;

    responseData.remove(0, 1);
    responseData.chop(1);
    // At least one payload character must stand before the two check digits.
    if (responseData.size() < 3)
        return false;

    const QByteArray receivedDigits = responseData.right(2);
    responseData.chop(2);
    // Compared byte for byte, so lower-case check digits do not match.
    return checkDigits(responseData) == receivedDigits;
}
