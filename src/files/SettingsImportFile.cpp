/*
 * Turns the bytes of a settings file into checked entries, or into one refusal. parse() rules out
 * empty, oversized and UTF-16 input, picks UTF-8 or Latin-1 for the whole file, splits it into
 * lines and fields, passes over what precedes the first settings line and hands the rest to
 * readSettingsLine(). The first error ends the parse through refuse(), which drops the entries and
 * warnings collected so far, so a caller gets a complete file or nothing. Numbers that fit the
 * device but lie outside the settings panel's ranges only add a warning.
 */
#include "SettingsImportFile.h"

#include "CsvField.h"

#include <QCoreApplication>
#include <QHash>
#include <QTextCodec>

namespace {

// The highest single-PXU address; FE and FF are no device (FF reaches all).
const int HIGHEST_ADDRESS = 0xFD;
// The settings panel's ranges; the device itself holds 16 bits.
const int PANEL_MIN_DELAY = 10;
const int PANEL_MAX_DELAY = 99;
const int PANEL_MAX_OBX_COUNT = 1000;

// Columns of a settings line.
namespace Column {
// These numbers index both the split fields and columnTitles(), so a change of order here has to
// be made there too.
enum {
    Id = 0,
    Name = 1,
    GeneralFault = 2,
    OpenDetection = 3,
    Delay = 4,
    EarthLeakage = 5,
    EarthWireOpen = 6,
    ServiceMode = 7,
    Amplifier = 8,
    ObxCount = 9
};
}

// 106 is the registered number of UTF-8. A bad sequence counts in invalidChars, one cut off at the
// end in remainingChars. A Latin-1 "é" (byte E9) before a ";" is a bad sequence, so a file holding
// it is read as Latin-1.
bool isValidUtf8(const QByteArray &bytes)
{
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    QTextCodec::codecForMib(106)->toUnicode(bytes.constData(), bytes.size(), &state);
    return state.invalidChars == 0 && state.remainingChars == 0;
}

// UTF-16 without a byte order mark: ASCII text then has a zero byte in
// every other place, all on the same side.
bool looksLikeUtf16(const QByteArray &bytes)
{
    // Clearing the lowest bit makes the count even, so both sides are compared over whole pairs.
    const int sample = int(qMin<qint64>(bytes.size(), 4096)) & ~1;
    int even = 0;
    int odd = 0;
    for (int i = 0; i < sample; ++i) {
        if (bytes.at(i) == '\0')
            ++((i % 2) ? odd : even);
    }
    const int pairs = sample / 2;
    // A quarter of the pairs is enough, since characters beyond Latin-1 have no zero high byte.
    // "ID;N" in little-endian UTF-16 gives odd = 4, even = 0 and pairs = 4, and 16 >= 4 holds.
    // Without pairs > 0 a file of one byte would pass as UTF-16, as 0 >= 0.
    return pairs > 0 && ((odd * 4 >= pairs && even == 0) || (even * 4 >= pairs && odd == 0));
}

// Lines end at LF, CR LF or a lone CR.
QList<QByteArray> splitLines(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    int start = 0;
    for (int i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c != '\n' && c != '\r')
            continue;
        lines << bytes.mid(start, i - start);
        // CR LF is one line end; without this step each such line would be followed by an empty
        // one and the reported line numbers would run ahead.
        if (c == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    // Adds only a last line without a line end: "a\nb" and "a\nb\n" both give two lines.
    if (start < bytes.size())
        lines << bytes.mid(start);
    return lines;
}

// The category covers 00 to 1F, 7F and 80 to 9F, so bytes 80 to 9F in a file read as Latin-1 count
// as control characters too.
bool isControl(QChar c)
{
    return c.category() == QChar::Other_Control;
}

QString characterCode(QChar c)
{
    // At least two digits, so a tab reads 0x09.
    return QStringLiteral("0x") + QString::number(c.unicode(), 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

enum Tabs { TabRefused, TabAllowed };

int firstControl(const QString &text, Tabs tabs = TabRefused)
{
    for (int i = 0; i < text.size(); ++i) {
        if (isControl(text.at(i)) && !(tabs == TabAllowed && text.at(i) == QLatin1Char('\t')))
            return i;
    }
    return -1;
}

// Whitespace only, or bare separators.
bool isBlank(const QStringList &fields)
{
    for (const QString &field : fields) {
        if (!field.trimmed().isEmpty())
            return false;
    }
    return true;
}

// Decides whether a line can still be a title or header. A sign counts as a number, so a first
// line with the ID "-1" reaches decimalAddress() and is refused instead of being passed over.
bool startsLikeANumber(const QString &idField)
{
    if (idField.isEmpty())
        return false;
    const QChar c = idField.at(0);
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') || c == QLatin1Char('-');
}

// A bus address 0 to 253 in plain decimal digits, else -1.
int decimalAddress(const QString &idField)
{
    // Five digits leave room for leading zeros and keep toInt() far from overflow: "00253" gives
    // 253, "254" gives -1.
    if (idField.isEmpty() || idField.size() > 5)
        return -1;
    for (const QChar c : idField) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    }
    const int value = idField.toInt();
    return value <= HIGHEST_ADDRESS ? value : -1;
}

} // namespace

// Line number 0 stands for the file as a whole, and hexId is empty as long as the line's address
// is not known; the two choose the form of the message.
void SettingsImportFile::refuse(int lineNumber, const QString &hexId, const QString &text)
{
    problemAt = lineNumber;
    if (lineNumber == 0)
        problemText = text;
    else if (hexId.isEmpty())
        problemText = tr("line %1: %2").arg(lineNumber).arg(text);
    else
        problemText = tr("line %1, PXU %2: %3").arg(lineNumber).arg(hexId, text);
    lines.clear();
    warningTexts.clear();
}

QStringList SettingsImportFile::columnTitles()
{
    // The array holds the untranslated texts and the lookup runs on each call, so the titles
    // follow a change of language.
    static const char *const titles[] = {QT_TRANSLATE_NOOP("ImportExportDeviceSettings", "ID"),
                                         QT_TRANSLATE_NOOP("ImportExportDeviceSettings", "Device Name"),
                                         QT_TRANSLATE_NOOP("ImportExportDeviceSettings", "General Fault Output"),
                                         QT_TRANSLATE_NOOP("ImportExportDeviceSettings", "Open Detection"),
                                         QT_TRANSLATE_NOOP("ImportExportDeviceSettings", "Open Detection Delay"),
                                         QT_TRANSLATE_NOOP("ImportExportDeviceSettings", "Earth Leakage Detection"),
                                         QT_TRANSLATE_NOOP("ImportExportDeviceSettings", "Earth Wire Open Detection"),
                                         QT_TRANSLATE_NOOP("ImportExportDeviceSettings", "Start In Service Mode"),
                                         QT_TRANSLATE_NOOP("ImportExportDeviceSettings", "Amplifier Detection"),
                                         QT_TRANSLATE_NOOP("ImportExportDeviceSettings", "Number of OBX's"),
                                         QT_TRANSLATE_NOOP("ImportExportDeviceSettings", "Firmware Id")};
    QStringList translated;
    for (const char *title : titles)
        translated << QCoreApplication::translate("ImportExportDeviceSettings", title);
    return translated;
}

SettingsImportFile SettingsImportFile::parse(const QByteArray &content)
{
    SettingsImportFile file;
    if (content.isEmpty()) {
        file.refuse(0, QString(), tr("the file is empty"));
        return file;
    }
    if (content.size() > MaxFileSize) {
        file.refuse(
            0, QString(),
            tr("the file is larger than %1 MiB, far more than any settings file").arg(MaxFileSize / (1024 * 1024)));
        return file;
    }
    // Has to come before the encoding is chosen: Latin-1 accepts any byte, so UTF-16 text would be
    // read as letters with zero characters between them.
    if (content.startsWith("\xFF\xFE") || content.startsWith("\xFE\xFF") || looksLikeUtf16(content)) {
        file.refuse(0, QString(), tr("the file is UTF-16 text; save it as UTF-8 or Latin-1 text"));
        return file;
    }
    QByteArray text = content;
    const bool byteOrderMark = text.startsWith("\xEF\xBB\xBF");
    if (byteOrderMark)
        text.remove(0, 3);
    // One bad sequence anywhere makes every line Latin-1. A file with a byte order mark has
    // declared itself UTF-8, so it is refused rather than read that way.
    file.utf8 = isValidUtf8(text);
    if (byteOrderMark && !file.utf8) {
        file.refuse(0, QString(), tr("the file is marked as UTF-8 but is not valid UTF-8"));
        return file;
    }

    const QList<QByteArray> rawLines = splitLines(text);
    // Once set, a line that does not start like a number is no longer passed over but goes to
    // readSettingsLine(), which refuses its ID. A damaged line among the settings is thus
    // reported, not silently dropped.
    bool settingsSeen = false;
    for (int i = 0; i < rawLines.size(); ++i) {
        // Blank and header lines count too, so the number matches the one a text editor shows.
        const int lineNumber = i + 1;
        const QByteArray &raw = rawLines.at(i);
        if (raw.size() > MaxLineLength) {
            file.refuse(lineNumber, QString(),
                        tr("the line is %1 bytes long; a line may hold at most %2").arg(raw.size()).arg(MaxLineLength));
            return file;
        }
        // With the size given, so a zero byte is read rather than ending the line.
        const QString line = file.utf8 ? QString::fromUtf8(raw.constData(), raw.size())
                                       : QString::fromLatin1(raw.constData(), raw.size());
        const QStringList fields = splitFields(line);
        if (isBlank(fields))
            continue;
        if (!startsLikeANumber(fields.first().trimmed()) && !settingsSeen) {
            // The title and the header; anything unreadable shows here first.
            const int control = firstControl(line, TabAllowed);
            if (control >= 0) {
                file.refuse(lineNumber, QString(),
                            tr("the control character %1 in column %2: this is no settings text file")
                                .arg(characterCode(line.at(control)))
                                .arg(control + 1));
                return file;
            }
            continue;
        }
        settingsSeen = true;
        if (!file.readSettingsLine(lineNumber, fields))
            return file;
    }
    // Reached without an error by a file of only blank, title and header lines.
    if (file.lines.isEmpty())
        file.refuse(0, QString(), tr("the file holds no settings line"));
    return file;
}

// Checks the whole line before it stores anything, the ID first because later messages name the
// PXU by it. fields has at least one element, as splitFields() never returns an empty list. On
// false, refuse() has already recorded the reason.
bool SettingsImportFile::readSettingsLine(int lineNumber, const QStringList &fields)
{
    const QString idField = fields.first().trimmed();
    const int address = decimalAddress(idField);
    if (address < 0) {
        refuse(
            lineNumber, QString(),
            tr("the ID \"%1\" is not a bus address (a decimal number from 0 to %2)").arg(idField).arg(HIGHEST_ADDRESS));
        return false;
    }
    // Address 10 becomes "0A". As the text is made from the number, "5" and "005" both give "05"
    // and are found as duplicates below.
    const QString hexId = QStringLiteral("%1").arg(address, 2, 16, QLatin1Char('0')).toUpper();
    for (const Entry &earlier : qAsConst(lines)) {
        if (earlier.hexId == hexId) {
            refuse(lineNumber, hexId, tr("a second line for this PXU (the first is line %1)").arg(earlier.lineNumber));
            return false;
        }
    }
    // Must precede the reads by column, since at() needs an index within the list. Surplus fields
    // are accepted, though the control character check covers them as well.
    if (fields.size() < FieldCount) {
        refuse(lineNumber, hexId, tr("the line has %1 fields, %2 are needed").arg(fields.size()).arg(FieldCount));
        return false;
    }
    // Ahead of the loop over all fields, which would report a control character in the name only
    // by its field number.
    if (!checkName(lineNumber, hexId, fields.at(Column::Name)))
        return false;
    for (int index = 0; index < fields.size(); ++index) {
        const int control = firstControl(fields.at(index));
        if (control >= 0) {
            refuse(lineNumber, hexId,
                   tr("field %1 holds the control character %2")
                       .arg(index + 1)
                       .arg(characterCode(fields.at(index).at(control))));
            return false;
        }
    }

    const QStringList titles = columnTitles();
    for (int index : {Column::GeneralFault, Column::OpenDetection, Column::EarthLeakage, Column::EarthWireOpen,
                      Column::ServiceMode, Column::Amplifier}) {
        const QString value = fields.at(index).trimmed();
        if (value != QLatin1String("0") && value != QLatin1String("1")) {
            refuse(lineNumber, hexId, tr("%1 is \"%2\", not 0 or 1").arg(titles.at(index), fields.at(index)));
            return false;
        }
    }
    // Indexed by column like the fields; only the two number columns are filled, the other places
    // stay 0.
    int numbers[Column::ObxCount + 1] = {};
    for (int index : {Column::Delay, Column::ObxCount}) {
        // toInt() clears ok for an empty field, for other text and for a number beyond int, so all
        // of these are refused.
        bool ok = false;
        numbers[index] = fields.at(index).trimmed().toInt(&ok, 10);
        // The device keeps both in 16 bits.
        if (!ok || numbers[index] < 0 || numbers[index] > 0xFFFF) {
            refuse(lineNumber, hexId,
                   tr("%1 is \"%2\", not a number from 0 to 65535").arg(titles.at(index), fields.at(index)));
            return false;
        }
    }

    const int delay = numbers[Column::Delay];
    // 0, 10 and 99 pass without a warning; 5 and 100 get one and are still written.
    if (delay != 0 && (delay < PANEL_MIN_DELAY || delay > PANEL_MAX_DELAY)) {
        warningTexts << tr("Line %1, PXU %2: Open Detection Delay %3 is outside the settings panel's %4 to %5 "
                           "(or 0 for off); written as the file gives it")
                            .arg(lineNumber)
                            .arg(hexId)
                            .arg(delay)
                            .arg(PANEL_MIN_DELAY)
                            .arg(PANEL_MAX_DELAY);
    }
    if (numbers[Column::ObxCount] > PANEL_MAX_OBX_COUNT) {
        warningTexts << tr("Line %1, PXU %2: Number of OBX's %3 is above the settings panel's %4; "
                           "written as the file gives it")
                            .arg(lineNumber)
                            .arg(hexId)
                            .arg(numbers[Column::ObxCount])
                            .arg(PANEL_MAX_OBX_COUNT);
    }

    Entry entry;
    entry.lineNumber = lineNumber;
    entry.hexId = hexId;
    PxuSettingsWrite &write = entry.settings;
    write.changes = PxuSettingsWrite::importOrder();
    // Taken untrimmed, unlike the ID, the flags and the numbers: spaces around a name are part of
    // it.
    write.name = fields.at(Column::Name);
    // Flag bits 0 to 4, in the order of their columns.
    const int flagFields[] = {Column::GeneralFault, Column::EarthLeakage, Column::EarthWireOpen, Column::ServiceMode,
                              Column::Amplifier};
    // With 1 for general fault, earth wire open and amplifier, and 0 for the other two, bits 0, 2
    // and 4 are set: 1 + 4 + 16 = 21.
    for (int bit = 0; bit < 5; ++bit) {
        if (fields.at(flagFields[bit]).trimmed() == QLatin1String("1"))
            write.flags |= quint8(1u << bit);
    }
    // Neither cast loses anything, as both numbers were held to 0 to 65535 above.
    write.openDetectionDelay = quint16(delay);
    write.obxCount = quint16(numbers[Column::ObxCount]);
    lines << entry;
    return true;
}

bool SettingsImportFile::checkName(int lineNumber, const QString &hexId, const QString &name)
{
    const int control = firstControl(name);
    if (control >= 0) {
        refuse(lineNumber, hexId, tr("the name holds the control character %1").arg(characterCode(name.at(control))));
        return false;
    }
    // The device stores one Latin-1 byte per character.
    for (int i = 0; i < name.size(); ++i) {
        // Can be true only in a UTF-8 file; a byte read as Latin-1 gives at most 0xFF.
        if (name.at(i).unicode() > 0xFF) {
            // A character beyond U+FFFF, such as an emoji, takes two QChars; both are cut out so
            // the message shows it whole.
            const QString character = name.mid(i, name.at(i).isHighSurrogate() ? 2 : 1);
            refuse(lineNumber, hexId,
                   tr("the name \"%1\" holds \"%2\", which has no Latin-1 form the device could store")
                       .arg(name, character));
            return false;
        }
    }
    // Every character is known to fit one byte by now, so size() is also the number of bytes the
    // name takes.
    if (name.size() > PxuSettingsWrite::MaxNameLength) {
        refuse(lineNumber, hexId,
               tr("the name \"%1\" has %2 characters; the device keeps at most %3")
                   .arg(name)
                   .arg(name.size())
                   .arg(PxuSettingsWrite::MaxNameLength));
        return false;
    }
    return true;
}

QStringList SettingsImportFile::splitFields(const QString &line)
{
    // Plain fields split at every ";" (empty ones kept); a field that starts
    // with a double quote runs to its closing quote, "" standing for one quote.
    QStringList fields;
    QString field;
    // Outside quotes a ";" ends the field, inside it is text: a;"b;""c""";d gives the fields a,
    // b;"c" and d.
    bool quoted = false;
    bool atFieldStart = true;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    // Text after the closing quote still joins the field: "ab"c gives abc.
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char(CsvField::Separator)) {
            fields << field;
            field.clear();
            atFieldStart = true;
            // Skips the reset at the end of the loop, which would clear atFieldStart again; a
            // quoted field after a ";" would then be read as plain text.
            continue;
        } else if (c == QLatin1Char('"') && atFieldStart) {
            quoted = true;
        } else {
            // A quote inside a plain field lands here and stays as it is, as in 5" pipe.
            field += c;
        }
        atFieldStart = false;
    }
    // The last field has no ";" behind it. An empty line therefore gives one empty field, and "a;"
    // gives two fields.
    fields << field;
    return fields;
}
