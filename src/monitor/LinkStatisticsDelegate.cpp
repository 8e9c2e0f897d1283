/*
 * Tints the trouble counts of the statistics table that are above zero, going by the model's raw
 * value rather than its text.
 */
#include "LinkStatisticsDelegate.h"

#include "LinkStatisticsModel.h"

LinkStatisticsDelegate::LinkStatisticsDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void LinkStatisticsDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    // Has to come first: the base call fills the option from the model and would overwrite the
    // tint.
    QStyledItemDelegate::initStyleOption(option, index);
    using M = LinkStatisticsModel;
    switch (index.column()) {
    case M::TimeOutsColumn:
    case M::BadChecksColumn:
    case M::RefusalsColumn:
    case M::ImplausibleColumn:
    case M::WrongAddressColumn:
    case M::WrongKindColumn:
        if (index.data(M::ValueRole).toULongLong() > 0) {
            option->backgroundBrush = QColor(255, 200, 200);
            // Keeps the figure readable on the pale tint under a dark palette.
            option->palette.setColor(QPalette::Text, Qt::black);
        }
        break;
    default:
        break;
    }
}
