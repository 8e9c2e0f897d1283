/*
 * Decodes fixed-position hex replies into records and turns coded conditions into texts. The
 * status and settings decoders check the exact length first, then read each field through one
 * FieldReader, whose ok flag collects a failure anywhere and ends up in valid. Loop and earth
 * conditions take two steps: a compose function packs the separate bit fields into one number, and
 * that number is looked up in a table. The source-text functions return the table entry itself;
 * the QString versions pass the same entry through translation.
 */
#include "PxuDecoding.h"

#include "HexDigit.h"
#include "PxuTexts.h"

#include <QCoreApplication>

#include <cstring>

namespace {

constexpr int StatusReplyLength = 50;
constexpr int SettingsReplyLength = 56;
constexpr int TextReplyHeaderLength = 10;

// Strict base-16 field reader: every character of the field must be a hex
// digit and the field must lie inside the reply. Unlike QByteArray::toUInt
// it accepts no blanks, signs or "0x" prefix from the wire.
class FieldReader
{
public:
    explicit FieldReader(const QByteArray &reply)
        : reply(reply)
    {
    }

    // Builds the value four bits per digit, so "1A" gives 1 * 16 + 10 = 26. A failure returns 0
    // and clears ok, which later good reads do not set again; a decoder can therefore read all its
    // fields and test ok once at the end. Eight digits fill the 32-bit result.
    quint32 read(int position, int length)
    {
        // Subtracting length from the size, rather than adding it to position, keeps the test free
        // of overflow. It also refuses a reply shorter than the field, as the difference is then
        // negative.
        if (position < 0 || length <= 0 || position > reply.size() - length) {
            ok = false;
            return 0;
        }
        quint32 value = 0;
        for (int i = position; i < position + length; ++i) {
            const int digit = hexDigitValue(reply.at(i));
            if (digit < 0) {
                ok = false;
                return 0;
            }
            value = (value << 4) | quint32(digit);
        }
        return value;
    }

    quint8 byte(int position) { return quint8(read(position, 2)); }

    // Four digits sent low byte first.
    quint16 swapped(int position)
    {
        // The digits "3412" read as 0x3412 and come out as 0x1234, which is 4660. After a failed
        // read this is 0 and ok tells the difference.
        const quint16 raw = quint16(read(position, 4));
        return quint16((raw >> 8) | (raw << 8));
    }

