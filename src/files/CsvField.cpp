/*
 * One template test decides for both text types whether a field needs quotes.
 */
#include "CsvField.h"

namespace {

template <typename Text>
bool needsQuotes(const Text &text)
{
    for (const auto c : text) {
        if (c == CsvField::Separator || c == '"' || c == '\n' || c == '\r')
            return true;
    }
    return false;
}

} // namespace

QString CsvField::quoted(const QString &text)
{
    if (!needsQuotes(text))
        return text;
    QString field = text;
    // Doubled before the outer quotes go on, or those would be doubled too: a"b becomes "a""b".
    field.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + field + QLatin1Char('"');
}

QByteArray CsvField::quoted(const QByteArray &text)
{
    if (!needsQuotes(text))
        return text;
    QByteArray field = text;
    field.replace("\"", "\"\"");
    return '"' + field + '"';
}
