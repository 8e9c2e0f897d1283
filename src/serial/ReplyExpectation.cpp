#include "ReplyExpectation.h"

#include "FrameCodec.h"
#include "PxuDecoding.h"
#include "PxuProtocol.h"

namespace {

constexpr int FrameOverhead = 4; // SOH, two check digits, EOT
constexpr int StatusLength = 50;
constexpr int SettingsLength = 56;
constexpr int CommandAcknowledgementLength = 10;
constexpr int TextHeaderLength = 10;
constexpr int LongestText = 32; // characters of a name or firmware text
constexpr int BitsPerByte = 10; // 8N1: start, 8 data, stop
constexpr int Baud = 9600;

} // namespace

ReplyExpectation ReplyExpectation::forCommand(const QByteArray &commandText)
{
    ReplyExpectation e;
    e.replyAddress = commandText.mid(2, 2).toUpper();
    if (e.replyAddress == PxuAddress::Broadcast)
        return e; // Kind::Nothing
    const QByteArray verb = commandText.mid(4, 2);
    if (verb == "70") {
        e.replyKind = Kind::Probe;
        return e;
    }
    const QByteArray group = commandText.mid(6, 2);
    bool ok = false;
    e.number = commandText.mid(8, 2).toInt(&ok, 16);
    if (!ok)
        e.number = -1;
    e.replyKind = Kind::Acknowledge;
    if (group == "72" && (e.number == 1 || e.number == 2))
        e.replyKind = Kind::Text;
    else if (group == "78" && e.number == 3)
        e.replyKind = Kind::Status;
    else if (group == "78" && e.number == 4)
        e.replyKind = Kind::Settings;
    else if (group == "78" && e.number == 6)
        e.replyKind = Kind::CommandAcknowledgement;
    return e;
}

namespace {

bool sameAddress(const QByteArray &reply, const QByteArray &address)
{
    // A PXU may write its hex digits in either case.
    return reply.size() >= 2 && reply.left(2).toUpper() == address;
}

// Length of each reply kind; the characters a PXU fills freely (header,
// spare fields) are never looked at.
bool lengthOfKind(ReplyExpectation::Kind kind, int length)
{
    switch (kind) {
    case ReplyExpectation::Kind::Status:
        return length == StatusLength;
    case ReplyExpectation::Kind::Settings:
        return length == SettingsLength;
    case ReplyExpectation::Kind::Text:
        return length >= TextHeaderLength; // a header alone: no text
    case ReplyExpectation::Kind::CommandAcknowledgement:
        return length == 8 || length == 10;
    default:
        return false;
    }
}

// The fields the decoder reads are hex digits.
bool decodes(ReplyExpectation::Kind kind, const QByteArray &reply)
{
    switch (kind) {
    case ReplyExpectation::Kind::Status:
        return decodeStatusReply(reply).valid;
    case ReplyExpectation::Kind::Settings:
        return decodeSettingsReply(reply).valid;
    case ReplyExpectation::Kind::CommandAcknowledgement:
        return decodeCommandReply(reply).valid;
    // A text that does not decode carries nothing a reader could use; taken
    // as an answer it could only be a late reply of another kind (a status
    // reply is as long as a text of 20 bytes).
    case ReplyExpectation::Kind::Text:
        return reply.size() == TextHeaderLength || decodeTextReply(reply).valid;
    default:
        return false;
    }
}

} // namespace

ReplyExpectation::Verdict ReplyExpectation::judge(const QByteArray &reply) const
{
    const bool loneAck = reply.size() == 1 && reply.at(0) == FrameCodec::ACK;
    switch (replyKind) {
    case Kind::Nothing:
        return Verdict::WrongKind;
    case Kind::Acknowledge:
    case Kind::Probe:
        // Any acceptable answer: an ACK, or a framed reply of the address.
        if (loneAck || (reply.size() > 2 && sameAddress(reply, replyAddress)))
            return Verdict::Fits;
        return Verdict::WrongAddress;
    default:
        break;
    }
    if (loneAck)
        return Verdict::WrongKind;
    if (!sameAddress(reply, replyAddress))
        return Verdict::WrongAddress;
    if (!lengthOfKind(replyKind, reply.size()))
        return Verdict::WrongKind;
    return decodes(replyKind, reply) ? Verdict::Fits : Verdict::Implausible;
}

int ReplyExpectation::replyWireBytes() const
{
    switch (replyKind) {
    case Kind::Nothing:
        return 0;
    case Kind::Probe:
    case Kind::Acknowledge:
        return 1;
    case Kind::Status:
        return StatusLength + FrameOverhead;
    case Kind::Settings:
        return SettingsLength + FrameOverhead;
    case Kind::Text:
        return textReplyWireBytes(LongestText);
    case Kind::CommandAcknowledgement:
        return CommandAcknowledgementLength + FrameOverhead;
    }
    return 0;
}

int ReplyExpectation::shortestReplyWireBytes() const
{
    return replyKind == Kind::Text ? textReplyWireBytes(0) : replyWireBytes();
}

int ReplyExpectation::textReplyWireBytes(int characters)
{
    return TextHeaderLength + 2 * characters + FrameOverhead;
}

int ReplyExpectation::wholeWireMilliseconds(int bytes)
{
    return bytes * BitsPerByte * 1000 / Baud;
}

int ReplyExpectation::wireMilliseconds(int bytes)
{
    return (bytes * BitsPerByte * 1000 + Baud - 1) / Baud;
}