    bool ok = true;

private:
    // Only a reference is held, so the reply must outlive the reader and stay unchanged while it
    // is in use.
    const QByteArray &reply;
};

struct TextEntry
{
    int value;
    const char *text;
};

const char *const UnknownText = QT_TRANSLATE_NOOP("PxuTexts", "Unknown");

const TextEntry stateTexts[] = {
    {Booting, QT_TRANSLATE_NOOP("PxuTexts", "Booting")},
    {Quiescent, QT_TRANSLATE_NOOP("PxuTexts", "Quiescent")},
    {Measuring, QT_TRANSLATE_NOOP("PxuTexts", "Measuring")},
    {ServiceMode, QT_TRANSLATE_NOOP("PxuTexts", "Service mode")},
    {ObxResetExecuting, QT_TRANSLATE_NOOP("PxuTexts", "Obx reset executing")},
    {ObxResetFailed, QT_TRANSLATE_NOOP("PxuTexts", "Obx reset failed")},
    {ObxResetDone, QT_TRANSLATE_NOOP("PxuTexts", "Obx reset done")},
    {FactoryResetExecuting, QT_TRANSLATE_NOOP("PxuTexts", "Factory reset executing")},
    {FactoryResetFailed, QT_TRANSLATE_NOOP("PxuTexts", "Factory reset failed")},
    {FactoryResetDone, QT_TRANSLATE_NOOP("PxuTexts", "Factory reset done")},
    {CheckSettings, QT_TRANSLATE_NOOP("PxuTexts", "Check Settings")},
    {Fault, QT_TRANSLATE_NOOP("PxuTexts", "Fault")},
    {Disconnected, QT_TRANSLATE_NOOP("PxuTexts", "Disconnected")},
};

// Keyed by composeLoopState(): open counts 1, short 4 and leakage 16 per step. For example 25 is
// open 1, short 2 and leakage 1 (1 + 8 + 16). Combinations without an entry, such as 3 or 5, read
// "Unknown".
const TextEntry loopTexts[] = {
    {0, QT_TRANSLATE_NOOP("PxuTexts", "Ok")},
    {1, QT_TRANSLATE_NOOP("PxuTexts", "Open")},
    {2, QT_TRANSLATE_NOOP("PxuTexts", "Open(memory)")},
    {4, QT_TRANSLATE_NOOP("PxuTexts", "Short")},
    {6, QT_TRANSLATE_NOOP("PxuTexts", "Short + Open(memory)")},
    {8, QT_TRANSLATE_NOOP("PxuTexts", "Short(memory)")},
    {9, QT_TRANSLATE_NOOP("PxuTexts", "Short(memory) + Open")},
    {10, QT_TRANSLATE_NOOP("PxuTexts", "Short(memory) + Open(memory)")},
    {16, QT_TRANSLATE_NOOP("PxuTexts", "DC Leakage")},
    {17, QT_TRANSLATE_NOOP("PxuTexts", "Open + DC Leakage")},
    {18, QT_TRANSLATE_NOOP("PxuTexts", "Open(memory) + DC Leakage")},
    {20, QT_TRANSLATE_NOOP("PxuTexts", "Short + DC Leakage")},
    {22, QT_TRANSLATE_NOOP("PxuTexts", "Short + Open(memory) + DC Leakage")},
    {24, QT_TRANSLATE_NOOP("PxuTexts", "Short(memory) + DC Leakage")},
    {25, QT_TRANSLATE_NOOP("PxuTexts", "Short(memory) + Open + DC Leakage")},
    {26, QT_TRANSLATE_NOOP("PxuTexts", "Short(memory) + Open(memory) + DC Leakage")},
    {32, QT_TRANSLATE_NOOP("PxuTexts", "DC Leakage(memory)")},
    {33, QT_TRANSLATE_NOOP("PxuTexts", "Open + DC Leakage(memory)")},
    {34, QT_TRANSLATE_NOOP("PxuTexts", "Open(memory) + DC Leakage(memory)")},
    {36, QT_TRANSLATE_NOOP("PxuTexts", "Short + DC Leakage(memory)")},
    {38, QT_TRANSLATE_NOOP("PxuTexts", "Short + Open(memory) + DC Leakage(memory)")},
    {40, QT_TRANSLATE_NOOP("PxuTexts", "Short(memory) + DC Leakage(memory)")},
    // No blank before "+": this is the text devices' users know for 41, and
    // its translation is looked up under it.
    {41, QT_TRANSLATE_NOOP("PxuTexts", "Short(memory)+ Open + DC Leakage(memory)")},
    {42, QT_TRANSLATE_NOOP("PxuTexts", "Short(memory) + Open(memory) + DC Leakage(memory)")},
};

// Keyed by composeEarthState(), with open in the low two bits and leakage above them: 6 is open 2
// plus leakage 1 times 4. The table covers 0 to 15, so a leakage value of 4 or more, which
// composes to at least 16, reads "Unknown". The entries that read "Ok" must match earthStateOk(),
// or a PXU could show Fault beside a healthy earth text.
const TextEntry earthTexts[] = {
    {0, QT_TRANSLATE_NOOP("PxuTexts", "Ok")},
    {1, QT_TRANSLATE_NOOP("PxuTexts", "Open")},
    {2, QT_TRANSLATE_NOOP("PxuTexts", "Open(memory)")},
    {3, QT_TRANSLATE_NOOP("PxuTexts", "Ok")},
    {4, QT_TRANSLATE_NOOP("PxuTexts", "Leakage")},
    {5, QT_TRANSLATE_NOOP("PxuTexts", "Leakage + Open")},
    {6, QT_TRANSLATE_NOOP("PxuTexts", "Leakage + Open(memory)")},
    {7, QT_TRANSLATE_NOOP("PxuTexts", "Leakage")},
    {8, QT_TRANSLATE_NOOP("PxuTexts", "Leakage(memory)")},
    {9, QT_TRANSLATE_NOOP("PxuTexts", "Leakage(memory) + Open")},
    {10, QT_TRANSLATE_NOOP("PxuTexts", "Leakage(memory) + Open(memory)")},
    {11, QT_TRANSLATE_NOOP("PxuTexts", "Leakage(memory)")},
    {12, QT_TRANSLATE_NOOP("PxuTexts", "Ok")},
    {13, QT_TRANSLATE_NOOP("PxuTexts", "Open")},
    {14, QT_TRANSLATE_NOOP("PxuTexts", "Open(memory)")},
    {15, QT_TRANSLATE_NOOP("PxuTexts", "Ok")},
};

const TextEntry amplifierTexts[] = {
    {AmplifierOk, QT_TRANSLATE_NOOP("PxuTexts", "Ok")},
    {AmplifierPolling, QT_TRANSLATE_NOOP("PxuTexts", "Polling")},
    {AmplifierDisconnected, QT_TRANSLATE_NOOP("PxuTexts", "Disconnected")},
    {AmplifierReconnected, QT_TRANSLATE_NOOP("PxuTexts", "Reconnected")},
    {AmplifierNotSupported, QT_TRANSLATE_NOOP("PxuTexts", "Not Supported")},
};

// The array is taken by reference so that its size is deduced and a table can grow without a count
// to maintain. A linear search returns the first match, and a miss gives UnknownText, never null.
template <size_t N>
const char *lookUp(const TextEntry (&table)[N], int value)
{
    for (const TextEntry &entry : table) {
        if (entry.value == value)
            return entry.text;
    }
    return UnknownText;
}

QString translated(const char *text)
{
    return PxuTexts::tr(text);
}

} // namespace

