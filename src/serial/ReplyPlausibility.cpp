/*
 * Judges reply texts by content, before their values are used. Each check settles length, digits
 * and header first and then reads fields at fixed character positions, two hex characters to a
 * byte. That order matters, because the small field readers below report no errors of their own.
 * The checks share no state, and each returns false at the first rule a reply breaks.
 */
#include "ReplyPlausibility.h"

#include "PxuDecoding.h"

namespace {

constexpr int StatusLength = 50;
constexpr int SettingsLength = 56;
constexpr int TextHeaderLength = 10;
constexpr int NameBytes = 16;

int byteAt(const QByteArray &reply, int position)
{
    // A failed conversion gives 0, which several fields accept as a good value. Callers therefore
    // check length and digits before they read anything here.
    return reply.mid(position, 2).toInt(nullptr, 16);
}

int digitAt(const QByteArray &reply, int position)
{
    return reply.mid(position, 1).toInt(nullptr, 16);
}

// Four digits sent low byte first.
int swappedAt(const QByteArray &reply, int position)
{
    // Example: "1027" gives 0x10 | 0x27 << 8 = 0x2710, that is 10000.
    return byteAt(reply, position) | (byteAt(reply, position + 2) << 8);
}

bool knownState(int state)
{
    switch (state) {
    case Booting: case Quiescent: case Measuring: case ServiceMode:
    case ObxResetExecuting: case ObxResetFailed: case ObxResetDone:
    case FactoryResetExecuting: case FactoryResetFailed: case FactoryResetDone:
    case CheckSettings: case Fault: case Disconnected:
        return true;
    default:
        return false;
    }
}

bool knownAmplifier(int amplifier)
{
    // The first test accepts whatever lies between the two codes, so it depends on their numeric
    // order.
    return (amplifier >= AmplifierOk && amplifier <= AmplifierReconnected) || amplifier == AmplifierNotSupported;
}

// Names are Latin-1: its printable characters, without the control ranges.
bool printable(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u >= 0x20 && u <= 0x7E) || u >= 0xA0;
}

} // namespace

bool ReplyPlausibility::upperHex(const QByteArray &text)
{
    // toInt() with base 16 would also accept lower-case digits, so they are refused here. An empty
    // text passes; callers test the length themselves.
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

bool ReplyPlausibility::status(const QByteArray &reply)
{
    if (reply.size() != StatusLength || !upperHex(reply) || reply.mid(2, 4) != "7803")
        return false;
    if (!knownState(byteAt(reply, 10)))
        return false;
    // Each condition field: 0 none, 1 now, 2 latched; earth fields also 3, absent.
    const int loopOpen = byteAt(reply, 12);
    // Leakage and short share one byte, a digit each, so they are read singly.
    const int loopDcLeakage = digitAt(reply, 14);
    const int loopShort = digitAt(reply, 15);
    if (loopOpen > 2 || loopDcLeakage > 2 || loopShort > 2)
        return false;
    // A live short and a live open are never reported together.
    if (QByteArray(loopStateSourceText(composeLoopState(quint8(loopOpen), quint8(loopShort),
                                                        quint8(loopDcLeakage))))
        == "Unknown")
        return false;
    if (byteAt(reply, 16) > 3 || byteAt(reply, 18) > 3)
        return false;
    if (byteAt(reply, 20) > 2 || byteAt(reply, 22) > 2)
        return false;
    if (!knownAmplifier(byteAt(reply, 24)))
        return false;
    // These values are unsigned, so an upper limit is enough.
    for (const int position : {26, 30, 34, 38}) {
        if (swappedAt(reply, position) > MaxPortMillivolts)
            return false;
    }
    // The two readings of one port are taken together and lie close.
    for (const int position : {26, 34}) {
        // With a first reading of 24000, a second of 22000 still passes and 21999 does not.
        if (qAbs(swappedAt(reply, position) - swappedAt(reply, position + 4)) > MaxReadingSpread)
            return false;
    }
    for (const int position : {42, 46}) {
        // Currents are signed 16-bit values: "18FC" is 0xFC18, which becomes -1000, the lowest
        // value accepted.
        const int current = qint16(quint16(swappedAt(reply, position)));
        if (current < MinPortCurrent || current > MaxPortCurrent)
            return false;
    }
    return true;
}

bool ReplyPlausibility::settings(const QByteArray &reply)
{
    if (reply.size() != SettingsLength || !upperHex(reply) || reply.mid(2, 4) != "7804")
        return false;
    const int mute = byteAt(reply, 12);
    if (mute > 1)
        return false;
    // The name: printable bytes, then NUL padding to 16 bytes.
    const QByteArray name = QByteArray::fromHex(reply.mid(18, 2 * NameBytes));
    // Once a NUL is seen, only NULs may follow: "A", NUL, "B" is refused, while a name of 16 NULs
    // passes.
    bool padding = false;
    for (const char c : name) {
        if (c == '\0')
            padding = true;
        else if (padding || !printable(c))
            return false;
    }
    return true;
}

bool ReplyPlausibility::text(const QByteArray &reply, int requestNumber)
{
    if (reply.size() < TextHeaderLength || reply.size() % 2 != 0 || !upperHex(reply))
        return false;
    if (reply.mid(2, 2) != "72" || byteAt(reply, 4) != requestNumber)
        return false;
    // A reply of 16 characters carries 3 text bytes, so its length field must read "0300".
    const int length = (reply.size() - TextHeaderLength) / 2;
    if (swappedAt(reply, 6) != length)
        return false;
    for (const char c : QByteArray::fromHex(reply.mid(TextHeaderLength))) {
        if (!printable(c))
            return false;
    }
    return true;
}

bool ReplyPlausibility::commandAcknowledgement(const QByteArray &reply)
{
    return (reply.size() == 8 || reply.size() == 10) && upperHex(reply) && decodeCommandReply(reply).valid;
}
