#pragma once

#include <QString>

class QWidget;

// Asks the user where to save a CSV file. A name typed without an extension
// gets ".csv", so the file opens in a spreadsheet with a double click; the
// dialog asks before it replaces an existing file under the completed name.
// GUI thread only; runs a modal file dialog (call it from the user's click).
class CsvFileChooser
{
public:
    // The chosen path, empty when the user cancelled.
    static QString ask(QWidget *parent, const QString &caption);
    // path with ".csv" added when its file name has no extension.
    static QString withCsvExtension(const QString &path);
};
