/*
 * Writes the program's lines to two text streams, the flags set at construction deciding which
 * calls write and which return at once; error() looks at neither. Text passes through printable(),
 * gets a newline and is flushed, so no line waits in a stream between calls.
 */
#include "CliOutput.h"

#include <QJsonDocument>

#include <algorithm>
#include <cstdio>

CliOutput::CliOutput(bool json, bool quiet)
    : jsonMode(json)
    , quietMode(quiet)
    , out(stdout)
    , err(stderr)
{
    // JSON text is UTF-8 by definition; text lines follow the locale, as
    // the data logger's file does.
    if (jsonMode)
        out.setCodec("UTF-8");
}

void CliOutput::text(const QString &line)
{
    if (jsonMode || quietMode)
        return;
    out << printable(line) << '\n';
    out.flush();
}

void CliOutput::object(const QJsonObject &object)
{
    if (!jsonMode || quietMode)
        return;
    // The bytes are decoded first because the stream encodes them again with its UTF-8 codec.
    // Compact form keeps an object on one line.
    out << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) << '\n';
    out.flush();
}

void CliOutput::data(const QString &line)
{
    if (quietMode)
        return;
    out << printable(line) << '\n';
    out.flush();
}

void CliOutput::progress(const QString &line)
{
    if (quietMode)
        return;
    err << printable(line) << '\n';
    err.flush();
}

void CliOutput::error(const QString &line)
{
    err << "pxu-cli: " << printable(line) << '\n';
    err.flush();
}

QString CliOutput::printable(const QString &line)
{
    const auto isControl = [](QChar c) {
        const ushort code = c.unicode();
        return (code < 0x20 && code != '\t') || (code >= 0x7F && code <= 0x9F);
    };
    if (std::none_of(line.cbegin(), line.cend(), isControl))
        return line;
    QString result;
    result.reserve(line.size());
    for (const QChar c : line) {
        // An ESC (0x1B) becomes \x1b and a newline \x0a, so one call cannot print two lines.
        if (isControl(c))
            result += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            result += c;
    }
    return result;
}
