/*
 * Puts one reply into words: its address, its kind, and either a line of values or a problem.
 * read() takes the address, then picks a describe function from the request when its text is
 * given, otherwise from the reply's header, shape and length. Each describe function names the
 * kind before its checks, so a reply that fails them still shows what it was taken for, and sets
 * known only once they pass.
 */
#include "ReplyMeaning.h"

#include "ExchangeDecoder.h"
#include "ExchangeTexts.h"
#include "ExchangeValueText.h"
#include "FrameCodec.h"
#include "PxuDecoding.h"
#include "PxuProtocol.h"
#include "ReplyExpectation.h"

namespace {

// Replies to reads repeat the command group ("72" request, "78" execute) and
// the number after their address; the end-of-write acknowledgement carries
// its number alone.
constexpr char RequestGroup[] = "72";
constexpr char ExecuteGroup[] = "78";

constexpr int StatusLength = 50;
constexpr int SettingsLength = 56;
constexpr int TextHeaderLength = 10;

// A condition text; a code outside its table also shows the number, which
// is what someone chasing an odd device needs.
QString conditionText(const QString &text, const char *sourceText, int value)
{
    // The untranslated source text is compared, so the test works in every display language. A
    // state of 77 whose source text is "Unknown" is shown as that text followed by " (77)".
    if (qstrcmp(sourceText, "Unknown") != 0)
        return text;
    return text + QStringLiteral(" (") + QString::number(value) + QLatin1Char(')');
}

void describeStatus(const QByteArray &reply, PayloadMeaning &m)
{
    m.kind = ExchangeTexts::tr("Status reply");
    // Checked before decoding, so a wrong length is reported as such and not as bad hex digits.
    if (reply.size() != StatusLength) {
        m.problems << ExchangeValueText::lengthProblem(reply.size(), StatusLength);
        return;
    }
    const PxuStatusReply decoded = decodeStatusReply(reply);
    if (!decoded.valid) {
        m.problems << ExchangeTexts::tr("fields that are not hex digits");
        return;
    }
    const PxuStatus &s = decoded.status;
    // The three loop fields become one number, so several conditions can show together: open 1
    // with short 2 gives 1 + 8 = 9, LoopOpen and LoopShortMemory.
    const int loop = composeLoopState(s.loopOpen, s.loopShort, s.loopDcLeakage);
    const int earth = composeEarthState(s.earthOpen, s.earthLeakage);
    m.known = true;
    m.values << ExchangeTexts::tr("%1, loop %2, earth %3, amplifier %4, primary %5, secondary %6")
                    .arg(conditionText(pxuStateText(s.state), pxuStateSourceText(s.state), s.state),
                         conditionText(loopStateText(loop), loopStateSourceText(loop), loop),
                         conditionText(earthStateText(earth), earthStateSourceText(earth), earth),
                         conditionText(amplifierStateText(s.amplifier), amplifierStateSourceText(s.amplifier),
                                       s.amplifier),
                         ExchangeValueText::port(s.primaryShort, s.primaryVoltage, s.primaryCurrent),
                         ExchangeValueText::port(s.secondaryShort, s.secondaryVoltage, s.secondaryCurrent));
}

void describeSettings(const QByteArray &reply, PayloadMeaning &m)
{
    m.kind = ExchangeTexts::tr("Settings reply");
    if (reply.size() != SettingsLength) {
        m.problems << ExchangeValueText::lengthProblem(reply.size(), SettingsLength);
        return;
    }
    const PxuSettingsReply decoded = decodeSettingsReply(reply);
    if (!decoded.valid) {
        m.problems << ExchangeTexts::tr("fields that are not hex digits");
        return;
    }
    const PxuSettings &s = decoded.settings;
    m.known = true;
    // One arg() call fills all the places in a single pass, so a device name containing "%2" is
    // shown as it is. Chained calls would replace it.
    m.values << ExchangeTexts::tr("name %1, %2, OBX count %3, flags %4, open detection delay %5")
                    .arg(ExchangeValueText::quoted(QString::fromLatin1(s.name)), ExchangeValueText::mute(s.mute),
                         QString::number(s.obxCount), ExchangeValueText::flags(s.flags),
                         ExchangeValueText::delay(s.openDetectionDelay));
}

// number: the text asked for; -1: unknown (header characters are the PXU's own).
void describeText(const QByteArray &reply, int number, PayloadMeaning &m)
{
    // A negative number comes from the length fallback in read(), where nothing tells a name from
    // a firmware text.
    if (number < 0)
        m.kind = ExchangeTexts::tr("Text reply");
    else
        m.kind = number == PxuCommandNumber::FirmwareId ? ExchangeTexts::tr("Firmware reply")
                                                        : ExchangeTexts::tr("Name reply");
    if (reply.size() < TextHeaderLength) {
        m.problems << ExchangeTexts::tr("too short");
        return;
    }
    // A blank name is a header without text; the text decoder calls that invalid.
    const PxuTextReply decoded = decodeTextReply(reply);
    // Exactly 10 characters get through although the decoder rejects them; anything longer must
    // decode.
    if (!decoded.valid && reply.size() > TextHeaderLength) {
        m.problems << ExchangeTexts::tr("the text does not decode");
        return;
    }
    m.known = true;
    m.values << ExchangeValueText::quoted(decoded.text);
}

void describeWriteResult(const QByteArray &reply, PayloadMeaning &m)
{
    m.kind = ExchangeTexts::tr("Write result");
    const PxuCommandReply decoded = decodeCommandReply(reply);
    // There is no length check of its own here: the decoder alone decides whether a code is
    // present.
    if (!decoded.valid) {
        m.problems << ExchangeTexts::tr("no result code");
        return;
    }
    m.known = true;
    // Code 0 alone means stored; 2 gives "code 2: refused".
    m.values << (decoded.code == 0 ? ExchangeTexts::tr("code %1: stored") : ExchangeTexts::tr("code %1: refused"))
                    .arg(decoded.code);
}

} // namespace

