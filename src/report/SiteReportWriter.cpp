#include "SiteReportWriter.h"

#include "SiteReportDocument.h"
#include "TableColorRules.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextStream>
#include <QtMath>

namespace {

const qreal MarginMm = 14;
const int Resolution = 300;
const double BodyPointSize = 8;

// The bottom of what comes before block (a paragraph or the last cell of a
// table), in document coordinates.
qreal bottomBefore(QAbstractTextDocumentLayout *layout, const QTextBlock &block)
{
    const QTextBlock previous = block.previous();
    return previous.isValid() ? layout->blockBoundingRect(previous).bottom() : 0;
}

// Each PXU block (from its h3 heading to the next) and the closing notes
// with the signature box (from the first h2 after the last block) start a
// new page when a page end would cut them and they fit on one page. The
// breaks of one pass are worked out on the layout as it stands, shifting
// what follows each break, and set in one edit, so the document is laid
// out once per pass rather than once per break; the next pass corrects
// what the estimate got wrong (a break that left a page empty goes again).
void keepBlocksTogether(QTextDocument *document, qreal pageHeight)
{
    QAbstractTextDocumentLayout *layout = document->documentLayout();
    QList<QTextBlock> starts;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level == 3 || (level == 2 && !starts.isEmpty() && starts.last().blockFormat().headingLevel() == 3))
            starts << block;
    }
    const auto pageOf = [pageHeight](qreal y) { return int(y / pageHeight); };
    for (int pass = 0; pass < 4; ++pass) {
        // The layout runs lazily: lay out the whole document before reading it.
        document->pageCount();
        QList<QPair<QTextBlock, bool>> changes; // block, break before it
        qreal shift = 0;
        for (int i = 0; i < starts.size(); ++i) {
            const QTextBlock &start = starts.at(i);
            const bool hasBreak = start.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
            const qreal laidTop = layout->blockBoundingRect(start).top();
            if (hasBreak) {
                // Useless when what comes before ends on the page above: the page between stays empty.
                if (pageOf(laidTop) - pageOf(bottomBefore(layout, start) - 1) > 1)
                    changes << qMakePair(start, false);
                continue;
            }
            const qreal laidEnd =
                i + 1 < starts.size() ? bottomBefore(layout, starts.at(i + 1)) : layout->documentSize().height();
            const qreal top = laidTop + shift;
            const qreal end = laidEnd + shift;
            const int firstPage = pageOf(top);
            if (firstPage == pageOf(end - 1) || end - top > pageHeight)
                continue;
            // Already at the top of a page: a break would leave one empty.
            if (top - firstPage * pageHeight < pageHeight / 20)
                continue;
            changes << qMakePair(start, true);
            shift += (firstPage + 1) * pageHeight - top;
        }
        if (changes.isEmpty())
            return;
        QTextCursor cursor(document);
        cursor.beginEditBlock();
        for (const auto &change : qAsConst(changes)) {
            cursor.setPosition(change.first.position());
            QTextBlockFormat format = change.first.blockFormat();
            format.setPageBreakPolicy(change.second ? QTextFormat::PageBreak_AlwaysBefore
                                                    : QTextFormat::PageBreak_Auto);
            cursor.setBlockFormat(format);
        }
        cursor.endEditBlock();
    }
}

} // namespace

SiteReportWriter::Format SiteReportWriter::formatOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("html") || suffix == QLatin1String("htm") ? Format::Html : Format::Pdf;
}

QString SiteReportWriter::withExtension(const QString &path, Format format)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (format == Format::Html)
        return suffix == QLatin1String("html") || suffix == QLatin1String("htm") ? path : path + QLatin1String(".html");
    return suffix == QLatin1String("pdf") ? path : path + QLatin1String(".pdf");
}

QString SiteReportWriter::html(const SiteReportData &data)
{
    TableColorRules rules;
    rules.readIniFile();
    return SiteReportDocument(rules).html(data);
}

bool SiteReportWriter::write(const SiteReportData &data, const QString &path, Format format,
                             QPageSize::PageSizeId pageSize, QString *error)
{
    const QString text = html(data);
    return format == Format::Html ? writeHtml(text, path, error) : writePdf(data, text, path, pageSize, error);
}

bool SiteReportWriter::writeHtml(const QString &html, const QString &path, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = tr("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    file.write(html.toUtf8());
    if (!file.commit()) {
        *error = tr("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool SiteReportWriter::writePdf(const SiteReportData &data, const QString &html, const QString &path,
                                QPageSize::PageSizeId pageSize, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = tr("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    {
        QPdfWriter pdf(&file);
        pdf.setResolution(Resolution);
        pdf.setPageLayout(QPageLayout(QPageSize(pageSize), QPageLayout::Portrait,
                                      QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm), QPageLayout::Millimeter));
        pdf.setTitle(SiteReportDocument::tr("Site report") + QLatin1String(" - ") + data.site);
        pdf.setCreator(QCoreApplication::applicationName());

        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(BodyPointSize);
        // No ligatures: "ff" and "fi" stay letters that a search and a text
        // extraction of the PDF find.
        font.setStyleStrategy(QFont::PreferNoShaping);
        const QFontMetricsF metrics(font, &pdf);
        // Header and footer each take two lines beside the text.
        const qreal band = metrics.height() * 2;
        const QRectF page(0, 0, pdf.width(), pdf.height());
        const QRectF body(0, band, page.width(), page.height() - 2 * band);

        QTextDocument document;
        document.documentLayout()->setPaintDevice(&pdf);
        document.setDefaultFont(font);
        document.setDocumentMargin(0);
        document.setHtml(html);
        document.setPageSize(body.size());
        keepBlocksTogether(&document, body.height());
        const int pages = qMax(1, document.pageCount());

        const QString title = SiteReportDocument::tr("Site report")
                              + (data.site.isEmpty() ? QString() : QLatin1String(" - ") + data.site);
        const QString when = QLocale().toString(data.created, QLocale::ShortFormat);
        QPainter painter;
        if (!painter.begin(&pdf)) {
            *error = tr("Cannot write %1: %2").arg(path, tr("the PDF could not be started"));
            return false;
        }
        for (int i = 0; i < pages; ++i) {
            if (i > 0)
                pdf.newPage();
            painter.setFont(font);
            painter.setPen(Qt::darkGray);
            const QRectF header(0, 0, page.width(), metrics.height());
            painter.drawText(header, Qt::AlignLeft | Qt::AlignVCenter,
                             metrics.elidedText(title, Qt::ElideRight, page.width() * 0.65));
            painter.drawText(header, Qt::AlignRight | Qt::AlignVCenter, when);
            painter.drawLine(QPointF(0, metrics.height() * 1.3), QPointF(page.width(), metrics.height() * 1.3));
            const QRectF footer(0, page.height() - metrics.height(), page.width(), metrics.height());
            painter.drawText(footer, Qt::AlignHCenter | Qt::AlignVCenter, tr("Page %1 of %2").arg(i + 1).arg(pages));

            painter.save();
            painter.translate(body.left(), body.top() - i * body.height());
            const QRectF visible(0, i * body.height(), body.width(), body.height());
            painter.setClipRect(visible);
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = visible;
            context.palette.setColor(QPalette::Text, Qt::black);
            document.documentLayout()->draw(&painter, context);
            painter.restore();
        }
        painter.end();
    }
    if (!file.commit()) {
        *error = tr("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}
