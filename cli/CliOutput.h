#pragma once

#include <QJsonObject>
#include <QString>
#include <QTextStream>

// Where pxu-cli writes: results to standard output, as text lines or, with
// --json, one JSON object per line; progress and errors to standard error.
// --quiet keeps everything but errors back. Every line is flushed at once,
// so a pipe reader sees it as it happens and an interrupt loses none.
// Main thread only.
class CliOutput
{
public:
    CliOutput(bool json, bool quiet);

    bool json() const { return jsonMode; }
    bool quiet() const { return quietMode; }

    // A result line in text mode; nothing in JSON mode.
    void text(const QString &line);
    // A result object in JSON mode; nothing in text mode.
    void object(const QJsonObject &object);
    // A data line written in both modes (watch's CSV lines), unless quiet.
    void data(const QString &line);
    // Progress for a person watching; standard error, unless quiet.
    void progress(const QString &line);
    // Always shown, on standard error, prefixed "pxu-cli: ".
    void error(const QString &line);

    // line with every control character (C0 but the tab, DEL, C1) as \xHH:
    // a PXU's name or firmware text may hold any byte, and a terminal must
    // not take one for a command. Every text line goes through it; JSON
    // escapes its own.
    static QString printable(const QString &line);

private:
    bool jsonMode;
    bool quietMode;
    QTextStream out;
    QTextStream err;
};