PayloadMeaning ReplyMeaning::read(const QByteArray &reply, const QByteArray &requestText)
{
    PayloadMeaning m;
    const QByteArray address = reply.left(2);
    // left(2) returns fewer characters for a shorter reply, so the size is tested as well as the
    // digits.
    if (address.size() != 2 || !ExchangeValueText::isHex(address)) {
        m.problems << ExchangeTexts::tr("no address");
        return m;
    }
    m.address = QString::fromLatin1(address).toUpper();
    // The request is preferred to the header, because a PXU may fill the header characters freely.
    // Without a request text only the reply itself can tell the kind.
    if (!requestText.isEmpty()) {
        const ReplyExpectation expected = ReplyExpectation::forCommand(requestText);
        switch (expected.kind()) {
        case ReplyExpectation::Kind::Status:
            describeStatus(reply, m);
            return m;
        case ReplyExpectation::Kind::Settings:
            describeSettings(reply, m);
            return m;
        case ReplyExpectation::Kind::Text:
            // Characters 8 and 9 hold the number in hex. forCommand() yields Kind::Text only when
            // they read as 1 or 2, so the conversion needs no success flag here.
            describeText(reply, requestText.mid(8, 2).toInt(nullptr, 16), m);
            return m;
        case ReplyExpectation::Kind::CommandAcknowledgement:
            describeWriteResult(reply, m);
            return m;
        default:
            break; // any framed answer will do: read it by its header
        }
    }
    const QByteArray header = reply.mid(2, 4);
    auto answers = [&header](const char *group, int number) { return header == group + FrameCodec::intToHex(number); };
    // The size test keeps longer replies from being taken for a write result just because they
    // decode as one.
    const bool acknowledgementShape = (reply.size() == 8 || reply.size() == 10) && decodeCommandReply(reply).valid;
    if (answers(ExecuteGroup, PxuCommandNumber::ReadStatus)) {
        describeStatus(reply, m);
    } else if (answers(ExecuteGroup, PxuCommandNumber::ReadSettings)) {
        describeSettings(reply, m);
    } else if (answers(RequestGroup, PxuCommandNumber::FirmwareId)) {
        describeText(reply, PxuCommandNumber::FirmwareId, m);
    } else if (answers(RequestGroup, PxuCommandNumber::ReadName)) {
        // The text headers are tried before the acknowledgement shape, since a blank name is also
        // 10 characters long.
        describeText(reply, PxuCommandNumber::ReadName, m);
    } else if (acknowledgementShape || header.startsWith(FrameCodec::intToHex(PxuCommandNumber::EndOfWrite))) {
        // A reply that got here by its header alone may still not decode; describeWriteResult()
        // then reports the missing code.
        describeWriteResult(reply, m);
    } else if (reply.size() == StatusLength) {
        // Header characters are the PXU's own: the length tells the kind.
        describeStatus(reply, m);
    } else if (reply.size() == SettingsLength) {
        // Both fixed lengths are tried before the text fallback, which would accept them too. A
        // text of 20 characters under an unfamiliar header is 10 + 2 * 20 = 50 long and is
        // therefore read as a status.
        describeSettings(reply, m);
    } else if (reply.size() >= TextHeaderLength) {
        describeText(reply, -1, m);
    } else {
        // Left for replies under 10 characters that match no header and are no valid
        // acknowledgement; the address found above stays in the result.
        m.problems
            << ExchangeTexts::tr("unknown reply header \"%1\"").arg(ExchangeDecoder::printableText(reply.mid(2, 4)));
    }
    return m;
}
