#pragma once

#include "SiteReportData.h"

#include <QCoreApplication>
#include <QPageSize>
#include <QString>

// Writes a site report to a file: a PDF laid out by QTextDocument and drawn
// with QPdfWriter (a header on every page, "Page n of N" at its foot), or
// the same text as one self-contained HTML file (styles inline, no links
// to anything). Only the path given is written.
//
// Needs a QGuiApplication (fonts); GUI thread or pxu-cli's main thread.
class SiteReportWriter
{
    Q_DECLARE_TR_FUNCTIONS(SiteReportWriter)

public:
    enum class Format { Pdf, Html };

    // ".html" or ".htm" (any case): Html; anything else: Pdf.
    static Format formatOf(const QString &path);
    // The path with the format's extension added when it has neither.
    static QString withExtension(const QString &path, Format format);

    // False and the reason in *error when the file cannot be written.
    static bool write(const SiteReportData &data, const QString &path, Format format, QPageSize::PageSizeId pageSize,
                      QString *error);

    // The HTML text alone (colour rules from the tuning file).
    static QString html(const SiteReportData &data);

private:
    static bool writePdf(const SiteReportData &data, const QString &html, const QString &path,
                         QPageSize::PageSizeId pageSize, QString *error);
    static bool writeHtml(const QString &html, const QString &path, QString *error);
};
