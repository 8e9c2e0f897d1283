#include "ReplyExpectation.h"

#include "FrameCodec.h"
#include "ReplyPlausibility.h"

namespace {

constexpr int FrameOverhead = 4;          // SOH, two check digits, EOT
constexpr int StatusLength = 50;
constexpr int SettingsLength = 56;
constexpr int CommandAcknowledgementLength = 10;
constexpr int TextHeaderLength = 10;
constexpr int LongestText = 32;           // characters of a name or firmware text
constexpr int BitsPerByte = 10;           // 8N1: start, 8 data, stop
constexpr int Baud = 9600;

} // namespace

ReplyExpectation ReplyExpectation::forCommand(const QByteArray &commandText)
{
    ReplyExpectation e;
    e.replyAddress = commandText.mid(2, 2).toUpper();
    if (e.replyAddress == "FF")
        return e;   // Kind::Nothing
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

// The reply kind a reply text names in its header ("7803", "7804", "72..",
// "06.."), whatever its content.
ReplyExpectation::Kind namedKind(const QByteArray &reply)
{
    const QByteArray group = reply.mid(2, 2);
    if (group == "78" && reply.mid(4, 2) == "03")
        return ReplyExpectation::Kind::Status;
    if (group == "78" && reply.mid(4, 2) == "04")
        return ReplyExpectation::Kind::Settings;
    if (group == "72")
        return ReplyExpectation::Kind::Text;
    if (group == "06")
        return ReplyExpectation::Kind::CommandAcknowledgement;
    return ReplyExpectation::Kind::Nothing;
}

} // namespace

ReplyExpectation::Verdict ReplyExpectation::judge(const QByteArray &reply) const
{
    const bool loneAck = reply.size() == 1 && reply.at(0) == FrameCodec::ACK;
    switch (replyKind) {
    case Kind::Nothing:
        return Verdict::WrongKind;
    case Kind::Acknowledge:
        if (loneAck)
            return Verdict::Fits;
        return reply.left(2) == replyAddress ? Verdict::WrongKind : Verdict::WrongAddress;
    case Kind::Probe:
        if (loneAck || (reply.size() > 2 && reply.left(2) == replyAddress))
            return Verdict::Fits;
        return Verdict::WrongAddress;
    default:
        break;
    }
    if (loneAck)
        return Verdict::WrongKind;
    if (reply.left(2) != replyAddress)
        return Verdict::WrongAddress;
    if (namedKind(reply) != replyKind)
        return Verdict::WrongKind;
    // A firmware text for a name request, or the other way round.
    if (replyKind == Kind::Text && reply.mid(4, 2).toInt(nullptr, 16) != number)
        return Verdict::WrongKind;
    bool plausible = false;
    switch (replyKind) {
    case Kind::Status:
        plausible = ReplyPlausibility::status(reply);
        break;
    case Kind::Settings:
        plausible = ReplyPlausibility::settings(reply);
        break;
    case Kind::Text:
        plausible = ReplyPlausibility::text(reply, number);
        break;
    case Kind::CommandAcknowledgement:
        plausible = ReplyPlausibility::commandAcknowledgement(reply);
        break;
    default:
        break;
    }
    return plausible ? Verdict::Fits : Verdict::Implausible;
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
        return TextHeaderLength + 2 * LongestText + FrameOverhead;
    case Kind::CommandAcknowledgement:
        return CommandAcknowledgementLength + FrameOverhead;
    }
    return 0;
}

int ReplyExpectation::wireMilliseconds(int bytes)
{
    return (bytes * BitsPerByte * 1000 + Baud - 1) / Baud;
}
