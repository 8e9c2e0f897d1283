#pragma once

#include <QStyledItemDelegate>

// Draws the statistics table: a count of trouble (time-outs, bad checks,
// refusals, implausible or misdirected replies) that is not zero is tinted,
// so the PXU with a bad link stands out among 254. GUI thread.
class LinkStatisticsDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit LinkStatisticsDelegate(QObject *parent = nullptr);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
