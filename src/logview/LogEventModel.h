#pragma once

#include "LogIndex.h"

#include <QAbstractTableModel>

#include <memory>

// The events of an index as a table: time, PXU and what happened. Holds
// the index, not a copy of the events, so a night of changes lists at once.
// GUI thread.
class LogEventModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { TimeColumn, PxuColumn, EventColumn, ColumnCount };

    explicit LogEventModel(QObject *parent = nullptr);

    void setIndex(std::shared_ptr<const LogIndex> index);
    qint64 eventMs(int row) const;
    // The event's text as the table shows it.
    QString describe(const LogIndex::Event &event) const;
    static QString durationText(qint64 ms);
    static QString timeText(qint64 ms);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Texts follow the interface language.
    void retranslate();

private:
    std::shared_ptr<const LogIndex> index;
};
