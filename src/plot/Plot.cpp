/*
 * Draws several curves over one shared time axis, with a legend, a footer note and optional
 * panning and zooming. addData() and addGap() append one stamp to timeBuffer and one value to each
 * curve that has begun, so value i of a curve belongs to stamp start + i, where start is its entry
 * in curveStarts. trimToCap() keeps that pairing when old stamps are dropped. redrawCurves() gives
 * Qwt raw pointers into these buffers, so it must follow each change to them before the next
 * paint.
 */
#include "Plot.h"
#include "ui_Plot.h"

#include "GapCurve.h"
#include "MyQwtPlotMagnifier.h"

#include <QDateTime>
#include <qwt_scale_div.h>

#include <QEvent>
#include <QFont>
#include <QPen>
#include <QtMath>
#include <cmath>

#include <qwt_date.h>
#include <qwt_date_scale_draw.h>
#include <qwt_date_scale_engine.h>
#include <qwt_legend.h>
#include <qwt_legend_label.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_panner.h>

#include <algorithm>

namespace {
// The number of curves that can exist at once; they are numbered 0 to 9.
const int CURVE_NUMBER_COUNT = 10;
}

Plot::Plot(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::Plot)
    , timeBuffer(new QVector<double>)
{
    ui->setupUi(this);
    init();
}

Plot::~Plot()
{
    // Curves first: they detach from the plot, which Qt deletes afterwards.
    qDeleteAll(curves);
    // The curves point into these buffers without owning them, so the buffers go second.
    qDeleteAll(curveValues);
    delete timeBuffer;
}

void Plot::init()
{
    // Must come first: the labels and the time window read the values set here.
    initVariables();
    // Created without a parent; adding it to the layout makes it a child of this widget.
    plot = new QwtPlot(QwtText(QString()), nullptr);
    ui->gridLayout->addWidget(plot, 0, 0);
    initAxisScale(plot);
    initScaleDraw(plot);
    initScaleEngine(plot);
    initGrid(plot);
    initLabels(plot);
    initZoom(plot);
    showEmptyTimeWindow();
}

void Plot::initVariables()
{
    freeCurveNumbers.clear();
    for (int number = 0; number < CURVE_NUMBER_COUNT; ++number)
        freeCurveNumbers.append(number);
    skip = 0;
    // While an axis scales automatically its stored range is unused; setAxisScale() with a range
    // replaces it and turns this off.
    yLeftAutoScale = true;
    yLeftMin = 0.0;
    yLeftMax = 100.0;
    yLeftStep = 20.0;
    yRightAutoScale = true;
    yRightMin = 0.0;
    yRightMax = 100.0;
    yRightStep = 20.0;
    maxNumberOfSamples = 30000;
    // In milliseconds: a window of ten minutes with a labelled tick each minute, which xMaxMinor
    // divides into 10 s steps.
    maxWindowTime = 600000;
    windowIntervalTime = 60000;
    xMaxMinor = 6;
    xLabelRotation = -50.0;
    legendVisible = false;
}

void Plot::initAxisScale(QwtPlot *plot)
{
    plot->setAxisAutoScale(QwtPlot::yLeft, true);
    plot->setAxisAutoScale(QwtPlot::yRight, true);
}

void Plot::initScaleDraw(QwtPlot *plot)
{
    // Stamps are local wall-clock time stored as if UTC, so draw them as UTC.
    auto *scaleDraw = new QwtDateScaleDraw(Qt::UTC);
    const QString format = QStringLiteral("hh:mm:ss");
    for (QwtDate::IntervalType type : {QwtDate::Millisecond, QwtDate::Second, QwtDate::Minute, QwtDate::Hour,
                                       QwtDate::Day, QwtDate::Week, QwtDate::Year})
        scaleDraw->setDateFormat(type, format);
    plot->setAxisScaleDraw(QwtPlot::xBottom, scaleDraw);
}

void Plot::initScaleEngine(QwtPlot *plot)
{
    // Uses UTC like the scale draw, so that ticks and labels follow the same clock.
    auto *scaleEngine = new QwtDateScaleEngine(Qt::UTC);
    scaleEngine->setAttribute(QwtScaleEngine::Floating, true);
    scaleEngine->setMargins(5.0, 5.0);
    plot->setAxisScaleEngine(QwtPlot::xBottom, scaleEngine);
}

