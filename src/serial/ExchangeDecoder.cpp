/*
 * Turns raw bus bytes into a kind, an address and a one-line summary, and converts between bytes,
 * hex and printable text. describe() cuts the input into pieces, passes over leading noise, reads
 * the first frame, ACK or NAK in full and names the pieces behind it only briefly. A frame's check
 * digits are tested here, while its payload goes to the request or reply reader. Damage does not
 * stop the decoding; it is named in the summary beside what could still be read. No call depends
 * on an earlier one.
 */
#include "ExchangeDecoder.h"

#include "ExchangeValueText.h"
#include "FrameCodec.h"
#include "ReplyMeaning.h"
#include "RequestMeaning.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>

namespace {

// Stray bytes named in a summary; more are cut short.
constexpr int ShownNoiseBytes = 8;
// One character of text and the two check digits: less is no answer.
constexpr int ShortestFrameText = 3;

// Requests begin with "FE"; no PXU has that address, so a reply never does.
PayloadMeaning payloadMeaning(const QByteArray &payload, const QByteArray &requestPayload)
{
    return payload.startsWith("FE") ? RequestMeaning::read(payload) : ReplyMeaning::read(payload, requestPayload);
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
    // Every piece holds at least one byte, so the loop always advances, and the pieces joined in
    // order give the input back.
    QList<Piece> pieces;
    int i = 0;
    while (i < bytes.size()) {
        const char c = bytes.at(i);
        Piece piece;
        if (c == FrameCodec::SOH) {
            int end = i + 1;
            // ACK and NAK values inside an open frame stay part of it. The scan stops at a second
            // start byte without taking it: SOH a b SOH c EOT gives an unclosed frame of three
            // bytes and a closed one of three.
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
            // An end byte outside a frame does not stop the run, so it counts as noise. Since
            // noise runs up to the next SOH, ACK or NAK, two noise pieces never stand side by
            // side.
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
FrameMeaning describeFrame(const QByteArray &frame, const QByteArray &requestPayload)
{
    FrameMeaning meaning;
    QStringList problems;
    // A lone start byte has size 1 and is not closed.
    const bool closed = frame.size() >= 2 && frame.endsWith(FrameCodec::EOT);
    // Drops the start byte, and the end byte if there is one: 8 bytes leave 6 when closed and 7
    // when not.
    const QByteArray inner = frame.mid(1, frame.size() - (closed ? 2 : 1));
    QByteArray payload;
    if (closed && inner.size() < ShortestFrameText) {
        problems << ExchangeDecoder::tr("too short");
    } else if (closed) {
        // The last two characters are the check digits, so an inner text of 6 characters has a
        // payload of 4. The digits are computed over the payload alone, without the start byte.
        payload = inner.left(inner.size() - 2);
        const QByteArray digits = inner.right(2);
        const QByteArray expected = FrameCodec::checkDigits(payload);
        meaning.checkOk = digits == expected;
        if (!meaning.checkOk)
            problems << ExchangeDecoder::tr("check digits %1, expected %2")
                            .arg(ExchangeDecoder::printableText(digits), QString::fromLatin1(expected));
    } else {
        problems << ExchangeDecoder::tr("no end byte");
        // Only the end byte may be missing: then the check digits still hold.
        const QByteArray candidate = inner.left(inner.size() - 2);
        if (inner.size() >= ShortestFrameText && FrameCodec::checkDigits(candidate) == inner.right(2)) {
            payload = candidate;
            meaning.checkOk = true;
        } else {
            // With no matching digits it is unknown where the text was cut, so all of it is read
            // as payload, including characters that may be check digits.
            payload = inner;
        }
    }
    if (payload.isEmpty()) {
        meaning.kind = ExchangeDecoder::tr("Unknown");
    } else {
        const PayloadMeaning m = payloadMeaning(payload, requestPayload);
        meaning.address = m.address;
        meaning.kind = m.kind.isEmpty() ? ExchangeDecoder::tr("Unknown") : m.kind;
        // A bad check keeps the shape: the engine tells such a frame apart too.
        meaning.recognised = closed && m.known;
        // The order shows in the summary: damage to the frame first, then problems in the payload,
        // then its values.
        problems << m.problems;
        problems << m.values;
    }
    meaning.summary = problems.join(QStringLiteral("; "));
    return meaning;
}

FrameMeaning describePiece(const Piece &piece, const QByteArray &requestPayload = QByteArray())
{
    FrameMeaning meaning;
    switch (piece.type) {
    case Piece::Frame:
        return describeFrame(piece.bytes, requestPayload);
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
    // No request is passed on, because the answered request belongs to the first piece. A reply
    // further back is read by its own header.
    const FrameMeaning m = describePiece(piece);
    return m.address.isEmpty() ? m.kind : m.kind + QLatin1Char(' ') + m.address;
}

// Bytes without a start byte: perhaps a reply text pasted without its frame.
FrameMeaning describeUnframed(const QByteArray &bytes, const QByteArray &requestPayload)
{
    FrameMeaning meaning;
    meaning.kind = ExchangeDecoder::tr("Unknown");
    QStringList parts{ExchangeDecoder::tr("no start byte")};
    // The whole input is taken as payload and no check digits are split off. Even when a kind is
    // found, recognised is not set here.
    const PayloadMeaning m = payloadMeaning(bytes, requestPayload);
    if (!m.kind.isEmpty()) {
        meaning.address = m.address;
        meaning.kind = m.kind;
        parts << m.problems << m.values;
    }
    meaning.summary = parts.join(QStringLiteral("; "));
    return meaning;
}

} // namespace

FrameMeaning ExchangeDecoder::describe(const QByteArray &bytes, const QByteArray &answeredRequest)
{
    // The request's command text, when the bytes answer a known request.
    QByteArray requestPayload;
    // A frame has four bytes around its payload: the start byte, two check digits and the end
    // byte. A request of 10 bytes therefore gives 6, taken from index 1. Anything shorter than
    // four bytes, or without a start byte, leaves the request unknown.
    if (answeredRequest.size() > 3 && answeredRequest.startsWith(FrameCodec::SOH))
        requestPayload = answeredRequest.mid(1, answeredRequest.size() - 4);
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
    // Only noise was found, so there is no piece to index below.
    if (first == pieces.size())
        return describeUnframed(bytes, requestPayload);

    FrameMeaning meaning = describePiece(pieces.at(first), requestPayload);
    QStringList damage;
    // Leading noise is always a single piece, so the one at index 0 is all of it.
    if (first > 0)
        damage << tr("noise before the start: %1").arg(noiseText(pieces.at(0).bytes));
    QStringList behind;
    for (int i = first + 1; i < pieces.size(); ++i)
        behind << shortName(pieces.at(i));
    // The first piece may be perfect on its own, but the input as a whole is then not one clean
    // exchange. Its kind, address and checkOk are kept.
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
        // Each group must hold whole bytes, so "1 2" is refused and not joined to 12. The test has
        // to come before fromHex(), which skips characters that are not hex instead of reporting
        // them. One bad group discards the bytes gathered so far.
        if (digits.size() % 2 != 0 || !ExchangeValueText::isHex(digits)) {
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
            // Bytes from 0x80 up become a dot whether char is signed or not: they are negative in
            // one case and above 0x7E in the other.
            text += (c >= 0x20 && c <= 0x7E) ? QChar(QLatin1Char(c)) : QChar(QLatin1Char('.'));
        }
    }
    return text;
}
