#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A deliberately unforgiving reader of ";"-separated text, the way a strict
// spreadsheet import reads it: quoted fields follow the doubled-quote rule,
// a quote inside an unquoted field, an unterminated quote, text after a
// closing quote or a missing final line feed are errors.
class StrictCsvParser
{
public:
    // Returns false and sets error() on the first violation.
    bool parse(const QString &text)
    {
        records.clear();
        errorText.clear();
        if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
            return fail(QStringLiteral("last line not terminated"));

        QStringList record;
        QString field;
        bool inQuotes = false;
        bool afterClosingQuote = false;
        bool fieldStarted = false;
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (inQuotes) {
                if (c == QLatin1Char('"')) {
                    if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                        field += c;
                        ++i;
                    } else {
                        inQuotes = false;
                        afterClosingQuote = true;
                    }
                } else {
                    field += c;
                }
                continue;
            }
            if (c == QLatin1Char(';') || c == QLatin1Char('\n')) {
                record << field;
                field.clear();
                afterClosingQuote = false;
                fieldStarted = false;
                if (c == QLatin1Char('\n')) {
                    records << record;
                    record.clear();
                }
                continue;
            }
            if (c == QLatin1Char('\r'))
                return fail(QStringLiteral("carriage return in record %1").arg(records.size() + 1));
            if (afterClosingQuote)
                return fail(QStringLiteral("text after a closing quote in record %1").arg(records.size() + 1));
            if (c == QLatin1Char('"')) {
                if (fieldStarted)
                    return fail(QStringLiteral("quote inside an unquoted field in record %1").arg(records.size() + 1));
                inQuotes = true;
                fieldStarted = true;
                continue;
            }
            field += c;
            fieldStarted = true;
        }
        if (inQuotes)
            return fail(QStringLiteral("unterminated quote"));
        return true;
    }

    const QList<QStringList> &result() const { return records; }
    QString error() const { return errorText; }

private:
    bool fail(const QString &why)
    {
        errorText = why;
        return false;
    }

    QList<QStringList> records;
    QString errorText;
};