void Plot::initGrid(QwtPlot *plot)
{
    auto *grid = new QwtPlotGrid;
    grid->enableX(true);
    grid->enableXMin(false);
    grid->enableYMin(false);
    grid->setPen(QPen(QColor(QStringLiteral("dimgray"))));
    grid->attach(plot);
}

void Plot::initLabels(QwtPlot *plot)
{
    plot->setCanvasBackground(QBrush(QColor(QStringLiteral("black"))));
    const QFont axisFont(QStringLiteral("Times"), 8, QFont::Bold, false);
    for (int axis : {QwtPlot::xBottom, QwtPlot::yLeft, QwtPlot::yRight})
        plot->setAxisFont(axis, axisFont);
    plot->setAxisLabelRotation(QwtPlot::xBottom, xLabelRotation);
    plot->setAxisLabelAlignment(QwtPlot::xBottom, Qt::AlignLeft | Qt::AlignBottom);
    plot->setAxisMaxMinor(QwtPlot::xBottom, xMaxMinor);
}

void Plot::initLegend(QwtPlot *plot)
{
    auto *legend = new QwtLegend;
    legend->setFrameStyle(QFrame::NoFrame);
    legend->setDefaultItemMode(QwtLegendData::Checkable);
    plot->insertLegend(legend, QwtPlot::TopLegend, -1.0);
    // A new legend starts with every curve shown, including those hidden by a click in an earlier
    // legend.
    for (QwtPlotCurve *curve : qAsConst(curves))
        showPlotCurve(curve, true);
    connect(legend, &QwtLegend::checked, this, &Plot::plotLegendClick);
}

void Plot::initZoom(QwtPlot *plot)
{
    panner = new QwtPlotPanner(plot->canvas());
    magnifier = new MyQwtPlotMagnifier(plot->canvas());
    for (int axis : {QwtPlot::yLeft, QwtPlot::yRight}) {
        panner->setAxisEnabled(axis, true);
        magnifier->setAxisEnabled(axis, true);
    }
    // Off until setZoom(true), so that dragging and the wheel leave the scales alone.
    panner->setEnabled(false);
    magnifier->setEnabled(false);
}

int Plot::generateUniqueCurveNumber()
{
    // The list is kept sorted, so the lowest free number goes out first; -1 means that all are in
    // use.
    if (freeCurveNumbers.isEmpty())
        return -1;
    return freeCurveNumbers.takeFirst();
}

int Plot::addCurve(QString name, QString color, int yaxis)
{
    // Names are unique: a known name returns the existing curve's number, and the colour and axis
    // passed with it are ignored.
    for (auto it = curveNames.cbegin(); it != curveNames.cend(); ++it) {
        if (it.value() == name)
            return it.key();
    }
    const int number = generateUniqueCurveNumber();
    if (number < 0)
        return -1;

    // This curve type breaks its line at the NaN values that addGap() stores.
    auto *curve = new GapCurve(name);
    curve->setRenderHint(QwtPlotItem::RenderAntialiased, true);
    curve->setLegendAttribute(QwtPlotCurve::LegendShowLine, false);
    QColor penColor;
    penColor.setNamedColor(color);
    curve->setPen(penColor, 0.0, Qt::SolidLine);
    curve->setAxes(QwtPlot::xBottom, yaxis);
    curve->attach(plot);

    curves.insert(number, curve);
    curveNames.insert(number, name);
    curveValues.insert(number, new QVector<double>);
    // Only a placeholder: addData() sets the real start when the first value arrives.
    curveStarts.insert(number, 0);
    if (legendVisible)
        showPlotCurve(curve, true);
    return number;
}

bool Plot::removeCurve(int curveNumber)
{
    if (!curves.contains(curveNumber))
        return false;
    QwtPlotCurve *curve = curves.take(curveNumber);
    // Taken off the plot before its value buffer is deleted, since the curve still points into
    // that buffer.
    curve->detach();
    curveNames.remove(curveNumber);
    curveStarts.remove(curveNumber);
    delete curveValues.take(curveNumber);
    delete curve;
    freeCurveNumbers.append(curveNumber);
    // Sorting lets the lowest free number be reused first, so a number kept after removal may
    // later mean another curve.
    std::sort(freeCurveNumbers.begin(), freeCurveNumbers.end());
    return true;
}

