/*
 * Draws a label's text cut to the space it has, while text() keeps the full string. The cut is
 * made anew at each paint, and the tooltip is brought up to date on a new text, a resize and a
 * paint.
 */
#include "ElidedLabel.h"

#include <QPainter>
#include <QStyle>

ElidedLabel::ElidedLabel(QWidget *parent)
    : QLabel(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // paintEvent measures and draws the raw string, so markup would show up as characters.
    setTextFormat(Qt::PlainText);
}

QSize ElidedLabel::minimumSizeHint() const
{
    // Room for a few characters and the dots; the rest is given or not.
    const QSize hint = QLabel::minimumSizeHint();
    // The smaller width wins: a short text keeps its own hint, a long one is held to the width of
    // "Mmm..." plus margins.
    return QSize(qMin(hint.width(), fontMetrics().horizontalAdvance(QStringLiteral("Mmm...")) + 2 * margin()),
                 hint.height());
}

void ElidedLabel::setText(const QString &text)
{
    QLabel::setText(text);
    updateToolTip();
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    updateToolTip();
}

void ElidedLabel::updateToolTip()
{
    const QString tip = isElided() ? text() : QString();
    // Also called from paintEvent, so an unchanged tip is not set again and sends no needless
    // change event.
    if (toolTip() != tip)
        setToolTip(tip);
}

bool ElidedLabel::isElided() const
{
    // This must be the same width as room in paintEvent, or the tooltip and the dots would
    // disagree.
    return fontMetrics().horizontalAdvance(text()) > contentsRect().width() - 2 * margin();
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
    // Catches changes that pass through neither setText nor resizeEvent, such as a new font.
    updateToolTip();
    QPainter painter(this);
    style()->drawItemText(&painter, room, int(alignment()), palette(), isEnabled(), shown, foregroundRole());
}
