#pragma once

#include "LinkStatistics.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

// The link statistics as a table: a first row for the whole bus (with the
// poll-cycle time and the bus load), then a row per PXU. Shows a snapshot
// taken by refresh(), so a view is not redrawn for every record.
// QtCore only; GUI thread.
class LinkStatisticsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column {
        PxuColumn,
        RequestsColumn,
        AnswersColumn,
        TimeOutsColumn,
        BadChecksColumn,
        RefusalsColumn,
        RetriesColumn,
        ImplausibleColumn,
        WrongAddressColumn,
        WrongKindColumn,
        LatencyMinColumn,
        LatencyMeanColumn,
        LatencyP95Column,
        LatencyMaxColumn,
        PollCycleColumn,
        BusLoadColumn,
        ColumnCount
    };
    // Raw number of a cell (qint64 or double), for sorting: -1 for a latency
    // not measured, invalid for the bus figures on a PXU row. The PXU column
    // gives the address, and an empty text for the bus.
    static constexpr int ValueRole = Qt::UserRole + 1;

    explicit LinkStatisticsModel(QObject *parent = nullptr);

    void refresh(const LinkStatistics &statistics);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QVariant value(int row, int column) const;

    QStringList addresses;             // row 1 on
    QVector<PxuLinkCounters> counters; // row 0 is the bus total
    BusLinkFigures busFigures;
};