bool Plot::addData(int curveNumber, double data, double timeMsSinceEpoch)
{
    // A non-finite value or time would poison the scales and the drawing.
    if (!(timeMsSinceEpoch > 1.0) || !qIsFinite(timeMsSinceEpoch) || !qIsFinite(data))
        return false;
    QVector<double> *values = curveValues.value(curveNumber, nullptr);
    if (!values)
        return false;

    // Must run before the start index is taken below, because trimming shortens the time buffer.
    trimToCap();

    // A curve's first value belongs to the stamp appended below: with 5 stamps already stored, its
    // start is 5.
    if (values->isEmpty())
        curveStarts[curveNumber] = timeBuffer->size();
    values->append(data);
    // The other curves that have begun repeat their last value to keep one value per stamp. After
    // a gap that last value is NaN, so their gap lasts until they get a value of their own.
    for (auto it = curveValues.begin(); it != curveValues.end(); ++it) {
        if (it.key() != curveNumber && !it.value()->isEmpty())
            it.value()->append(it.value()->last());
    }
    // Shifts the stamp to local wall-clock time, which the UTC scale then shows unchanged; at
    // UTC+2 this adds 7,200,000 ms.
    const double utcOffsetMs = QDateTime::currentDateTime().offsetFromUtc() * 1000.0;
    timeBuffer->append(timeMsSinceEpoch + utcOffsetMs);

    // The window ends at the stamp just added, so the newest point is on screen.
    setTimeWindow();
    redrawCurves();
    return true;
}

void Plot::trimToCap()
{
    // One stamp out for every stamp in once full (more only if the cap was
    // lowered meanwhile). A late-starting curve loses its lead first.
    while (timeBuffer->size() > qMax(0, maxNumberOfSamples)) {
        timeBuffer->removeFirst();
        for (auto it = curveValues.begin(); it != curveValues.end(); ++it) {
            if (it.value()->isEmpty())
                continue;
            // Dropping stamp 0 moves every index down by one. A curve starting at 2 now starts at
            // 1 and keeps its values, while one starting at 0 loses its oldest value.
            int &start = curveStarts[it.key()];
            if (start > 0)
                --start;
            else
                it.value()->removeFirst();
        }
    }
}

// Appends one stamp with a NaN for each curve that has begun, which breaks them all at that time.
// Returns false and changes nothing when the time is not usable or there is no curve to break.
bool Plot::addGap(double timeMsSinceEpoch)
{
    if (!(timeMsSinceEpoch > 1.0) || !qIsFinite(timeMsSinceEpoch) || timeBuffer->isEmpty())
        return false;
    // A curve that has not begun has nothing to break.
    bool begun = false;
    for (const QVector<double> *values : qAsConst(curveValues))
        begun = begun || !values->isEmpty();
    if (!begun)
        return false;
    trimToCap();
    for (QVector<double> *values : qAsConst(curveValues)) {
        if (!values->isEmpty())
            values->append(qQNaN());
    }
    const double utcOffsetMs = QDateTime::currentDateTime().offsetFromUtc() * 1000.0;
    timeBuffer->append(timeMsSinceEpoch + utcOffsetMs);
    setTimeWindow();
    redrawCurves();
    return true;
}

void Plot::setNote(const QString &text)
{
    plot->setFooter(text);
}

QString Plot::note() const
{
    return plot->footer().text();
}

void Plot::setTimeWindow()
{
    // The buffer must not be empty here; callers have either just appended a stamp or tested for
    // one.
    setTimeWindowEndingAt(timeBuffer->last());
}

