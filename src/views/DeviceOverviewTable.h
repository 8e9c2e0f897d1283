#pragma once

#include "LatestSamples.h"
#include "ProxyModelHierachicalHeader.h"
#include "PxuDataRows.h"
#include "TableColorRules.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStandardItemModel>
#include <QStringList>

class OverviewColumnWidths;
class QTableView;
class QStandardItem;
class QTimer;

// Controller of the overview table: one row per PXU (check box, ID, Name,
// Mode, Loop, Vpri, Ipri, Vsec, Isec, Earth, Amplifier) under a two-level
// header, cells coloured by the [TableSettings] rules of settings.ini.
// Exactly one row is checked: the selected PXU, announced once per change
// with selectedPXUChanged. The first PXU reported is selected; afterwards
// only checking another row moves the selection (the checked box cannot be
// unchecked); from the keyboard, Space or Enter on a row checks it. The
// sort order is kept in the per-user store; the column widths follow the
// view (OverviewColumnWidths). A PXU that stopped answering keeps its name
// and the last values it sent, in the grey italic of old values, its Mode
// cell saying "Disconnected since" the time it was last heard; cells it
// never sent stay empty. Drives the view but does not own it. GUI thread
// only: connect processData to the engine with a queued (default)
// connection.
class DeviceOverviewTable : public QObject
{
    Q_OBJECT

public:
    // Model columns; column c > 0 shows data row c - 1.
    enum Column {
        CheckColumn = 0,
        IdColumn = PxuDataRows::DeviceIdRow + 1,
        ModeColumn = PxuDataRows::ModeRow + 1,
        VpriColumn = PxuDataRows::PrimaryVoltageRow + 1,
        VsecColumn = PxuDataRows::SecondaryVoltageRow + 1,
        ColumnCount = PxuDataRows::TimestampRow + 1
    };

    DeviceOverviewTable(QTableView *tableView, QObject *parent = nullptr);
    ~DeviceOverviewTable() override;

    bool event(QEvent *event) override;
    // Language changes reach widgets only; the view's is taken as ours.
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void selectedPXUChanged(QString hexid);

public slots:
    // answered: as the engine's generalInformationUpdated tells it.
    void processData(QString hexId, QList<QStringList> dataList, bool answered);
    // The rows of hexId's next sample that are not yet confirmed
    // (UnconfirmedRows): their cells show italic with a tooltip until a
    // confirmed sample replaces them. Connect to the engine's
    // unconfirmedRowsUpdated, which comes right before that sample.
    void processUnconfirmedRows(QString hexId, int rowMask);
    // The PXU to select once its row is in (the lowest address of a new
    // scan), unless the user has checked a row since the table was last
    // empty or another PXU is already selected: a PXU on screen is not
    // taken away because a lower address answered later.
    void preferSelection(const QString &hexId);
    // Only the rows of these PXUs stay (a PXU left the engine's list); when
    // the selected one goes, the first row left is selected.
    void keepOnly(const QStringList &hexIds);

private slots:
    void setupTable();
    void readIniFile();
    void retranslate();
    void dataChanged(const QModelIndex &index);
    QList<QStandardItem *> createRowFromData(QList<QStringList> rowData);
    // The row of a PXU that did not answer: what it last sent, marked old.
    QList<QStandardItem *> createSilentRow(const QString &hexId, const LatestSamples::Latest &latest);
    void saveTableState();
    void loadTableState();

private:
    int rowOf(const QString &hexId);
    // The widths for the current titles and language (OverviewColumnWidths).
    void fitColumns();
    void fitCells(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void scheduleResort(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void resort();
    void setCheckState(int row, Qt::CheckState state);
    // Space or Enter on a row: as a click on its check box.
    void checkCurrentRow();

    QPointer<QTableView> tableView;
    OverviewColumnWidths *columnWidths = nullptr; // owned by the view
    ProxyModelHierachicalHeader proxyModel;
    QStandardItemModel model;
    QStandardItemModel headerModel;
    bool rowFound = false;
    int selectedRow = 0;
    QString selectedId;
    QString announcedId;
    TableColorRules colorRules;
    // hexId -> row of `model`; rows only move when someone removes rows
    // (the window empties the table on a rescan), which marks it stale.
    QHash<QString, int> rowIndex;
    bool rowIndexStale = false;
    // Re-sorting the view after every changed cell of the sort column costs
    // a full relayout each time; changes are gathered and sorted once.
    QTimer *resortTimer = nullptr;
    QHash<QString, int> unconfirmedRows; // hexId -> mask for its next sample
    int incomingUnconfirmed = 0;         // mask of the sample being built
    LatestSamples samples;               // what each PXU last sent, and its silence
    QString preferredId;                 // see preferSelection
    bool userChose = false;              // a check since the table was empty
    bool checkingForUser = true;         // false while the table checks a row itself
    void selectPreferred();
};
