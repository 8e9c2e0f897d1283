#include "ExchangeLogDelegate.h"

#include "ExchangeLogModel.h"

#include <QFontDatabase>

ExchangeLogDelegate::ExchangeLogDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
    , fixedFont(QFontDatabase::systemFont(QFontDatabase::FixedFont))
{
}

namespace {

// Red for what failed, orange for a refusal, yellow for what arrived but
// cannot be trusted; no tint for the rest.
QColor tintOf(const QModelIndex &index)
{
    // An empty address is no fault: its probe's time-out stays untinted.
    if (index.data(ExchangeLogModel::EmptyAddressProbeRole).toBool())
        return QColor();
    if (index.data(ExchangeLogModel::UnconfirmedRole).toBool())
        return QColor(255, 245, 170);
    using O = ExchangeRecord::Outcome;
    switch (O(index.data(ExchangeLogModel::OutcomeRole).toInt())) {
    case O::TimeOut:
    case O::BadCheck:
        return QColor(255, 200, 200);
    case O::Refused:
        return QColor(255, 222, 173);
    case O::WrongAddress:
    case O::WrongKind:
    case O::Implausible:
        return QColor(255, 245, 170);
    default:
        return QColor();
    }
}

} // namespace

void ExchangeLogDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.column() == ExchangeLogModel::HexColumn || index.column() == ExchangeLogModel::TextColumn)
        option->font = fixedFont;
    const QColor tint = tintOf(index);
    if (tint.isValid()) {
        option->backgroundBrush = tint;
        option->palette.setColor(QPalette::Text, Qt::black);
    }
}