void Plot::setTimeWindowEndingAt(double newest)
{
    const double oldest = newest - maxWindowTime;
    // Without a positive interval the tick loops below could not advance, so the scale engine
    // divides the window instead.
    if (windowIntervalTime <= 0) {
        plot->setAxisScale(QwtPlot::xBottom, oldest, newest, windowIntervalTime);
        return;
    }
    // The date engine would choose its own, coarser step: a label for every
    // interval, on whole intervals, with the minor ticks between them.
    QList<double> ticks[QwtScaleDiv::NTickTypes];
    const double step = windowIntervalTime;
    const double minorStep = xMaxMinor > 0 ? step / xMaxMinor : step;
    // Starts at the first whole interval inside the window: from 130000 to 730000 with a step of
    // 60000, the major ticks run from 180000 to 720000.
    for (double major = std::ceil(oldest / step) * step; major <= newest; major += step)
        ticks[QwtScaleDiv::MajorTick].append(major);
    for (double minor = std::ceil(oldest / minorStep) * minorStep; minor <= newest; minor += minorStep) {
        // Multiples of the full step already have a major tick.
        if (std::fmod(minor, step) != 0.0)
            ticks[QwtScaleDiv::MinorTick].append(minor);
    }
    // Sets the whole bottom scale, so an x range the user panned to lasts only until the next
    // stamp is added.
    plot->setAxisScaleDiv(QwtPlot::xBottom, QwtScaleDiv(oldest, newest, ticks));
}

void Plot::showEmptyTimeWindow()
{
    // Before any data the axis shows the window that ends now, not the epoch.
    const QDateTime now = QDateTime::currentDateTime();
    setTimeWindowEndingAt(now.toMSecsSinceEpoch() + now.offsetFromUtc() * 1000.0);
}

int Plot::calculateSkipPoints(double skipMsFromStart)
{
    const int n = timeBuffer->size();
    if (n == 0)
        return 0;
    const double first = timeBuffer->first();
    const double last = timeBuffer->last();
    // A skip longer than the stored span still keeps the newest stamp: with stamps from 1000 to
    // 3000, a skip of 5000 returns the last index.
    if (skipMsFromStart > last - first)
        return n - 1;
    const double limit = first + skipMsFromStart;
    for (int i = 0; i < n; ++i) {
        if (timeBuffer->at(i) > limit)
            return i;
    }
    return 0;
}

void Plot::redrawCurves()
{
    // setRawSamples() copies nothing, and appending may move a buffer in memory, so the pointers
    // are set anew for every curve on each redraw.
    const int n = timeBuffer->size();
    const int skipPoints = calculateSkipPoints(skip);
    for (auto it = curves.cbegin(); it != curves.cend(); ++it) {
        const QVector<double> *values = curveValues.value(it.key());
        const int start = curveStarts.value(it.key(), 0);
        // Index in the time buffer of the first point drawn, and its value index.
        const int firstTime = qMax(skipPoints, start);
        // With 10 stamps, a start of 4, 6 values and 6 points to skip, drawing begins at stamp 6
        // and value 2, and 4 points remain.
        const int firstValue = firstTime - start;
        // An empty curve, or one with all its values skipped, would give a negative count without
        // the outer limit.
        const int count = qMax(0, qMin(n - firstTime, values->size() - firstValue));
        // Nothing to draw: the plain buffer starts are passed, so no pointer is moved beyond its
        // data.
        if (count == 0)
            it.value()->setRawSamples(timeBuffer->constData(), values->constData(), 0);
        else
            it.value()->setRawSamples(timeBuffer->constData() + firstTime, values->constData() + firstValue, count);
    }
    plot->replot();
}

void Plot::clear()
{
    skip = 0;
    // Stamps, values and start indices are emptied together to keep them paired; the curves, their
    // names and the legend stay.
    timeBuffer->clear();
    for (auto it = curveValues.begin(); it != curveValues.end(); ++it) {
        it.value()->clear();
        curveStarts[it.key()] = 0;
    }
    showEmptyTimeWindow();
    // Also needed to replace the pointers the curves still hold into the emptied buffers.
    redrawCurves();
}

void Plot::setZoom(bool enabled)
{
    panner->setEnabled(enabled);
    magnifier->setEnabled(enabled);
}

void Plot::setSkipData(double skipMsFromStart)
{
    // Measured from the oldest stamp still stored, so the cut moves on as trimming drops old
    // stamps; fractions of a millisecond are lost.
    skip = int(skipMsFromStart);
    redrawCurves();
}

