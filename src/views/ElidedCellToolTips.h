#pragma once

#include <QObject>

class QAbstractItemView;

// A cell too narrow for its text shows it shortened with "…" (the view's
// elide mode, word wrap off) and, on hovering, the whole text as its
// tooltip, above the cell's own tooltip if it has one. A cell that fits
// keeps its own tooltip only. Watches the view's viewport; the view owns it.
// GUI thread only.
class ElidedCellToolTips : public QObject
{
    Q_OBJECT

public:
    static void install(QAbstractItemView *view);
    // The tooltip the cell at `pos` (viewport coordinates) shows; empty for none.
    static QString toolTipAt(const QAbstractItemView *view, const QPoint &pos);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ElidedCellToolTips(QAbstractItemView *view);

    QAbstractItemView *view;
};
