/*
 * Paints an item through the base class in a small rectangle centred in the cell, and flips the
 * check state in the model on a mouse release. One enabled flag governs both the look and the
 * clicks.
 */
#include "CheckBoxDelegate.h"

#include <QApplication>
#include <QEvent>
#include <QStyle>

CheckBoxDelegate::CheckBoxDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void CheckBoxDelegate::setEnabled(bool enabled)
{
    this->enabled = enabled;
}

void CheckBoxDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem centred(option);
    const QRect cell = option.rect.adjusted(1, 0, -1, 0);
    const QSize box(option.decorationSize.width() + 5, option.decorationSize.height());
    centred.rect = QStyle::alignedRect(option.direction, Qt::AlignCenter, box, cell);
    if (enabled)
        centred.state |= QStyle::State_Enabled;
    else
        centred.state &= ~QStyle::State_Enabled;
    QStyledItemDelegate::paint(painter, centred, index);
}

bool CheckBoxDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &,
                                   const QModelIndex &index)
{
    if (!enabled || !model)
        return false;
    const Qt::ItemFlags flags = model->flags(index);
    if (!(flags & Qt::ItemIsUserCheckable) || !(flags & Qt::ItemIsEnabled))
        return false;
    const QVariant state = index.data(Qt::CheckStateRole);
    if (!state.isValid())
        return false;
    // The base class is not called, so its own toggling with the space bar does not apply; other
    // events are reported as unhandled.
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    // A partially checked item counts as not checked and becomes checked.
    const Qt::CheckState next = static_cast<Qt::CheckState>(state.toInt()) == Qt::Checked ? Qt::Unchecked : Qt::Checked;
    return model->setData(index, next, Qt::CheckStateRole);
}