void Plot::restoreAxisScale()
{
    // Panning and zooming change only the plot's own scales, so the ranges recorded by
    // setAxisScale() are still there to return to.
    if (yLeftAutoScale)
        plot->setAxisAutoScale(QwtPlot::yLeft, true);
    else
        plot->setAxisScale(QwtPlot::yLeft, yLeftMin, yLeftMax, yLeftStep);
    if (yRightAutoScale)
        plot->setAxisAutoScale(QwtPlot::yRight, true);
    else
        plot->setAxisScale(QwtPlot::yRight, yRightMin, yRightMax, yRightStep);
    if (!timeBuffer->isEmpty())
        setTimeWindow();
    else
        showEmptyTimeWindow();
    plot->replot();
}

void Plot::setAxisTitleVisible(QwtPlot::Axis axis, bool visible)
{
    if (axis == QwtPlot::xBottom)
        return;
    // Hides or shows the whole axis with its scale, not just the title.
    plot->enableAxis(axis, visible);
}

void Plot::setLegendVisible(bool visible)
{
    // Without this test a repeated true would build another legend and show hidden curves again.
    if (visible == legendVisible)
        return;
    legendVisible = visible;
    if (visible)
        initLegend(plot);
    else
        plot->insertLegend(nullptr, QwtPlot::TopLegend, -1.0);
}

void Plot::setAxisTitle(QwtPlot::Axis axis, QString title)
{
    plot->setAxisTitle(axis, title);
    // Qwt leaves the right axis off by default, so giving a title also turns the axis on.
    plot->enableAxis(axis, true);
}

void Plot::setAxisScale(QwtPlot::Axis axis, bool autoScale)
{
    // The bottom axis belongs to the time window and is not scaled from here.
    if (axis == QwtPlot::xBottom)
        return;
    plot->setAxisAutoScale(axis, autoScale);
    if (axis == QwtPlot::yLeft)
        yLeftAutoScale = autoScale;
    else if (axis == QwtPlot::yRight)
        yRightAutoScale = autoScale;
}

void Plot::setAxisScale(QwtPlot::Axis axis, double min, double max, double stepSize)
{
    if (axis == QwtPlot::xBottom)
        return;
    plot->setAxisScale(axis, min, max, stepSize);
    if (axis == QwtPlot::yLeft) {
        // Recorded as well as applied, so that restoreAxisScale() can bring this range back after
        // zooming.
        yLeftAutoScale = false;
        yLeftMin = min;
        yLeftMax = max;
        yLeftStep = stepSize;
    } else if (axis == QwtPlot::yRight) {
        yRightAutoScale = false;
        yRightMin = min;
        yRightMax = max;
        yRightStep = stepSize;
    }
}

void Plot::setMaxNumberOfSamples(int samples)
{
    // Takes effect at the next stamp added, where trimToCap() drops any excess.
    maxNumberOfSamples = samples;
}

void Plot::setMaxWindowTime(int timeMs)
{
    // The window is not recomputed here; the new length shows the next time the bottom axis is
    // set.
    maxWindowTime = timeMs;
}

void Plot::setWindowIntervalTime(int timeMs)
{
    windowIntervalTime = timeMs;
}

void Plot::plotLegendClick(QVariant item, bool on)
{
    // The legend passes item data, which the plot maps back to its item; no match means nothing to
    // switch.
    if (QwtPlotItem *plotItem = plot->infoToItem(item))
        showPlotCurve(plotItem, on);
}

void Plot::showPlotCurve(QwtPlotItem *item, bool on)
{
    // A hidden curve keeps collecting values, so it is complete when shown again.
    item->setVisible(on);
    if (auto *legend = qobject_cast<QwtLegend *>(plot->legend())) {
        const QList<QWidget *> widgets = legend->legendWidgets(plot->itemToInfo(item));
        if (widgets.size() == 1) {
            // Keeps the legend's check mark in step when the change comes from code and not from a
            // click.
            if (auto *label = qobject_cast<QwtLegendLabel *>(widgets.first()))
                label->setChecked(on);
        }
    }
    plot->replot();
}

void Plot::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Renews only the texts of the form; axis titles and the note are set by the caller and stay
    // as given.
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
