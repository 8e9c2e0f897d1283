#include "SimReplyEncoder.h"

QByteArray SimReplyEncoder::hex8(quint8 value)
{
    static const char digits[] = "0123456789ABCDEF";
    QByteArray out(2, '0');
    out[0] = digits[value >> 4];
    out[1] = digits[value & 0x0F];
    return out;
}

QByteArray SimReplyEncoder::hex16(quint16 value)
{
    return hex8(quint8(value & 0xFF)) + hex8(quint8(value >> 8));
}

namespace {

quint8 addressByte(const SimDeviceSnapshot &d)
{
    return quint8(d.address.toUInt(nullptr, 16));
}

} // namespace

QByteArray SimReplyEncoder::statusReply(const SimDeviceSnapshot &d, quint8 counter)
{
    static const char digits[] = "0123456789ABCDEF";
    QByteArray r;
    r.reserve(50);
    r += hex8(addressByte(d));           // 0-1
    r += "7803";                         // 2-5: answers execute 3
    r += hex8(counter);                  // 6-7
    r += hex8(0);                        // 8-9 spare
    r += hex8(quint8(d.state));          // 10-11
    r += hex8(d.loopOpen);               // 12-13
    r += digits[d.loopDcLeakage & 0x0F]; // 14
    r += digits[d.loopShort & 0x0F];     // 15
    r += hex8(d.earthLeakage);           // 16-17
    r += hex8(d.earthOpen);              // 18-19
    r += hex8(d.primaryShort);           // 20-21
    r += hex8(d.secondaryShort);         // 22-23
    r += hex8(d.amplifier);              // 24-25
    r += hex16(d.primaryVoltage);        // 26-29
    r += hex16(d.primaryVoltageAux);     // 30-33
    r += hex16(d.secondaryVoltage);      // 34-37
    r += hex16(d.secondaryVoltageAux);   // 38-41
    r += hex16(quint16(d.primaryCurrent));   // 42-45
    r += hex16(quint16(d.secondaryCurrent)); // 46-49
    return r;
}

QByteArray SimReplyEncoder::settingsReply(const SimDeviceSnapshot &d, quint8 counter)
{
    QByteArray r;
    r.reserve(56);
    r += hex8(addressByte(d));                 // 0-1
    r += "7804";                               // 2-5: answers execute 4
    r += hex8(counter);                        // 6-7
    r += hex8(d.settings.flags);               // 8-9
    r += hex8(0);                              // 10-11 spare
    r += hex8(d.settings.mute ? 1 : 0);        // 12-13
    r += hex16(d.settings.openDetectionDelay); // 14-17
    QByteArray name = d.settings.name.left(16);
    name.append(QByteArray(16 - name.size(), '\0'));
    r += name.toHex().toUpper();               // 18-49
    r += hex8(0);                              // 50-51
    r += hex16(d.settings.obxCount);           // 52-55
    return r;
}

QByteArray SimReplyEncoder::textReply(quint8 address, int requestNumber, const QByteArray &text)
{
    QByteArray r = hex8(address) + "72" + hex8(quint8(requestNumber)) + hex16(quint16(text.size()));
    r += text.toHex().toUpper();
    return r;
}

QByteArray SimReplyEncoder::commandReply(quint8 address, int code)
{
    return hex8(address) + "06" + hex8('E') + hex8(quint8(code));
}
