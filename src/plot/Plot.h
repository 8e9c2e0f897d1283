#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QVector>
#include <QWidget>

#include <qwt_plot.h>

#include <memory>

class MyQwtPlotMagnifier;
class QwtPlotCurve;
class QwtPlotItem;
class QwtPlotPanner;

namespace Ui {
class Plot;
}

// A time-series chart of up to ten curves (numbers 0..9) against a wall-clock
// time axis. All curves share one time buffer: every addData() appends one
// time stamp and keeps the other curves in step by repeating their last value.
// addGap() appends a stamp without a value for every curve: each curve breaks
// there (GapCurve) and goes on with its next value.
// The x axis is a sliding window that ends at the newest stamp; the first part
// of the data can be hidden ("skip"); pan and wheel zoom work while setZoom(true)
// is in force; a checkable legend hides and shows curves.
//
// Times given to addData() are milliseconds since the epoch (UTC). They are
// stored shifted by the local UTC offset and drawn as UTC, so the axis reads
// local wall-clock "hh:mm:ss".
//
// The curves read the buffers in place, so memory stays flat once the time
// buffer reaches its cap of maxNumberOfSamples + 1 stamps.
//
// GUI thread only.
class Plot : public QWidget
{
    Q_OBJECT

public:
    explicit Plot(QWidget *parent = nullptr);
    ~Plot() override;

    // Read-only views for owners that inspect what is drawn.
    QwtPlot *qwtPlot() const { return plot; }
    const QwtPlotCurve *curve(int curveNumber) const { return curves.value(curveNumber, nullptr); }
    int sampleCount() const { return timeBuffer->size(); }
    int skipData() const { return skip; }

public slots:
    // Returns the number of the curve named `name` (an existing one if the
    // name is already in use), or -1 when ten curves exist. `color` is a
    // named colour ("red", "#ff0000"); `yaxis` is QwtPlot::yLeft or yRight.
    int addCurve(QString name, QString color, int yaxis);
    // False for a number not in use. The shared time buffer is kept.
    bool removeCurve(int curveNumber);
    // False (and nothing changes) for a time not above 1.0 or an unknown curve.
    bool addData(int curveNumber, double data, double timeMsSinceEpoch);
    // No reading at this time: every curve that has begun breaks here, so
    // its line does not bridge the silence. False for a time not above 1.0.
    bool addGap(double timeMsSinceEpoch);
    // One line under the chart (empty: none), for what the curves alone do
    // not say (how old the latest sample is, since when nothing came).
    void setNote(const QString &text);
    QString note() const;
    // Pan with the mouse and zoom with the wheel.
    void setZoom(bool enabled);
    // Hides the points up to skipMsFromStart (truncated to whole ms) after the first stamp.
    void setSkipData(double skipMsFromStart);
    // Back to the remembered y scales and the time window ending at the newest stamp.
    void restoreAxisScale();
    // Drops every sample; curves, names, numbers, scales and legend stay.
    void clear();
    // xBottom is ignored: the time axis is always shown.
    void setAxisTitleVisible(QwtPlot::Axis axis, bool visible);
    void setLegendVisible(bool visible);
    void setAxisTitle(QwtPlot::Axis axis, QString title);
    // xBottom is ignored by both forms: the time axis follows the data.
    void setAxisScale(QwtPlot::Axis axis, bool autoScale);
    void setAxisScale(QwtPlot::Axis axis, double min, double max, double stepSize);
    // Take effect from the next addData() or restoreAxisScale().
    void setMaxNumberOfSamples(int samples);
    void setMaxWindowTime(int timeMs);
    void setWindowIntervalTime(int timeMs);

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void init();
    void initVariables();
    void initAxisScale(QwtPlot *plot);
    void initScaleDraw(QwtPlot *plot);
    void initScaleEngine(QwtPlot *plot);
    void initGrid(QwtPlot *plot);
    void initLabels(QwtPlot *plot);
    void initLegend(QwtPlot *plot);
    void initZoom(QwtPlot *plot);
    void plotLegendClick(QVariant item, bool on);
    void showPlotCurve(QwtPlotItem *item, bool on);
    void redrawCurves();
    int calculateSkipPoints(double skipMsFromStart);
    int generateUniqueCurveNumber();

private:
    // Makes room for one more stamp within maxNumberOfSamples.
    void trimToCap();
    void setTimeWindow();
    void setTimeWindowEndingAt(double newestLocalMs);
    void showEmptyTimeWindow();

    std::unique_ptr<Ui::Plot> ui;
    QwtPlot *plot = nullptr;
    QMap<int, QwtPlotCurve *> curves;
    QMap<int, QString> curveNames;
    QMap<int, QVector<double> *> curveValues;
    // Index in the time buffer of each curve's first value: a curve that
    // starts late is drawn against the stamps it was given, not the oldest ones.
    QMap<int, int> curveStarts;
    QVector<double> *timeBuffer = nullptr;
    QList<int> freeCurveNumbers;
    QwtPlotPanner *panner = nullptr;
    MyQwtPlotMagnifier *magnifier = nullptr;
    int skip = 0;
    bool yLeftAutoScale = true;
    double yLeftMin = 0.0;
    double yLeftMax = 100.0;
    double yLeftStep = 20.0;
    bool yRightAutoScale = true;
    double yRightMin = 0.0;
    double yRightMax = 100.0;
    double yRightStep = 20.0;
    int maxNumberOfSamples = 30000;
    int maxWindowTime = 600000;
    int windowIntervalTime = 60000;
    int xMaxMinor = 6;
    double xLabelRotation = -50.0;
    bool legendVisible = false;
};
