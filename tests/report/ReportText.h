#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextDocument>

// Reading a written site report back as plain text: a PDF through
// pdftotext -layout, an HTML file through QTextDocument. Header only.
namespace ReportText {

// Empty when pdftotext fails (the reason goes to *error).
inline QString fromPdf(const QString &path, QString *error)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        *error = QStringLiteral("pdftotext %1: %2 %3")
                     .arg(path, process.errorString(), QString::fromLocal8Bit(process.readAllStandardError()));
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QString fromHtml(const QByteArray &html)
{
    QTextDocument document;
    document.setHtml(QString::fromUtf8(html));
    return document.toPlainText();
}

// Runs of white space (table gaps, line ends) read as one space.
inline QString collapsed(const QString &text)
{
    return text.simplified();
}

// The text of one PXU's block: from its heading "PXU 1A: name" to the next
// heading or the notes, searched after the summary and the tracking runs
// (startTitle), where a name like "PXU 05" cannot pass for a heading.
// Collapsed.
inline QString block(const QString &text, const QString &hexId, const QString &notesTitle,
                     const QString &startTitle = QStringLiteral("OBX tracking runs since the program started"))
{
    const QString flat = collapsed(text);
    const int from = qMax(0, flat.indexOf(startTitle));
    // "PXU 1A : name" in French.
    const int start = flat.indexOf(QRegularExpression(QStringLiteral("PXU %1 ?: ").arg(hexId)), from);
    if (start < 0)
        return QString();
    int end = flat.indexOf(QRegularExpression(QStringLiteral("PXU [0-9A-F]{2} ?: ")), start + 8);
    if (end < 0)
        end = flat.indexOf(notesTitle, start);
    return flat.mid(start, end < 0 ? -1 : end - start);
}

} // namespace ReportText
