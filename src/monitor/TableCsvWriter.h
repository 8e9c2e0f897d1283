#pragma once

#include <QString>
#include <QStringList>

#include <functional>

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
    // The same from texts: `row(i)` gives the fields of row i. Touches no
    // model, so it may run in any thread when `row` may.
    static bool write(const QStringList &titles, int rowCount, const std::function<QStringList(int)> &row,
                      const QString &filePath, QString *error);
    static QString field(const QString &text);
};
