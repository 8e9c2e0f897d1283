#include "CopiedExchangeRows.h"

namespace {
const QChar FieldSeparator = QLatin1Char('\t');
const QChar LineEnd = QLatin1Char('\n');
} // namespace

QString CopiedExchangeRows::line(const QString &hex, const QStringList &otherColumns)
{
    QStringList fields{hex};
    fields += otherColumns;
    return fields.join(FieldSeparator);
}

QString CopiedExchangeRows::text(const QStringList &lines)
{
    QString all;
    for (const QString &line : lines)
        all += line + LineEnd;
    return all;
}

QString CopiedExchangeRows::frameHex(const QString &pasted)
{
    if (!pasted.contains(FieldSeparator))
        return pasted;
    // A line edit may keep the line breaks or drop them; either way the
    // first field ends at the first tab.
    const QString firstLine = pasted.trimmed().section(LineEnd, 0, 0);
    return firstLine.section(FieldSeparator, 0, 0).trimmed();
}
