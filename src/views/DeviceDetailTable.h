#pragma once

#include "LatestSamples.h"
#include "PxuDataRows.h"
#include "TableColorRules.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStandardItemModel>
#include <QStringList>

class QTableView;
class QStandardItem;

// Controller of the detail table: the latest values of the selected PXU,
// one row per data field (caption, value), shaded in alternating bands
// where a port's voltage and current rows share one band, and value cells
// coloured by the [TableSettings] rules of settings.ini. It keeps the latest
// sample of every PXU, so a new selection shows that PXU's values at once,
// marked with their age when a poll cycle passed without a newer one. A PXU
// that stopped answering shows the last values it sent in the grey italic
// of old values, its Mode "Disconnected since" the time it was last heard.
// Drives the view but does not own it. GUI thread only: connect processData
// to the engine with a queued (default) connection.
class DeviceDetailTable : public QObject
{
    Q_OBJECT

public:
    // Row r shows data row r; the timestamp is not shown.
    static constexpr int FieldCount = PxuDataRows::TimestampRow;

    DeviceDetailTable(QTableView *view, QObject *parent = nullptr);
    ~DeviceDetailTable() override;

    // Shows hexId's latest sample at once (empty when none came yet).
    void setSelectedDevice(QString hexId);

    // Empties the value column: nothing shown belongs to any PXU.
    void clear();

    // Values that no longer come from the bus (polling stopped, port lost)
    // show grey and italic, with toolTip (when they were last known), until
    // they are live again.
    void setDataOld(bool old, const QString &toolTip = QString());

    bool event(QEvent *event) override;
    // Language changes reach widgets only; the view's is taken as ours.
    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    // answered: as the engine's generalInformationUpdated tells it.
    void processData(QString hexId, QList<QStringList> dataList, bool answered);
    // The rows of hexId's next sample that are not yet confirmed
    // (UnconfirmedRows): shown italic with a tooltip until a confirmed
    // sample replaces them. Connect to the engine's unconfirmedRowsUpdated,
    // which comes right before that sample.
    void processUnconfirmedRows(QString hexId, int rowMask);

private slots:
    void setupTable();
    void readIniFile();
    void retranslate();
    QList<QStandardItem *> createColumnFromData(QList<QStringList> dataList);
    void updateAlternatingColors(int column);
    void updateErrorColors(QList<QStringList> dataList);
    void setDoubleRowSpan(int rowNumber);

private:
    QString selectedDevice;
    QStandardItemModel model;
    QPointer<QTableView> view;
    bool awaitingFirstSample = true;
    QMap<int, int> pairedRows;
    QColor baseColor;
    QColor alternateColor;
    bool shadingToggle = true;
    TableColorRules colorRules;
    QList<QStringList> lastSample;   // the rows shown
    LatestSamples samples;           // of every PXU
    LatestSamples::Latest shown;     // what is known of the PXU shown
    bool shownAged = false;          // shown on selection, older than one cycle
    QHash<QString, int> sampleMasks; // hexId -> unconfirmed rows of its latest sample
    bool dataOld = false;
    QString oldToolTip;
    QHash<QString, int> pendingMasks; // hexId -> mask for its next sample
    int unconfirmed = 0;              // of the sample shown

    void show(const LatestSamples::Latest &latest, bool onSelection);
    void applyMarks();
};
