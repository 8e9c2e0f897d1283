/*
 * Arranges items in rows that wrap at the available width. Both measuring and placing run through
 * arrange, so the height promised by heightForWidth matches what setGeometry then uses for the
 * same width. The size hints are worked out apart from it: the preferred size assumes a single
 * row, the minimum size one item per row. Items that report themselves empty, such as hidden
 * widgets, take no room and no spacing.
 */
#include "FlowLayout.h"

#include <QWidget>

FlowLayout::FlowLayout(QWidget *parent, int horizontalSpacing, int verticalSpacing)
    : QLayout(parent)
    , hSpacing(horizontalSpacing)
    , vSpacing(verticalSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    // The layout owns its items, though not the widgets inside them, which belong to their parent
    // widget.
    qDeleteAll(items);
}

void FlowLayout::addItem(QLayoutItem *item)
{
    items.append(item);
}

int FlowLayout::count() const
{
    return items.size();
}

QLayoutItem *FlowLayout::itemAt(int index) const
{
    // value() gives null for an index out of range, which is how QLayout's callers find the end.
    return items.value(index);
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    // QList::takeAt must not get a bad index, hence the check. The caller owns the item returned.
    return index >= 0 && index < items.size() ? items.takeAt(index) : nullptr;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return Qt::Horizontal;
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    // The height of 0 does no harm, as arrange reads only the position and width of the rectangle.
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const
{
    QSize size;
    int height = 0;
    int shown = 0;
    for (const QLayoutItem *item : items) {
        if (item->isEmpty())
            continue;
        const QSize itemSize = item->minimumSize().expandedTo(item->sizeHint());
        size.setWidth(qMax(size.width(), itemSize.width()));
        height += itemSize.height();
        ++shown;
    }
    // Heights of 20, 20 and 30 with a spacing of 6 give 70 + 2 * 6 = 82. qMax keeps a layout with
    // no visible items from getting a negative spacing.
    size.setHeight(height + qMax(0, shown - 1) * vSpacing);
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const
{
    int width = 0;
    int height = 0;
    int shown = 0;
    for (const QLayoutItem *item : items) {
        if (item->isEmpty())
            continue;
        width += item->sizeHint().width();
        height = qMax(height, item->sizeHint().height());
        ++shown;
    }
    const QMargins m = contentsMargins();
    return QSize(width + qMax(0, shown - 1) * hSpacing + m.left() + m.right(), height + m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect &rect)
{
    // The base class stores the rectangle that geometry() returns.
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect &rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    // Rows first, then placement, so each row can be spread over the width.
    QList<QList<QLayoutItem *>> rows;
    int rowWidth = 0;
    for (QLayoutItem *item : items) {
        if (item->isEmpty())
            continue;
        const int w = item->sizeHint().width();
        // With a width of 200 and a spacing of 12, items of 90, 90 and 60 break after the second:
        // 90 + 12 + 90 = 192 fits, 192 + 12 + 60 = 264 does not. The rowWidth > 0 test lets an
        // item wider than the area start a row without leaving an empty one before it.
        if (rows.isEmpty() || (rowWidth > 0 && rowWidth + hSpacing + w > area.width())) {
            rows.append(QList<QLayoutItem *>());
            rowWidth = 0;
        }
        rowWidth += (rowWidth > 0 ? hSpacing : 0) + w;
        rows.last().append(item);
    }

    int y = area.y();
    for (const QList<QLayoutItem *> &row : rows) {
        int used = 0;
        int rowHeight = 0;
        for (const QLayoutItem *item : row) {
            used += item->sizeHint().width();
            rowHeight = qMax(rowHeight, item->sizeHint().height());
        }
        const int gaps = row.size() - 1;
        // used leaves the spacing out, so spare is all the room for gaps. A row that passed the
        // wrap test has at least hSpacing for each of them.
        const int spare = qMax(0, area.width() - used);
        int x = area.x();
        // The division's remainder goes to the first gaps, one pixel each, so the last item ends
        // exactly at the right edge: a spare of 20 over 3 gaps gives 7, 7 and 6.
        for (int i = 0; i < row.size(); ++i) {
            QLayoutItem *item = row.at(i);
            const int w = qMin(item->sizeHint().width(), area.width());
            // Lower items are centred in the row: one 20 high in a row of 30 moves down by 5.
            if (place)
                item->setGeometry(
                    QRect(x, y + (rowHeight - item->sizeHint().height()) / 2, w, item->sizeHint().height()));
            // One item alone keeps the left edge; several spread to both edges.
            x += w + (gaps > 0 ? (i < gaps ? spare / gaps + (i < spare % gaps ? 1 : 0) : 0) : 0);
        }
        y += rowHeight + vSpacing;
    }
    // Each row added a spacing below itself; the last one has no row to separate.
    if (!rows.isEmpty())
        y -= vSpacing;
    return y - area.y() + contentsMargins().top() + contentsMargins().bottom();
}
