#include "ExchangeDecoder.h"

#include "FrameCodec.h"
#include "PxuCommandNumber.h"
#include "PxuDecoding.h"
#include "ReplyPlausibility.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// The letters of a command text as hex pairs: "FE", the address, then "70"
// (p, a probe) or "73" (s) with the group "72" (r, request), "63" (c,
// change) or "78" (x, execute), the number and the data. Replies to reads
// repeat the group and the number after their address; the end-of-write
// acknowledgement carries its number alone.
constexpr char RequestStart[] = "FE";
constexpr char ProbeLetter[] = "70";
constexpr char CommandLetter[] = "73";
constexpr char RequestGroup[] = "72";
constexpr char ChangeGroup[] = "63";
constexpr char ExecuteGroup[] = "78";

constexpr int StatusLength = 50;
constexpr int SettingsLength = 56;
constexpr int TextHeaderLength = 10;
constexpr int MaxNameBytes = 16;
// Stray bytes named in a summary; more are cut short.
constexpr int ShownNoiseBytes = 8;

bool isHex(const QByteArray &text)
{
    if (text.isEmpty())
        return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

// Four digits sent low byte first; false unless exactly four hex digits.
bool swapped16(const QByteArray &digits, quint16 *value)
{
    if (digits.size() != 4 || !isHex(digits))
        return false;
    const quint16 raw = quint16(digits.toUInt(nullptr, 16));
    *value = quint16((raw >> 8) | (raw << 8));
    return true;
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The payload of one frame (the text between start byte and check digits)
// read as a request or a reply.
struct PayloadMeaning
{
    bool known = false;     // a known kind whose fields all read
    QString address;
    QString kind;           // empty: no kind could be told
    QStringList values;
    QStringList problems;
};

// The same formats as the engine's data rows, so the monitor and the tables
// show one reading alike.
QString portText(quint8 shortState, quint16 millivolts, qint16 current)
{
    if (shortState == 1)
        return QCoreApplication::translate("SerialProcessor", "Short");
    if (shortState == 2)
        return QCoreApplication::translate("SerialProcessor", "Short(memory)");
    return QString::number(millivolts / 1000.0, 'f', 1) + QCoreApplication::translate("SerialProcessor", " V")
           + QLatin1Char(' ') + QString::number(current / 100.0, 'f', 1)
           + QCoreApplication::translate("SerialProcessor", " mA");
}

QString flagsText(quint8 flags)
{
    static const struct
    {
        quint8 mask;
        const char *name;
    } names[] = {
        {PxuSettings::GeneralFaultOutput, QT_TRANSLATE_NOOP("ExchangeDecoder", "fault output")},
        {PxuSettings::EarthLeakageDetection, QT_TRANSLATE_NOOP("ExchangeDecoder", "earth leakage")},
        {PxuSettings::EarthWireOpenDetection, QT_TRANSLATE_NOOP("ExchangeDecoder", "earth open")},
        {PxuSettings::StartInServiceMode, QT_TRANSLATE_NOOP("ExchangeDecoder", "service mode start")},
        {PxuSettings::AmplifierDetection, QT_TRANSLATE_NOOP("ExchangeDecoder", "amplifier detection")},
    };
    QStringList set;
    for (const auto &entry : names) {
        if (flags & entry.mask)
            set << ExchangeDecoder::tr(entry.name);
    }
    const QString list = set.isEmpty() ? ExchangeDecoder::tr("none") : set.join(QStringLiteral(", "));
    return QString::fromLatin1(FrameCodec::intToHex(flags)) + QStringLiteral(" (") + list + QLatin1Char(')');
}

QString delayText(quint16 delay)
{
    return delay == 0 ? ExchangeDecoder::tr("off") : QString::number(delay);
}

QString muteText(bool mute)
{
    return mute ? ExchangeDecoder::tr("mute on") : ExchangeDecoder::tr("mute off");
}

QString lengthProblem(int actual, int expected)
{
    return ExchangeDecoder::tr("%1 characters, expected %2").arg(actual).arg(expected);
}

QString unexpectedData(const QByteArray &data)
{
    return ExchangeDecoder::tr("unexpected data \"%1\"").arg(ExchangeDecoder::printableText(data));
}

QString unreadableValue(const QByteArray &data)
{
    return ExchangeDecoder::tr("value \"%1\" cannot be read").arg(ExchangeDecoder::printableText(data));
}

// --- requests: "FE", address, "70" or "73" + class + number + data -------

void describeChange(int number, const QByteArray &data, PayloadMeaning &m)
{
    quint16 value = 0;
    bool read = false;
    switch (number) {
    case PxuCommandNumber::WriteName: {
        m.kind = ExchangeDecoder::tr("Name change");
        const QByteArray name = QByteArray::fromHex(data);
        read = (data.isEmpty() || isHex(data)) && data.size() % 2 == 0 && data.size() <= 2 * MaxNameBytes
               && !name.contains('\0');
        if (read)
            m.values << quoted(QString::fromLatin1(name));
        break;
    }
    case PxuCommandNumber::WriteObxCount:
        m.kind = ExchangeDecoder::tr("OBX count change");
        read = swapped16(data, &value);
        if (read)
            m.values << ExchangeDecoder::tr("OBX count %1").arg(value);
        break;
    case PxuCommandNumber::WriteFlags:
        m.kind = ExchangeDecoder::tr("Flags change");
        read = data.size() == 2 && isHex(data);
        if (read)
            m.values << ExchangeDecoder::tr("flags %1").arg(flagsText(quint8(data.toUInt(nullptr, 16))));
        break;
    case PxuCommandNumber::WriteMute:
        m.kind = ExchangeDecoder::tr("Mute change");
        read = data == "00" || data == "01";
        if (read)
            m.values << muteText(data == "01");
        break;
    case PxuCommandNumber::WriteOpenDetectionDelay:
        m.kind = ExchangeDecoder::tr("Open detection delay change");
        read = swapped16(data, &value);
        if (read)
            m.values << ExchangeDecoder::tr("open detection delay %1").arg(delayText(value));
        break;
    default:
        m.values << ExchangeDecoder::tr("change %1").arg(QString::fromLatin1(FrameCodec::intToHex(number)));
        if (!data.isEmpty())
            m.values << quoted(ExchangeDecoder::printableText(data));
        return;
    }
    m.known = read;
    if (!read)
        m.problems << unreadableValue(data);
}

void describeAction(const QByteArray &data, PayloadMeaning &m)
{
    if (data == "00")
        m.kind = ExchangeDecoder::tr("OBX reset");
    else if (data == "01")
        m.kind = ExchangeDecoder::tr("PXU reset");
    else if (data == "02")
        m.kind = ExchangeDecoder::tr("Factory reset");
    else if (data == "03")
        m.kind = ExchangeDecoder::tr("Service mode");
    if (!m.kind.isEmpty()) {
        m.known = true;
        return;
    }
    m.values << ExchangeDecoder::tr("action \"%1\"").arg(ExchangeDecoder::printableText(data));
}

// Requests and status/settings/end-of-write reads carry no data.
void requireNoData(const QByteArray &data, PayloadMeaning &m)
{
    m.known = data.isEmpty();
    if (!m.known)
        m.problems << unexpectedData(data);
}

void describeNumbered(const QByteArray &group, int number, const QByteArray &data, PayloadMeaning &m)
{
    if (group == ChangeGroup) {
        describeChange(number, data, m);
        return;
    }
    const QString numberText = QString::fromLatin1(FrameCodec::intToHex(number));
    if (group == RequestGroup) {
        if (number == PxuCommandNumber::FirmwareId)
            m.kind = ExchangeDecoder::tr("Firmware request");
        else if (number == PxuCommandNumber::ReadName)
            m.kind = ExchangeDecoder::tr("Name request");
        else
            m.values << ExchangeDecoder::tr("request %1").arg(numberText);
    } else if (group == ExecuteGroup) {
        if (number == PxuCommandNumber::Action) {
            describeAction(data, m);
            return;
        }
        if (number == PxuCommandNumber::ReadStatus)
            m.kind = ExchangeDecoder::tr("Status request");
        else if (number == PxuCommandNumber::ReadSettings)
            m.kind = ExchangeDecoder::tr("Settings request");
        else if (number == PxuCommandNumber::EndOfWrite)
            m.kind = ExchangeDecoder::tr("End of write");
        else
            m.values << ExchangeDecoder::tr("execute %1").arg(numberText);
    } else {
        m.values << ExchangeDecoder::tr("command group \"%1\"").arg(ExchangeDecoder::printableText(group));
    }
    if (m.kind.isEmpty()) {
        if (!data.isEmpty())
            m.values << quoted(ExchangeDecoder::printableText(data));
        return;
    }
    requireNoData(data, m);
}

PayloadMeaning describeRequest(const QByteArray &payload)
{
    PayloadMeaning m;
    const QByteArray address = payload.mid(2, 2);
    if (address.size() != 2 || !isHex(address)) {
        m.problems << ExchangeDecoder::tr("no address");
        return m;
    }
    m.address = QString::fromLatin1(address).toUpper();
    const QByteArray verb = payload.mid(4, 2);
    if (verb == ProbeLetter) {
        m.kind = ExchangeDecoder::tr("Probe");
        requireNoData(payload.mid(6), m);
    } else if (verb == CommandLetter && payload.size() >= 10 && isHex(payload.mid(8, 2))) {
        describeNumbered(payload.mid(6, 2), payload.mid(8, 2).toInt(nullptr, 16), payload.mid(10), m);
    } else {
        m.problems << ExchangeDecoder::tr("no command after the address");
    }
    if (m.known && m.address == QLatin1String("FF"))
        m.values.prepend(ExchangeDecoder::tr("every PXU"));
    return m;
}

// --- replies: address, then a header that names the kind ---------------

void describeStatus(const QByteArray &reply, PayloadMeaning &m)
{
    m.kind = ExchangeDecoder::tr("Status reply");
    if (reply.size() != StatusLength) {
        m.problems << lengthProblem(reply.size(), StatusLength);
        return;
    }
    const PxuStatusReply decoded = decodeStatusReply(reply);
    if (!decoded.valid) {
        m.problems << ExchangeDecoder::tr("fields that are not hex digits");
        return;
    }
    const PxuStatus &s = decoded.status;
    m.known = true;
    m.values << ExchangeDecoder::tr("%1, loop %2, earth %3, amplifier %4, primary %5, secondary %6")
                    .arg(pxuStateText(s.state),
                         loopStateText(composeLoopState(s.loopOpen, s.loopShort, s.loopDcLeakage)),
                         earthStateText(composeEarthState(s.earthOpen, s.earthLeakage)),
                         amplifierStateText(s.amplifier),
                         portText(s.primaryShort, s.primaryVoltage, s.primaryCurrent),
                         portText(s.secondaryShort, s.secondaryVoltage, s.secondaryCurrent));
    if (!ReplyPlausibility::status(reply))
        m.problems << ExchangeDecoder::tr("implausible values");
}

void describeSettings(const QByteArray &reply, PayloadMeaning &m)
{
    m.kind = ExchangeDecoder::tr("Settings reply");
    if (reply.size() != SettingsLength) {
        m.problems << lengthProblem(reply.size(), SettingsLength);
        return;
    }
    const PxuSettingsReply decoded = decodeSettingsReply(reply);
    if (!decoded.valid) {
        m.problems << ExchangeDecoder::tr("fields that are not hex digits");
        return;
    }
    const PxuSettings &s = decoded.settings;
    m.known = true;
    m.values << ExchangeDecoder::tr("name %1, %2, OBX count %3, flags %4, open detection delay %5")
                    .arg(quoted(QString::fromLatin1(s.name)), muteText(s.mute), QString::number(s.obxCount),
                         flagsText(s.flags), delayText(s.openDetectionDelay));
    if (!ReplyPlausibility::settings(reply))
        m.problems << ExchangeDecoder::tr("implausible values");
}

void describeText(const QByteArray &reply, int number, PayloadMeaning &m)
{
    m.kind = number == PxuCommandNumber::FirmwareId ? ExchangeDecoder::tr("Firmware reply")
                                                    : ExchangeDecoder::tr("Name reply");
    if (reply.size() < TextHeaderLength) {
        m.problems << ExchangeDecoder::tr("too short");
        return;
    }
    // A blank name is a header without text; the text decoder calls that invalid.
    const PxuTextReply decoded = decodeTextReply(reply);
    if (!decoded.valid && reply.size() > TextHeaderLength) {
        m.problems << ExchangeDecoder::tr("the text does not decode");
        return;
    }
    m.known = true;
    m.values << quoted(decoded.text);
    if (!ReplyPlausibility::text(reply, number))
        m.problems << ExchangeDecoder::tr("implausible values");
}

void describeWriteResult(const QByteArray &reply, PayloadMeaning &m)
{
    m.kind = ExchangeDecoder::tr("Write result");
    const PxuCommandReply decoded = decodeCommandReply(reply);
    if (!decoded.valid) {
        m.problems << ExchangeDecoder::tr("no result code");
        return;
    }
    m.known = true;
    m.values << (decoded.code == 0 ? ExchangeDecoder::tr("code %1: stored")
                                   : ExchangeDecoder::tr("code %1: refused"))
                    .arg(decoded.code);
    if (!ReplyPlausibility::commandAcknowledgement(reply))
        m.problems << ExchangeDecoder::tr("implausible values");
}

PayloadMeaning describeReply(const QByteArray &reply)
{
    PayloadMeaning m;
    const QByteArray address = reply.left(2);
    if (address.size() != 2 || !isHex(address)) {
        m.problems << ExchangeDecoder::tr("no address");
        return m;
    }
    m.address = QString::fromLatin1(address).toUpper();
    const QByteArray header = reply.mid(2, 4);
    auto answers = [&header](const char *group, int number) {
        return header == group + FrameCodec::intToHex(number);
    };
    const bool acknowledgementShape = (reply.size() == 8 || reply.size() == 10) && decodeCommandReply(reply).valid;
    if (answers(ExecuteGroup, PxuCommandNumber::ReadStatus)) {
        describeStatus(reply, m);
    } else if (answers(ExecuteGroup, PxuCommandNumber::ReadSettings)) {
        describeSettings(reply, m);
    } else if (answers(RequestGroup, PxuCommandNumber::FirmwareId)) {
        describeText(reply, PxuCommandNumber::FirmwareId, m);
    } else if (answers(RequestGroup, PxuCommandNumber::ReadName)) {
        describeText(reply, PxuCommandNumber::ReadName, m);
    } else if (header.startsWith(FrameCodec::intToHex(PxuCommandNumber::EndOfWrite)) || acknowledgementShape) {
        describeWriteResult(reply, m);
    } else {
        m.problems << ExchangeDecoder::tr("unknown reply header \"%1\"")
                          .arg(ExchangeDecoder::printableText(reply.mid(2, 4)));
    }
    return m;
}

// Requests begin with "FE"; no PXU has that address, so a reply never does.
PayloadMeaning describePayload(const QByteArray &payload)
{
    return payload.startsWith(RequestStart) ? describeRequest(payload) : describeReply(payload);
}

// --- the byte stream: frames, lone ACK/NAK, and noise between them -------

struct Piece
{
    enum Type { Frame, Ack, Nak, Noise };
    Type type = Noise;
    QByteArray bytes;
};

// Splits the way the engine gathers an answer: a start byte opens a frame,
// the next end byte closes it, and a new start byte cuts an open one short.
QList<Piece> splitPieces(const QByteArray &bytes)
{
    QList<Piece> pieces;
    int i = 0;
    while (i < bytes.size()) {
        const char c = bytes.at(i);
        Piece piece;
        if (c == FrameCodec::SOH) {
            int end = i + 1;
            while (end < bytes.size() && bytes.at(end) != FrameCodec::EOT && bytes.at(end) != FrameCodec::SOH)
                ++end;
            if (end < bytes.size() && bytes.at(end) == FrameCodec::EOT)
                ++end;
            piece.type = Piece::Frame;
            piece.bytes = bytes.mid(i, end - i);
        } else if (c == FrameCodec::ACK || c == FrameCodec::NAK) {
            piece.type = c == FrameCodec::ACK ? Piece::Ack : Piece::Nak;
            piece.bytes = bytes.mid(i, 1);
        } else {
            int end = i + 1;
            while (end < bytes.size() && bytes.at(end) != FrameCodec::SOH && bytes.at(end) != FrameCodec::ACK
                   && bytes.at(end) != FrameCodec::NAK)
                ++end;
            piece.bytes = bytes.mid(i, end - i);
        }
        i += piece.bytes.size();
        pieces << piece;
    }
    return pieces;
}

QString noiseText(const QByteArray &noise)
{
    QString text = ExchangeDecoder::hexText(noise.left(ShownNoiseBytes));
    if (noise.size() > ShownNoiseBytes)
        text += QStringLiteral(" ...");
    return text;
}

// A frame: start byte, payload, two check digits, end byte.
FrameMeaning describeFrame(const QByteArray &frame)
{
    FrameMeaning meaning;
    QStringList problems;
    const bool closed = frame.size() >= 2 && frame.endsWith(FrameCodec::EOT);
    const QByteArray inner = frame.mid(1, frame.size() - (closed ? 2 : 1));
    QByteArray payload;
    if (closed) {
        if (inner.size() < 3) {
            problems << ExchangeDecoder::tr("too short");
            payload = inner.left(inner.size() - 2);
        } else {
            payload = inner.left(inner.size() - 2);
            const QByteArray digits = inner.right(2);
            const QByteArray expected = FrameCodec::checkDigits(payload);
            meaning.checkOk = digits == expected;
            if (!meaning.checkOk)
                problems << ExchangeDecoder::tr("check digits %1, expected %2")
                                .arg(ExchangeDecoder::printableText(digits), QString::fromLatin1(expected));
        }
    } else {
        problems << ExchangeDecoder::tr("no end byte");
        // Only the end byte may be missing: then the check digits still hold.
        const QByteArray candidate = inner.left(inner.size() - 2);
        if (inner.size() >= 3 && FrameCodec::checkDigits(candidate) == inner.right(2)) {
            payload = candidate;
            meaning.checkOk = true;
        } else {
            payload = inner;
        }
    }
    if (payload.isEmpty()) {
        meaning.kind = ExchangeDecoder::tr("Unknown");
    } else {
        const PayloadMeaning m = describePayload(payload);
        meaning.address = m.address;
        meaning.kind = m.kind.isEmpty() ? ExchangeDecoder::tr("Unknown") : m.kind;
        // A bad check keeps the shape: the engine tells such a frame apart too.
        meaning.recognised = closed && m.known;
        problems << m.problems;
        problems << m.values;
    }
    meaning.summary = problems.join(QStringLiteral("; "));
    return meaning;
}

FrameMeaning describePiece(const Piece &piece)
{
    FrameMeaning meaning;
    switch (piece.type) {
    case Piece::Frame:
        return describeFrame(piece.bytes);
    case Piece::Ack:
        meaning.recognised = true;
        meaning.checkOk = true;
        meaning.kind = ExchangeDecoder::tr("ACK");
        meaning.summary = ExchangeDecoder::tr("accepted");
        break;
    case Piece::Nak:
        meaning.recognised = true;
        meaning.checkOk = true;
        meaning.kind = ExchangeDecoder::tr("NAK");
        meaning.summary = ExchangeDecoder::tr("refused");
        break;
    case Piece::Noise:
        meaning.kind = ExchangeDecoder::tr("Unknown");
        break;
    }
    return meaning;
}

// How a piece behind the first one is named: its kind and address.
QString shortName(const Piece &piece)
{
    if (piece.type == Piece::Noise)
        return noiseText(piece.bytes);
    const FrameMeaning m = describePiece(piece);
    return m.address.isEmpty() ? m.kind : m.kind + QLatin1Char(' ') + m.address;
}

// Bytes without a start byte: perhaps a reply text pasted without its frame.
FrameMeaning describeUnframed(const QByteArray &bytes)
{
    FrameMeaning meaning;
    meaning.kind = ExchangeDecoder::tr("Unknown");
    QStringList parts{ExchangeDecoder::tr("no start byte")};
    const PayloadMeaning m = describePayload(bytes);
    if (!m.kind.isEmpty()) {
        meaning.address = m.address;
        meaning.kind = m.kind;
        parts << m.problems << m.values;
    }
    meaning.summary = parts.join(QStringLiteral("; "));
    return meaning;
}

} // namespace

FrameMeaning ExchangeDecoder::describe(const QByteArray &bytes)
{
    if (bytes.isEmpty()) {
        FrameMeaning meaning;
        meaning.kind = tr("Unknown");
        meaning.summary = tr("no bytes");
        return meaning;
    }
    const QList<Piece> pieces = splitPieces(bytes);
    int first = 0;
    while (first < pieces.size() && pieces.at(first).type == Piece::Noise)
        ++first;
    if (first == pieces.size())
        return describeUnframed(bytes);

    FrameMeaning meaning = describePiece(pieces.at(first));
    QStringList damage;
    if (first > 0)
        damage << tr("noise before the start: %1").arg(noiseText(pieces.at(0).bytes));
    QStringList behind;
    for (int i = first + 1; i < pieces.size(); ++i)
        behind << shortName(pieces.at(i));
    if (!damage.isEmpty() || !behind.isEmpty())
        meaning.recognised = false;
    QStringList parts = damage;
    if (!meaning.summary.isEmpty())
        parts << meaning.summary;
    if (!behind.isEmpty())
        parts << tr("followed by %1").arg(behind.join(QStringLiteral(", ")));
    meaning.summary = parts.join(QStringLiteral("; "));
    return meaning;
}

QByteArray ExchangeDecoder::bytesFromHex(const QString &text, bool *ok)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,;:]+"));
    QByteArray bytes;
    const QStringList groups = text.split(separators, Qt::SkipEmptyParts);
    for (QString group : groups) {
        if (group.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
            group.remove(0, 2);
        const QByteArray digits = group.toLatin1();
        if (digits.size() % 2 != 0 || !isHex(digits)) {
            if (ok)
                *ok = false;
            return QByteArray();
        }
        bytes += QByteArray::fromHex(digits);
    }
    if (ok)
        *ok = true;
    return bytes;
}

QString ExchangeDecoder::hexText(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

QString ExchangeDecoder::printableText(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        switch (c) {
        case FrameCodec::SOH:
            text += QStringLiteral("<SOH>");
            break;
        case FrameCodec::EOT:
            text += QStringLiteral("<EOT>");
            break;
        case FrameCodec::ACK:
            text += QStringLiteral("<ACK>");
            break;
        case FrameCodec::NAK:
            text += QStringLiteral("<NAK>");
            break;
        default:
            text += (c >= 0x20 && c <= 0x7E) ? QChar(QLatin1Char(c)) : QChar(QLatin1Char('.'));
        }
    }
    return text;
}
