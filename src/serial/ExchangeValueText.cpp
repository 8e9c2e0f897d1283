/*
 * Turns single protocol fields into the short texts of a decoded line and checks the digits such
 * fields are read from. Nothing is kept between calls. Fixed words go through ExchangeTexts::tr,
 * bytes quoted in a complaint through ExchangeDecoder::printableText, and port readings through
 * PortReadingText.
 */
#include "ExchangeValueText.h"

#include "ExchangeDecoder.h"
#include "ExchangeTexts.h"
#include "FrameCodec.h"
#include "PortReadingText.h"
#include "PxuSettings.h"

#include <QCoreApplication>
#include <QStringList>

// Device text in quotes; control characters (a damaged or odd name) as "."
// so that one summary stays one clean line.
QString ExchangeValueText::quoted(QString text)
{
    for (QChar &c : text) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('.');
    }
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString ExchangeValueText::flags(quint8 flags)
{
    // QT_TRANSLATE_NOOP only marks the words for translation; tr looks them up at each call, so
    // the static table does not freeze the language. Table order is the order in the text.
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
            set << ExchangeTexts::tr(entry.name);
    }
    // A bit without a table entry adds no word, so it shows up only in the hex digits in front.
    const QString list = set.isEmpty() ? ExchangeTexts::tr("none") : set.join(QStringLiteral(", "));
    return QString::fromLatin1(FrameCodec::intToHex(flags)) + QStringLiteral(" (") + list + QLatin1Char(')');
}

QString ExchangeValueText::delay(quint16 delay)
{
    return delay == 0 ? ExchangeTexts::tr("off") : QString::number(delay);
}

QString ExchangeValueText::mute(bool mute)
{
    return mute ? ExchangeTexts::tr("mute on") : ExchangeTexts::tr("mute off");
}

// The same formats as the engine's data rows, so the monitor and the tables
// show one reading alike.
QString ExchangeValueText::port(quint8 shortState, quint16 millivolts, qint16 current)
{
    // A short replaces both readings; any other state, 0 included, shows voltage and current.
    if (shortState == 1 || shortState == 2)
        return PortReadingText::shortCircuit(shortState);
    return PortReadingText::voltage(millivolts) + QLatin1Char(' ') + PortReadingText::current(current);
}

QString ExchangeValueText::lengthProblem(int actual, int expected)
{
    return ExchangeTexts::tr("%1 characters, expected %2").arg(actual).arg(expected);
}

QString ExchangeValueText::unexpectedData(const QByteArray &data)
{
    return ExchangeTexts::tr("unexpected data \"%1\"").arg(ExchangeDecoder::printableText(data));
}

QString ExchangeValueText::unreadableValue(const QByteArray &data)
{
    return ExchangeTexts::tr("value \"%1\" cannot be read").arg(ExchangeDecoder::printableText(data));
}

bool ExchangeValueText::isHex(const QByteArray &text)
{
    // An empty field has no bad digit for the loop to find, so it needs its own refusal.
    if (text.isEmpty())
        return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

bool ExchangeValueText::swapped16(const QByteArray &digits, quint16 *value)
{
    // The length check is not enough: toUInt alone would take "0x12" as a number. On refusal
    // *value keeps its old content.
    if (digits.size() != 4 || !isHex(digits))
        return false;
    // "3412" reads as 0x3412; the right shift gives 0x34, the left shift 0x341200, and the cast
    // keeps the low 16 bits: 0x1234.
    const quint16 raw = quint16(digits.toUInt(nullptr, 16));
    *value = quint16((raw >> 8) | (raw << 8));
    return true;
}

// Device text in quotes; control characters (a damaged or odd name) as "."
// so that one summary stays one clean line.
