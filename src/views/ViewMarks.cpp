/*
 * Builds the texts, tooltips, fonts and colours with which table cells show that a value is
 * unconfirmed, old or unknown. The item markers take their font by value, set it to italic and
 * write the look straight into the item they are given. Times pass through one helper, so tooltips
 * and cell texts show the same local clock format. The colour part rests on relative luminance:
 * two colours give a contrast ratio, and that ratio decides whether a preferred text colour is
 * kept.
 */
#include "ViewMarks.h"

#include "PxuDataRows.h"
#include "PxuTexts.h"
#include "UnconfirmedRows.h"

#include <QCoreApplication>
#include <QStandardItem>

#include <cmath>

namespace {

// Undoes the sRGB gamma of one channel given as 0 to 255: a straight line near black, a power
// curve above it. 0 gives 0 and 255 gives 1.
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
    // value() gives an empty string when the row is too short, so a missing row shows as an empty
    // cell.
    const QString text = row.value(PxuDataRows::TextColumn);
    // Condition texts are translated in the device texts' own context.
    if (disconnected || row.size() <= PxuDataRows::ValueColumn || text != PxuTexts::tr("Unknown"))
        return text;
    // A code 17 without a text of its own shows as "Unknown (17)".
    return QStringLiteral("%1 (%2)").arg(text, row.value(PxuDataRows::ValueColumn));
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // Dividing the lighter by the darker makes the order of the arguments irrelevant. The 0.05
    // keeps the division defined for black: white on black gives 1.05 / 0.05 = 21.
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
    return QColor(0x50, 0x50, 0x50);
}

QColor oldBackground()
{
    // With mutedText() on top this grey gives a contrast of about 5.2, above the 4.5 that
    // readableOn() asks for. Changing either grey means checking the pair again.
    return QColor(0xd0, 0xd0, 0xd0);
}

void markOld(QStandardItem *item, QFont font, const QString &toolTip)
{
    font.setItalic(true);
    item->setFont(font);
    item->setBackground(QBrush(oldBackground()));
    item->setForeground(QBrush(mutedText()));
    item->setToolTip(toolTip);
}

QString oldViewStyleSheet()
{
    return QStringLiteral("QAbstractItemView { background: %1; color: %2; font-style: italic; }")
        .arg(oldBackground().name(), mutedText().name());
}

namespace {
QString clockText(const QDateTime &time)
{
    // Converted to local time first, so a time held in UTC reads like the clock on the wall.
    return time.toLocalTime().toString(QStringLiteral("hh:mm:ss"));
}
} // namespace

QString silentModeText(const QDateTime &since)
{
    return QCoreApplication::translate("ViewMarks", "Disconnected since %1").arg(clockText(since));
}

QString silentToolTip(const QDateTime &since, bool valuesShown)
{
    if (valuesShown)
        return QCoreApplication::translate("ViewMarks",
                                           "No reply since %1: the values shown are the last ones this PXU sent")
            .arg(clockText(since));
    return QCoreApplication::translate("ViewMarks", "No reply since %1: no values of this PXU were received")
        .arg(clockText(since));
}

QString ageText(const QDateTime &sampleTime)
{
    // Clamped at 0, so a sample stamped ahead of the clock, as after the clock was set back, does
    // not show a negative age.
    const qint64 seconds = qMax<qint64>(0, sampleTime.secsTo(QDateTime::currentDateTime()));
    return QCoreApplication::translate("ViewMarks", "%1 s old").arg(seconds);
}

QString agedToolTip(const QDateTime &sampleTime)
{
    return QCoreApplication::translate("ViewMarks",
                                       "Latest sample of this PXU, from %1 (%2); the next poll brings a new one")
        .arg(clockText(sampleTime), ageText(sampleTime));
}

QBrush readableOn(const QBrush &background, const QColor &preferred)
{
    // Cells without a colour of their own are the view's base, taken as white.
    const QColor back = background.style() == Qt::NoBrush ? QColor(Qt::white) : background.color();
    if (contrast(preferred, back) >= 4.5)
        return QBrush(preferred);
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    // The contrasts of black and of white against the same background multiply to 21, so the
    // better of the two is at least the root of 21, about 4.58, and the 4.5 limit is met on any
    // opaque background.
    return QBrush(contrast(black, back) >= contrast(white, back) ? black : white);
}

} // namespace ViewMarks
