#include "ElidedCellToolTips.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QTableView>
#include <QToolTip>

ElidedCellToolTips::ElidedCellToolTips(QAbstractItemView *view)
    : QObject(view)
    , view(view)
{
}

void ElidedCellToolTips::install(QAbstractItemView *view)
{
    // A wrapped text is cut off without a mark; a single line elides.
    if (auto *table = qobject_cast<QTableView *>(view))
        table->setWordWrap(false);
    view->setTextElideMode(Qt::ElideRight);
    view->viewport()->installEventFilter(new ElidedCellToolTips(view));
}

QString ElidedCellToolTips::toolTipAt(const QAbstractItemView *view, const QPoint &pos)
{
    const QModelIndex index = view->indexAt(pos);
    if (!index.isValid())
        return QString();
    const QString own = index.data(Qt::ToolTipRole).toString();
    const QString text = index.data(Qt::DisplayRole).toString();
    // The width the delegate would need against the width it has.
    const bool elided = !text.isEmpty() && view->sizeHintForIndex(index).width() > view->visualRect(index).width();
    if (!elided)
        return own;
    return own.isEmpty() ? text : text + QLatin1Char('\n') + own;
}

bool ElidedCellToolTips::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ToolTip || watched != view->viewport())
        return QObject::eventFilter(watched, event);
    auto *help = static_cast<QHelpEvent *>(event);
    const QString tip = toolTipAt(view, help->pos());
    // Nothing of a cell's own: the viewport's tooltip (old values) stays.
    if (tip.isEmpty())
        return QObject::eventFilter(watched, event);
    QToolTip::showText(help->globalPos(), tip, view->viewport(), view->visualRect(view->indexAt(help->pos())));
    return true;
}
