#include "ExchangeLogDelegate.h"

#include "ExchangeLogModel.h"

#include <QFontDatabase>

ExchangeLogDelegate::ExchangeLogDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
    , fixedFont(QFontDatabase::systemFont(QFontDatabase::FixedFont))
{
}

void ExchangeLogDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.column() == ExchangeLogModel::HexColumn || index.column() == ExchangeLogModel::TextColumn)
        option->font = fixedFont;
    using O = ExchangeRecord::Outcome;
    QColor tint;
    switch (O(index.data(ExchangeLogModel::OutcomeRole).toInt())) {
    case O::TimeOut:
    case O::BadCheck: tint = QColor(255, 200, 200); break;
    case O::Refused: tint = QColor(255, 222, 173); break;
    case O::WrongAddress:
    case O::WrongKind:
    case O::Implausible: tint = QColor(255, 245, 170); break;
    default: break;
    }
    if (tint.isValid()) {
        option->backgroundBrush = tint;
        option->palette.setColor(QPalette::Text, Qt::black);
    }
}
