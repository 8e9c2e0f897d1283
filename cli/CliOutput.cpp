#include "CliOutput.h"

#include <QJsonDocument>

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
    out << line << '\n';
    out.flush();
}

void CliOutput::object(const QJsonObject &object)
{
    if (!jsonMode || quietMode)
        return;
    out << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) << '\n';
    out.flush();
}

void CliOutput::data(const QString &line)
{
    if (quietMode)
        return;
    out << line << '\n';
    out.flush();
}

void CliOutput::progress(const QString &line)
{
    if (quietMode)
        return;
    err << line << '\n';
    err.flush();
}

void CliOutput::error(const QString &line)
{
    err << "pxu-cli: " << line << '\n';
    err.flush();
}