// A wrong length returns the default record. A bad digit in a decoded field also leaves valid
// false, but other fields may already be filled, so callers must test valid before using the
// status. Characters 2 to 7 are not examined here.
PxuStatusReply decodeStatusReply(QByteArray reply)
{
    PxuStatusReply result;
    if (reply.size() != StatusReplyLength)
        return result;

    FieldReader f(reply);
    PxuStatus &s = result.status;
    s.address = f.byte(0);
    s.spareByte = f.byte(8);
    s.state = PxuState(f.byte(10));
    s.loopOpen = f.byte(12);
    // Leakage and short share one byte, a digit each: "21" at position 14 means leakage 2 and
    // short 1.
    s.loopDcLeakage = quint8(f.read(14, 1));
    s.loopShort = quint8(f.read(15, 1));
    s.earthLeakage = f.byte(16);
    s.earthOpen = f.byte(18);
    s.primaryShort = f.byte(20);
    s.secondaryShort = f.byte(22);
    s.amplifier = f.byte(24);
    s.primaryVoltage = f.swapped(26);
    s.primaryVoltageAux = f.swapped(30);
    s.secondaryVoltage = f.swapped(34);
    s.secondaryVoltageAux = f.swapped(38);
    // Currents are signed. The digits "9CFF" swap to 0xFF9C, which the cast turns from 65436 into
    // -100.
    s.primaryCurrent = qint16(f.swapped(42));
    s.secondaryCurrent = qint16(f.swapped(46));
    result.valid = f.ok;
    return result;
}

PxuSettingsReply decodeSettingsReply(QByteArray reply)
{
    PxuSettingsReply result;
    if (reply.size() != SettingsReplyLength)
        return result;

    FieldReader f(reply);
    PxuSettings &s = result.settings;
    s.address = f.byte(0);
    s.flags = f.byte(8);
    s.spareByte = f.byte(10);
    s.mute = f.byte(12) != 0;
    s.openDetectionDelay = f.swapped(14);

    // The name field is 32 digits, thus 16 bytes at most, and ends at the first NUL if there is
    // one.
    const QByteArray nameBytes = QByteArray::fromHex(reply.mid(18, 32));
    const int nul = nameBytes.indexOf('\0');
    // The cap of NameCapacity - 2 is 16, so the terminator written below lands at index 16 at the
    // latest, inside the 18-byte array.
    const int length = qMin(nul < 0 ? nameBytes.size() : nul, PxuSettings::NameCapacity - 2);
    std::memcpy(s.name, nameBytes.constData(), size_t(length));
    s.name[length] = '\0';

    s.obxCount = f.swapped(52);
    result.valid = f.ok;
    return result;
}

