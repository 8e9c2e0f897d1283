/*
 * Cuts a command text at fixed character positions and describes it in one PayloadMeaning that is
 * handed down and filled on the way. read() settles the address and the letter, describeNumbered()
 * the group and number, and describeChange() or describeAction() the data that carries a value. A
 * recognised command gets a kind, and data that does not fit it is noted as a problem. An
 * unrecognised number or group gets no kind and is listed among the values instead.
 */
#include "RequestMeaning.h"

#include "ExchangeDecoder.h"
#include "ExchangeTexts.h"
#include "ExchangeValueText.h"
#include "FrameCodec.h"
#include "PxuProtocol.h"

namespace {

// The letters of a command text as hex pairs: "FE", the address, then "70"
// (p, a probe) or "73" (s) with the group "72" (r, request), "63" (c,
// change) or "78" (x, execute), the number and the data.
constexpr char ProbeLetter[] = "70";
constexpr char CommandLetter[] = "73";
constexpr char RequestGroup[] = "72";
constexpr char ChangeGroup[] = "63";
constexpr char ExecuteGroup[] = "78";

// In "FE01737803" these positions give address "01", letter "73", group "78" and number "03"; the
// data, from position 10 on, is empty.
constexpr int AddressPosition = 2;
constexpr int LetterPosition = 4;
constexpr int GroupPosition = 6;
constexpr int NumberPosition = 8;
constexpr int DataPosition = 10;
constexpr int MaxNameBytes = 16; // what the device keeps of a name

void describeChange(int number, const QByteArray &data, PayloadMeaning &m)
{
    quint16 value = 0;
    // Stays false until a case has accepted the data as a whole; the end of the function turns it
    // into known or a problem.
    bool read = false;
    switch (number) {
    case PxuCommandNumber::WriteName: {
        m.kind = ExchangeTexts::tr("Name change");
        const QByteArray name = QByteArray::fromHex(data);
        // fromHex() skips characters that are not hex digits, so the text itself is tested as
        // well. Empty data is accepted as an empty name. "414200" is refused, because it decodes
        // to "AB" followed by a NUL.
        read = (data.isEmpty() || ExchangeValueText::isHex(data)) && data.size() % 2 == 0
               && data.size() <= 2 * MaxNameBytes && !name.contains('\0');
        if (read)
            m.values << ExchangeValueText::quoted(QString::fromLatin1(name));
        break;
    }
    case PxuCommandNumber::WriteObxCount:
        m.kind = ExchangeTexts::tr("OBX count change");
        read = ExchangeValueText::swapped16(data, &value);
        if (read)
            m.values << ExchangeTexts::tr("OBX count %1").arg(value);
        break;
    case PxuCommandNumber::WriteFlags:
        m.kind = ExchangeTexts::tr("Flags change");
        // Exactly one byte, so the conversion below can neither fail nor lose bits in quint8.
        read = data.size() == 2 && ExchangeValueText::isHex(data);
        if (read)
            m.values << ExchangeTexts::tr("flags %1").arg(ExchangeValueText::flags(quint8(data.toUInt(nullptr, 16))));
        break;
    case PxuCommandNumber::WriteMute:
        m.kind = ExchangeTexts::tr("Mute change");
        // Compared as text: "1" or "02" counts as unreadable, not as muted.
        read = data == "00" || data == "01";
        if (read)
            m.values << ExchangeValueText::mute(data == "01");
        break;
    case PxuCommandNumber::WriteOpenDetectionDelay:
        m.kind = ExchangeTexts::tr("Open detection delay change");
        read = ExchangeValueText::swapped16(data, &value);
        if (read)
            m.values << ExchangeTexts::tr("open detection delay %1").arg(ExchangeValueText::delay(value));
        break;
    default:
        // An unlisted number returns early, without a kind and without a problem: its data can be
        // shown but not judged.
        m.values << ExchangeTexts::tr("change %1").arg(QString::fromLatin1(FrameCodec::intToHex(number)));
        if (!data.isEmpty())
            m.values << ExchangeValueText::quoted(ExchangeDecoder::printableText(data));
        return;
    }
    // The kind stays set even when the value is unreadable, so the result still tells which change
    // was meant.
    m.known = read;
    if (!read)
        m.problems << ExchangeValueText::unreadableValue(data);
}

void describeAction(const QByteArray &data, PayloadMeaning &m)
{
    if (data == "00")
        m.kind = ExchangeTexts::tr("OBX reset");
    else if (data == "01")
        m.kind = ExchangeTexts::tr("PXU reset");
    else if (data == "02")
        m.kind = ExchangeTexts::tr("Factory reset");
    else if (data == "03")
        m.kind = ExchangeTexts::tr("Service mode");
    // An empty kind means that no action matched, which holds only if the caller has not set one
    // before. Data such as "0000" or none at all ends up below as a quoted action.
    if (!m.kind.isEmpty()) {
        m.known = true;
        return;
    }
    m.values << ExchangeTexts::tr("action \"%1\"").arg(ExchangeDecoder::printableText(data));
}

// Requests and status/settings/end-of-write reads carry no data.
void requireNoData(const QByteArray &data, PayloadMeaning &m)
{
    m.known = data.isEmpty();
    if (!m.known)
        m.problems << ExchangeValueText::unexpectedData(data);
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
            m.kind = ExchangeTexts::tr("Firmware request");
        else if (number == PxuCommandNumber::ReadName)
            m.kind = ExchangeTexts::tr("Name request");
        else
            m.values << ExchangeTexts::tr("request %1").arg(numberText);
    } else if (group == ExecuteGroup) {
        // An action carries its code as data, so it must leave before requireNoData() would report
        // that code as unexpected.
        if (number == PxuCommandNumber::Action) {
            describeAction(data, m);
            return;
        }
        if (number == PxuCommandNumber::ReadStatus)
            m.kind = ExchangeTexts::tr("Status request");
        else if (number == PxuCommandNumber::ReadSettings)
            m.kind = ExchangeTexts::tr("Settings request");
        else if (number == PxuCommandNumber::EndOfWrite)
            m.kind = ExchangeTexts::tr("End of write");
        else
            m.values << ExchangeTexts::tr("execute %1").arg(numberText);
    } else {
        m.values << ExchangeTexts::tr("command group \"%1\"").arg(ExchangeDecoder::printableText(group));
    }
    // Without a kind, the number or group was not recognised and is already among the values. The
    // data is added to them as it stands, since no rule for it is known here.
    if (m.kind.isEmpty()) {
        if (!data.isEmpty())
            m.values << ExchangeValueText::quoted(ExchangeDecoder::printableText(data));
        return;
    }
    requireNoData(data, m);
}

} // namespace

