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

bool ReplyExpectation::fits(const QByteArray &reply) const
{
    const bool loneAck = reply.size() == 1 && reply.at(0) == FrameCodec::ACK;
    switch (replyKind) {
    case Kind::Nothing:
        return false;
    case Kind::Acknowledge:
        return loneAck;
    case Kind::Probe:
        return loneAck || (reply.size() > 2 && reply.left(2) == replyAddress);
    default:
        break;
    }
    if (loneAck || reply.left(2) != replyAddress)
        return false;
    switch (replyKind) {
    case Kind::Status:
        return ReplyPlausibility::status(reply);
    case Kind::Settings:
        return ReplyPlausibility::settings(reply);
    case Kind::Text:
        return ReplyPlausibility::text(reply, number);
    case Kind::CommandAcknowledgement:
        return ReplyPlausibility::commandAcknowledgement(reply);
    default:
        return false;
    }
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
