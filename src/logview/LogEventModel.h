#pragma once

#include "LogIndex.h"

#include <QAbstractTableModel>

#include <memory>

// The events of an index as a table: time, PXU and what happened. Holds
// the index and the numbers of the events shown, not copies of them, so a
// month of changes lists at once. Shown are the events of the PXUs let
// through (events of the whole log always) of the groups let through that
// hold the search text; sort() orders by any column (time by default),
// ties kept in time order. With 100 000 events a change of filter takes a
// few ms; a search describes each event once.
// GUI thread.
class LogEventModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { TimeColumn, PxuColumn, EventColumn, ColumnCount };

    explicit LogEventModel(QObject *parent = nullptr);

    void setIndex(std::shared_ptr<const LogIndex> index);
    qint64 eventMs(int row) const;
    // The number of the event in the index's list; -1 for no row.
    int eventNumber(int row) const;
    // The row of an event, -1 when it is not shown.
    int rowOf(int eventNumber) const;

    // Only these PXUs' events (and the whole log's), or every PXU's.
    void setPxuFilter(const QVector<int> &pxus);
    void showAllPxus();
    void setGroupShown(LogIndex::EventGroup group, bool shown);
    bool isGroupShown(LogIndex::EventGroup group) const;
    void setSearchText(const QString &text);
    // The events of each group that the PXU filter lets through.
    int groupCount(LogIndex::EventGroup group) const;
    // The shown event of pxu after (forward) or before the event at ms,
    // in time order; -1 when there is none.
    int stepFrom(int pxu, qint64 ms, int eventNumber, bool forward) const;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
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

signals:
    void filtered();

private:
    bool passes(int eventNumber) const;
    void refilter();
    void applySort();

    std::shared_ptr<const LogIndex> index;
    QVector<int> shown;
    QVector<int> rowOfEvent; // -1 where not shown
    QVector<bool> pxuPasses; // by PXU, unless allPxus
    bool allPxus = true;
    QVector<int> counts;
    quint32 groupsShown = ~0u;
    QString search;
    int sortColumn = TimeColumn;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
};
