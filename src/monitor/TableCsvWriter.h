#pragma once

#include <QString>

class QAbstractItemModel;

// Saves a table model as a CSV file: a line of column titles, then a line
// per row, fields separated by ";" like the program's other CSV files. A
// field holding ";", a double quote or a line break is quoted, quotes
// doubled. Texts come from `role` where the model gives one, else from the
// display text. QtCore only.
class TableCsvWriter
{
public:
    // False, with the reason in *error, when the file cannot be written; an
    // existing file is replaced only once the new one is complete.
    static bool write(const QAbstractItemModel &model, const QString &filePath, int role, QString *error);
    static QString field(const QString &text);
};
