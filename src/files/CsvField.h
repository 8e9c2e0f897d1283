#pragma once

#include <QByteArray>
#include <QString>

// The one quoting rule of the program's CSV files (";" separated): a field
// holding the separator, a double quote or a line break is put in double
// quotes with its quotes doubled; any other field stays as it is, so plain
// lines read exactly as before. Stateless; any thread.
class CsvField
{
public:
    static constexpr char Separator = ';';

    static QString quoted(const QString &text);
    static QByteArray quoted(const QByteArray &text);
};
