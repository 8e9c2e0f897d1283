#pragma once

#include <QStyledItemDelegate>

// Draws the exchange log: hex and text columns in a fixed-width font so bytes
// line up, and a tinted background for exchanges that went wrong (red for
// time-outs and bad checks, orange for refusals, yellow for a reply that
// did not fit). GUI thread.
class ExchangeLogDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ExchangeLogDelegate(QObject *parent = nullptr);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    QFont fixedFont;
};
