#include "ViewMarks.h"

#include "PxuDataRows.h"
#include "PxuTexts.h"
#include "UnconfirmedRows.h"

#include <QCoreApplication>
#include <QStandardItem>

#include <cmath>

namespace {

double channel(double c)
{
    c /= 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &color)
{
    return 0.2126 * channel(color.red()) + 0.7152 * channel(color.green()) + 0.0722 * channel(color.blue());
}

} // namespace

namespace ViewMarks {

QString cellText(const QStringList &row, bool disconnected)
{
    const QString text = row.value(PxuDataRows::TextColumn);
    // Condition texts are translated in the device texts' own context.
    if (disconnected || row.size() <= PxuDataRows::ValueColumn || text != PxuTexts::tr("Unknown"))
        return text;
    return QStringLiteral("%1 (%2)").arg(text, row.value(PxuDataRows::ValueColumn));
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QString unconfirmedToolTip(int rowMask)
{
    if (UnconfirmedRows::contains(rowMask, PxuDataRows::DeviceIdRow))
        return QCoreApplication::translate("ViewMarks",
                                           "Not yet confirmed: this PXU was seen here before; the scan under way "
                                           "will confirm it");
    return QCoreApplication::translate("ViewMarks",
                                       "Not yet confirmed: the line shows damage; the next reply will confirm it");
}

void markUnconfirmed(QStandardItem *item, QFont font, int rowMask)
{
    font.setItalic(true);
    item->setFont(font);
    item->setToolTip(unconfirmedToolTip(rowMask));
}

QColor mutedText()
{
    return QColor(0x55, 0x55, 0x55);
}

QBrush readableOn(const QBrush &background, const QColor &preferred)
{
    // Cells without a colour of their own are the view's base, taken as white.
    const QColor back = background.style() == Qt::NoBrush ? QColor(Qt::white) : background.color();
    if (contrast(preferred, back) >= 4.5)
        return QBrush(preferred);
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return QBrush(contrast(black, back) >= contrast(white, back) ? black : white);
}

} // namespace ViewMarks
