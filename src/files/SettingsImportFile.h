#pragma once

#include "PxuSettingsWrite.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

// The settings lines of an import file, read and checked as a whole before
// anything is written: either every line is sound and entries() holds what
// to write, or problem() names the first line (or the file) that is not.
//
// Reading:
// - Text: a UTF-8 byte order mark is dropped. A file that is valid UTF-8 is
//   read as UTF-8, any other as Latin-1 (what the export writes: the
//   device's own name bytes). UTF-16 is refused with its name.
// - Lines end with LF, CR LF or a CR alone; lines are numbered from 1 as an
//   editor shows them.
// - Empty lines (also lines of bare separators, as spreadsheets save them)
//   are skipped. A line whose ID field starts with a digit or a sign is a
//   settings line; other lines are the title and header and may only come
//   before the first settings line.
// - A settings line has at least 11 ";"-separated fields (CSV quoting as the
//   export writes it): a decimal bus address 0 to 253, a name of at most 16
//   characters that each have a Latin-1 form, six flags of 0 or 1 and two
//   numbers 0 to 65535 (open detection delay, OBX count). Field 3 (Open
//   Detection) and field 10 (firmware) are not written.
// - No control character anywhere, no line over MaxLineLength bytes, one
//   line per PXU.
// Values the device holds but the settings panel does not offer (a delay
// other than 0 outside 10 to 99, more than 1000 OBXs) are taken as they
// stand and listed in warnings().
//
// A plain value; any thread.
class SettingsImportFile
{
    Q_DECLARE_TR_FUNCTIONS(SettingsImportFile)

public:
    struct Entry
    {
        int lineNumber = 0;
        QString hexId;
        PxuSettingsWrite settings; // changes: the import order
    };

    // Bytes of one line, its line end not counted.
    static constexpr int MaxLineLength = 4095;
    // A file for every address at the longest lines is well below this.
    static constexpr qint64 MaxFileSize = 16 * 1024 * 1024;
    static constexpr int FieldCount = 11;

    // content: the file's bytes; more than MaxFileSize of them is refused.
    static SettingsImportFile parse(const QByteArray &content);

    // The titles of the file's eleven columns as the export writes them,
    // translated (the export's own translation context, where they have
    // always been).
    static QStringList columnTitles();

    bool isSound() const { return problemText.isEmpty(); }
    // "line 8, PXU 1A: ...", "line 8: ..." or, for the file as a whole,
    // "the file is empty" and the like; empty when sound.
    QString problem() const { return problemText; }
    // The line the problem is in; 0 when it is about the file as a whole.
    int problemLine() const { return problemAt; }
    // Sound files only: one entry per settings line, in file order.
    QList<Entry> entries() const { return lines; }
    // "Line 8, PXU 1A: ..." for every value outside the panel's range.
    QStringList warnings() const { return warningTexts; }

    // The ";" fields of one line; a field in double quotes may hold ";" and
    // "" for a quote.
    static QStringList splitFields(const QString &line);

private:
    void refuse(int lineNumber, const QString &hexId, const QString &text);
    // false when the line refused the file.
    bool readSettingsLine(int lineNumber, const QStringList &fields);
    bool checkName(int lineNumber, const QString &hexId, const QString &name);

    QString problemText;
    int problemAt = 0;
    QList<Entry> lines;
    QStringList warningTexts;
    bool utf8 = false;
};
