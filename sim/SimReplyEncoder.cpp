/*
 * Builds the hex text of replies from a snapshot or single values; SimDevice then passes it to
 * SimFrameCodec::frame() for the check digits and control bytes. Each reply starts with the
 * address byte and appends its fields in wire order, so moving or resizing one shifts those behind
 * it. The reply style decides digit case, headers and spare bytes. Nothing is kept between calls:
 * the running counter comes from the caller.
 */
#include "SimReplyEncoder.h"

namespace {

const char upperDigits[] = "0123456789ABCDEF";
const char lowerDigits[] = "0123456789abcdef";

char digit(int value, bool lowerCase)
{
    // The mask drops the upper bits, so hex8() can pass a whole byte for its second digit.
    return (lowerCase ? lowerDigits : upperDigits)[value & 0x0F];
}

quint8 addressByte(const SimDeviceSnapshot &d)
{
    return quint8(d.address.toUInt(nullptr, 16));
}

// A configured header is sent as it stands; the default one is made of hex
// digits and follows the device's case.
QByteArray header(const QByteArray &configured, const QByteArray &byDefault)
{
    return configured.isEmpty() ? byDefault : configured;
}

} // namespace

QByteArray SimReplyEncoder::hex8(quint8 value, bool lowerCase)
{
    QByteArray out(2, '0');
    out[0] = digit(value >> 4, lowerCase);
    out[1] = digit(value, lowerCase);
    return out;
}

// The low byte goes first: 24000 is 0x5DC0 and becomes "C05D".
QByteArray SimReplyEncoder::hex16(quint16 value, bool lowerCase)
{
    return hex8(quint8(value & 0xFF), lowerCase) + hex8(quint8(value >> 8), lowerCase);
}

// The offsets noted at the fields hold for a six-digit header; a configured one of another length
// shifts what follows.
QByteArray SimReplyEncoder::statusReply(const SimDeviceSnapshot &d, quint8 counter)
{
    const SimReplyStyle &st = d.style;
    const bool lc = st.lowerCaseHex;
    QByteArray r;
    r.reserve(50);
    r += hex8(addressByte(d), lc);                            // 0-1
    r += header(st.statusHeader, "7803" + hex8(counter, lc)); // 2-7: answers execute 3
    r += hex8(st.statusSpare, lc);                            // 8-9 spare
    r += hex8(quint8(d.state), lc);                           // 10-11
    r += hex8(d.loopOpen, lc);                                // 12-13
    // This condition and the next share one byte, a digit each: leakage 2 and short 1 give "21".
    r += digit(d.loopDcLeakage, lc);                          // 14
    r += digit(d.loopShort, lc);                              // 15
    r += hex8(d.earthLeakage, lc);                            // 16-17
    r += hex8(d.earthOpen, lc);                               // 18-19
    r += hex8(d.primaryShort, lc);                            // 20-21
    r += hex8(d.secondaryShort, lc);                          // 22-23
    r += hex8(d.amplifier, lc);                               // 24-25
    r += hex16(d.primaryVoltage, lc);                         // 26-29
    r += hex16(d.primaryVoltageAux, lc);                      // 30-33
    r += hex16(d.secondaryVoltage, lc);                       // 34-37
    r += hex16(d.secondaryVoltageAux, lc);                    // 38-41
    // Negative currents travel in two's complement: -150 is 0xFF6A and goes out as "6AFF".
    r += hex16(quint16(d.primaryCurrent), lc);                // 42-45
    r += hex16(quint16(d.secondaryCurrent), lc);              // 46-49
    return r;
}

QByteArray SimReplyEncoder::settingsReply(const SimDeviceSnapshot &d, quint8 counter)
{
    const SimReplyStyle &st = d.style;
    const bool lc = st.lowerCaseHex;
    QByteArray r;
    r.reserve(56);
    r += hex8(addressByte(d), lc);                              // 0-1
    r += header(st.settingsHeader, "7804" + hex8(counter, lc)); // 2-7: answers execute 4
    r += hex8(d.settings.flags, lc);                            // 8-9
    r += hex8(st.settingsSpare, lc);                            // 10-11 spare
    r += hex8(d.settings.mute ? 1 : 0, lc);                     // 12-13
    r += hex16(d.settings.openDetectionDelay, lc);              // 14-17
    QByteArray name = d.settings.name.left(16);
    // Cutting to 16 first keeps this count from going negative. "PXU 1F" gets 10 NULs, so the
    // field is 32 digits wide whatever the name.
    name.append(QByteArray(16 - name.size(), '\0'));
    for (const char c : qAsConst(name)) // 18-49
        r += hex8(quint8(c), lc);
    r += header(st.settingsTail, hex8(0, lc)); // 50-51
    r += hex16(d.settings.obxCount, lc);       // 52-55
    return r;
}

// The default header carries the text length in bytes, not digits: "PXU 1F" under number 2 gives
// "72", "02", "0600". The text is neither cut nor padded.
QByteArray SimReplyEncoder::textReply(quint8 address, int requestNumber, const QByteArray &text,
                                      const SimReplyStyle &style)
{
    const bool lc = style.lowerCaseHex;
    QByteArray r = hex8(address, lc);
    r += header(style.textHeader, "72" + hex8(quint8(requestNumber), lc) + hex16(quint16(text.size()), lc));
    for (const char c : text)
        r += hex8(quint8(c), lc);
    return r;
}

// The number in each form's name is the length of the reply text. Code 3 at address 1F gives
// "1F064503" for E8, "1F06450003" for E10, "1F06784303" for C10 and "1F06785803" for X10.
QByteArray SimReplyEncoder::commandReply(quint8 address, int code, const SimReplyStyle &style)
{
    const bool lc = style.lowerCaseHex;
    const QByteArray start = hex8(address, lc) + "06";
    switch (style.writeAckForm) {
    case SimReplyStyle::WriteAckForm::E8:
        return start + hex8('E', lc) + hex8(quint8(code), lc);
    case SimReplyStyle::WriteAckForm::E10:
        // The code as one 4-digit number, high digits first (not a 16-bit field).
        return start + hex8('E', lc) + hex8(quint8(code >> 8), lc) + hex8(quint8(code), lc);
    case SimReplyStyle::WriteAckForm::C10:
        return start + hex8('x', lc) + hex8('C', lc) + hex8(quint8(code), lc);
    case SimReplyStyle::WriteAckForm::X10:
        return start + hex8('x', lc) + hex8('X', lc) + hex8(quint8(code), lc);
    }
    return start;
}

QByteArray SimReplyEncoder::probeReply(quint8 address, const SimReplyStyle &style)
{
    return hex8(address, style.lowerCaseHex) + "70";
}

QByteArray SimReplyEncoder::changeReply(quint8 address, SimRequestKind kind, int number, const SimReplyStyle &style)
{
    const bool lc = style.lowerCaseHex;
    // 63 and 78 are ASCII "c" and "x"; kinds other than Change take the second. Change 0x14 at
    // address 1F gives "1F6314".
    const QByteArray classCode = kind == SimRequestKind::Change ? "63" : "78";
    return hex8(address, lc) + classCode + hex8(quint8(number), lc);
}
