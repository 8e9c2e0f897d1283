#pragma once

#include "LatestSamples.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class Plot;
class QWidget;

// Plots the selected PXU's port voltages (VPri, VSec on the left axis, volts)
// and port currents (IPri, ISec on the right axis, mA) in a Plot that it puts
// into `container`. Owns nothing visible itself: the Plot is a child of the
// container. It keeps the latest sample of every PXU: a change of device
// empties the chart and shows that PXU's latest sample at once (its age in
// the chart's note when a poll cycle passed without a newer one). The curves
// break where there is no reading: at a sample the PXU did not answer (the
// note then says since when), after poll cycles without a sample of it, and
// across a stop of the bus (breakCurves()).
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
    // The bus stopped (polling stopped, the port lost): the next sample
    // starts the curves anew instead of joining the last one.
    void breakCurves() { breakPending = true; }

    Plot *plot() const { return chart; }

public slots:
    // One poll sample of a PXU in the engine's data rows; answered: as the
    // engine's generalInformationUpdated tells it.
    void processData(QString hexId, QList<QStringList> dataList, bool answered);

private slots:
    void init();
    void initVariables();
    void initPlot();
    void initPlotCurves();

private:
    // The four port values of an answered sample, at its time.
    void plotSample(const PxuDataRows &rows);
    void noteSilence(const LatestSamples::Latest &latest);

    LatestSamples samples;
    bool breakPending = false;
    double lastPlottedMs = 0.0;
    QWidget *container = nullptr;
    Plot *chart = nullptr;
    QString selectedDevice;
    bool zoomEnabled = false;
    int vPriCurve = -1;
    int iPriCurve = -1;
    int vSecCurve = -1;
    int iSecCurve = -1;
};
