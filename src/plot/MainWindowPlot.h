#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class Plot;
class QWidget;

// Plots the selected PXU's port voltages (VPri, VSec on the left axis, volts)
// and port currents (IPri, ISec on the right axis, mA) in a Plot that it puts
// into `container`. Owns nothing visible itself: the Plot is a child of the
// container. Samples of other PXUs are ignored; a change of device empties
// the chart.
//
// GUI thread only; processData() is meant for a queued connection from the
// serial engine's generalInformationUpdated().
class MainWindowPlot : public QObject
{
    Q_OBJECT

public:
    MainWindowPlot(QWidget *container, QObject *parent = nullptr);

    // Plots the samples of `hexId` from now on (case-sensitive); another id clears the chart.
    void setDevice(QString hexId);
    // On: the user may pan and zoom. Off: the fixed scales and the window at the newest sample return.
    void setZoomEnabled(bool enabled);
    // Empties the chart and locks the view, for a new monitoring run.
    void reset();

    Plot *plot() const { return chart; }

public slots:
    // One poll sample of a PXU in the engine's data rows.
    void processData(QString hexId, QList<QStringList> dataList);

private slots:
    void init();
    void initVariables();
    void initPlot();
    void initPlotCurves();

private:
    QWidget *container = nullptr;
    Plot *chart = nullptr;
    QString selectedDevice;
    bool zoomEnabled = false;
    int vPriCurve = -1;
    int iPriCurve = -1;
    int vSecCurve = -1;
    int iSecCurve = -1;
};