// Skips a ten-character header and decodes the rest as hex pairs. A reply with nothing after the
// header is invalid.
PxuTextReply decodeTextReply(QByteArray reply)
{
    PxuTextReply result;
    if (reply.size() <= TextReplyHeaderLength)
        return result;

    const QByteArray payload = reply.mid(TextReplyHeaderLength);
    QByteArray bytes = QByteArray::fromHex(payload);
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    // The device keeps one Latin-1 byte per character, which is also how a
    // name is written: every byte is a character, none is dropped.
    const QString text = QString::fromLatin1(bytes);
    // QByteArray::fromHex() skips characters that are not hex digits instead of failing, so the
    // length comparison has to catch them: "4142" gives two characters for four digits and passes,
    // while "41GZ" gives one and is refused. Text cut at a NUL fails in the same way.
    if (text.size() != payload.size() / 2)
        return result;
    result.valid = true;
    result.text = text;
    return result;
}

// Strips the reply from the front: four characters, then one hex-coded letter "E", or any first
// letter followed by "C" or "X". What remains is the code. For example "00004502" leaves "45",
// which is "E", and then "02", so the code is 2.
PxuCommandReply decodeCommandReply(QByteArray reply)
{
    PxuCommandReply result;
    {
        // The inner block ends this reader before reply is cut below, since the reader refers to
        // that same array. The address is therefore filled in even when the rest proves invalid.
        FieldReader f(reply);
        result.address = f.byte(0);
    }
    if (reply.size() != 8 && reply.size() != 10)
        return result;

    reply.remove(0, 4);
    const QByteArray c1 = QByteArray::fromHex(reply.left(2));
    reply.remove(0, 2);
    if (c1 != "E") {
        const QByteArray c2 = QByteArray::fromHex(reply.left(2));
        reply.remove(0, 2);
        if (c2 != "C" && c2 != "X")
            return result;
    }

    FieldReader f(reply);
    // An 8-character reply that used up two letters has no digits left; read() refuses a length of
    // 0, so it stays invalid.
    const int code = int(f.read(0, reply.size()));
    if (!f.ok || code < 0 || code > 3)
        return result;
    result.valid = true;
    result.code = code;
    return result;
}

// The masks keep the three parts from running into each other. Open 2, short 1 and leakage 1 give
// 2 + 4 + 16 = 22, "Short + Open(memory) + DC Leakage".
int composeLoopState(quint8 loopOpen, quint8 loopShort, quint8 loopDcLeakage)
{
    return (loopOpen & 3) + (loopShort & 3) * 4 + (loopDcLeakage & 7) * 16;
}

int composeEarthState(quint8 earthOpen, quint8 earthLeakage)
{
    return (earthOpen & 3) + (earthLeakage & 7) * 4;
}

const char *pxuStateSourceText(PxuState state)
{
    return lookUp(stateTexts, int(state));
}

const char *loopStateSourceText(int loopState)
{
    return lookUp(loopTexts, loopState);
}

const char *earthStateSourceText(int earthState)
{
    return lookUp(earthTexts, earthState);
}

const char *amplifierStateSourceText(int amplifierState)
{
    return lookUp(amplifierTexts, amplifierState);
}

QString pxuStateText(PxuState state)
{
    return translated(pxuStateSourceText(state));
}

QString loopStateText(int loopState)
{
    return translated(loopStateSourceText(loopState));
}

QString earthStateText(int earthState)
{
    return translated(earthStateSourceText(earthState));
}

QString amplifierStateText(int amplifierState)
{
    return translated(amplifierStateSourceText(amplifierState));
}

// A remembered condition counts as unhealthy too: 2, "Open(memory)", is not ok.
bool loopStateOk(int loopState)
{
    return loopState == 0;
}

bool earthStateOk(int earthState)
{
    return earthState == 0 || earthState == 3 || earthState == 12 || earthState == 15;
}

// Earth detection, service mode start, name and OBX count play no part in the verdict.
bool settingsCompliant(const PxuSettings &settings)
{
    return settings.amplifierDetection() && settings.openDetectionDelay != 0 && settings.generalFaultOutput()
           && !settings.mute;
}
