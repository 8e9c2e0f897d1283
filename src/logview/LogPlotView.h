#pragma once

#include "LogIndex.h"
#include "LogStateBands.h"

#include <QStringList>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include <memory>

class LogRangeReader;
class LogTimeAxis;
class Plot;
class QwtPlotCurve;
class QwtPlotMarker;

// The log's readings against time in the project's plot widget: the chosen
// readings of the chosen PXUs as curves (volts on the left axis,
// milliamperes on the right), states as bands, a cursor line. The wheel
// zooms around the mouse, dragging pans, a click puts the cursor and a
// Shift+click the second one (for the difference between two times). Each
// redraw asks for only a few points per pixel column: the index's
// summaries when zoomed out, the rows read again from the files when
// zoomed in far enough to see single samples.
//
// GUI thread.
class LogPlotView : public QWidget
{
    Q_OBJECT

public:
    struct Series
    {
        int pxu;
        LogIndex::Value value;
    };

    // Zoomed in below this many rows per pixel column, the rows are read again.
    static constexpr int RowsPerColumnFromFile = 4;
    static constexpr qint64 SmallestRangeMs = 10000;

    explicit LogPlotView(QWidget *parent = nullptr);
    ~LogPlotView() override;

    // The range becomes the whole log when keepRange is false or none was set.
    void setIndex(std::shared_ptr<const LogIndex> index, bool keepRange);
    void setSelection(const QVector<Series> &series, const QVector<LogStateBands::Band> &bands);

    qint64 rangeFrom() const { return from; }
    qint64 rangeTo() const { return to; }
    void setRange(qint64 fromMs, qint64 toMs);
    void showWholeLog();
    // factor < 1 zooms in; around the middle when atMs is NoTime.
    void zoom(double factor, qint64 atMs = LogIndex::NoTime);
    // Moves the range so ms is in its middle and puts the cursor there.
    void centreOn(qint64 ms);
    qint64 cursorTime() const { return cursorMs; }
    void setCursorTime(qint64 ms);
    // NoTime: no second cursor.
    qint64 secondCursorTime() const { return secondMs; }
    void setSecondCursorTime(qint64 ms);

    Plot *plot() const { return chart; }
    // The curves drawn now, in selection order.
    const QVector<QwtPlotCurve *> &curves() const { return curveItems; }
    // How the last redraw got its points: from the files, or the summaries.
    bool lastDrawReadFiles() const { return readFiles; }
    // The plot as drawn, under the title lines.
    bool exportPng(const QString &path, const QStringList &titleLines) const;

signals:
    void rangeChanged(qint64 fromMs, qint64 toMs);
    void cursorMoved(qint64 ms);
    void secondCursorMoved(qint64 ms);
    // After each redraw; pointCount: the points of all curves together.
    void drawn(int pointCount);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void scheduleRedraw();
    void divideTimeAxis();
    void redraw();
    void clearCurves();
    void fitValueAxes();
    qint64 timeAtPixel(int x) const;
    static QColor colourOf(int pxu);

    Plot *chart = nullptr;
    std::shared_ptr<const LogIndex> index;
    std::unique_ptr<LogRangeReader> reader;
    QVector<Series> series;
    LogStateBands *bandItem = nullptr;
    QwtPlotMarker *cursorLine = nullptr;
    QwtPlotMarker *secondLine = nullptr;
    LogTimeAxis *timeAxis = nullptr; // owned by the plot
    QVector<QwtPlotCurve *> curveItems;
    QVector<Series> drawnSeries;                 // what curveItems show
    std::shared_ptr<const LogIndex> curvesIndex; // and from which index
    QTimer redrawTimer;
    qint64 from = 0;
    qint64 to = 0;
    qint64 cursorMs = LogIndex::NoTime;
    qint64 secondMs = LogIndex::NoTime;
    bool haveRange = false;
    bool readFiles = false;
    // Dragging: where the press was and the range then.
    int pressX = -1;
    qint64 pressFrom = 0;
    qint64 pressTo = 0;
    bool dragged = false;
};