PayloadMeaning RequestMeaning::read(const QByteArray &commandText)
{
    PayloadMeaning m;
    // mid() gives a shorter or empty text when the command ends early, so the size test also
    // catches truncated input.
    const QByteArray address = commandText.mid(AddressPosition, 2);
    if (address.size() != 2 || !ExchangeValueText::isHex(address)) {
        m.problems << ExchangeTexts::tr("no address");
        return m;
    }
    // Upper case gives one spelling for display and for the broadcast comparison at the end.
    m.address = QString::fromLatin1(address).toUpper();
    const QByteArray letter = commandText.mid(LetterPosition, 2);
    const QByteArray number = commandText.mid(NumberPosition, 2);
    if (letter == ProbeLetter) {
        m.kind = ExchangeTexts::tr("Probe");
        // A probe has no group or number, so whatever follows the letter counts as data: "FE0170"
        // is known, "FE017003" reports "03" as unexpected.
        requireNoData(commandText.mid(GroupPosition), m);
    } else if (letter == CommandLetter && number.size() == 2 && ExchangeValueText::isHex(number)) {
        // The number was checked as two hex digits just above, so this conversion cannot fail.
        describeNumbered(commandText.mid(GroupPosition, 2), number.toInt(nullptr, 16), commandText.mid(DataPosition),
                         m);
    } else {
        m.problems << ExchangeTexts::tr("no command after the address");
    }
    // Added only when the command was read in full, and placed ahead of the values already
    // collected.
    if (m.known && m.address == QLatin1String(PxuAddress::Broadcast))
        m.values.prepend(ExchangeTexts::tr("every PXU"));
    return m;
}
