/*
 * Shows a time range of the log and lets the mouse move it. The setters for index, selection and
 * range only store their state and start a zero-delay timer, so several changes in one go cost one
 * redraw from the event loop. redraw picks summaries or file rows for each PXU, fills the curves,
 * fits the value axes and replots. Cursor moves skip that path and replot at once, since the
 * points stay the same. curveItems, drawnSeries and curvesIndex together record what is on screen,
 * so curves can be reused.
 */
#include "LogPlotView.h"

#include "LogCurveReducer.h"
#include "LogGapCurve.h"
#include "LogRangeReader.h"
#include "LogTimeAxis.h"
#include "Plot.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_marker.h>
#include <qwt_scale_map.h>

#include <cmath>

LogPlotView::LogPlotView(QWidget *parent)
    : QWidget(parent)
    , chart(new Plot(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chart);
    chart->setAxisTitle(QwtPlot::yLeft, tr("V"));
    chart->setAxisTitle(QwtPlot::yRight, tr("mA"));
    chart->setLegendVisible(true);
    chart->setZoom(false); // this view pans and zooms the time axis itself

    // Items attached to a QwtPlot are deleted by it, so the bands and both markers need no delete
    // here.
    bandItem = new LogStateBands;
    bandItem->attach(chart->qwtPlot());
    cursorLine = new QwtPlotMarker;
    cursorLine->setLineStyle(QwtPlotMarker::VLine);
    cursorLine->setLinePen(QColor(Qt::yellow), 1.0, Qt::DashLine);
    cursorLine->setItemAttribute(QwtPlotItem::Legend, false);
    cursorLine->setVisible(false);
    cursorLine->attach(chart->qwtPlot());
    secondLine = new QwtPlotMarker;
    secondLine->setLineStyle(QwtPlotMarker::VLine);
    secondLine->setLinePen(QColor(255, 140, 255), 1.0, Qt::DashLine);
    secondLine->setItemAttribute(QwtPlotItem::Legend, false);
    secondLine->setVisible(false);
    secondLine->attach(chart->qwtPlot());
    timeAxis = new LogTimeAxis;
    chart->qwtPlot()->setAxisScaleDraw(QwtPlot::xBottom, timeAxis);

    // The canvas is a widget of its own and gets the mouse events first, so they are caught by a
    // filter. Without mouse tracking, moves arrive only while a button is held.
    chart->qwtPlot()->canvas()->installEventFilter(this);
    chart->qwtPlot()->canvas()->setMouseTracking(false);
    // Starting a running timer restarts it, so repeated scheduleRedraw calls end in a single
    // redraw.
    redrawTimer.setSingleShot(true);
    redrawTimer.setInterval(0);
    connect(&redrawTimer, &QTimer::timeout, this, &LogPlotView::redraw);
}

// Runs while the plot, a child widget, still exists, so the curves can be detached from it.
LogPlotView::~LogPlotView()
{
    clearCurves();
}

// newIndex must not be null, as LogRangeReader reads its PXU list at once. Series and bands hold
// PXU numbers of the old index, so both are emptied, and the caller has to call setSelection
// again.
void LogPlotView::setIndex(std::shared_ptr<const LogIndex> newIndex, bool keepRange)
{
    index = std::move(newIndex);
    reader = std::make_unique<LogRangeReader>(index);
    series.clear();
    bandItem->setBands(index, {});
    if (!keepRange || !haveRange)
        showWholeLog();
    else
        scheduleRedraw();
}

// The PXU numbers must belong to the current index: redraw uses them as positions in its PXU list
// without a check.
void LogPlotView::setSelection(const QVector<Series> &newSeries, const QVector<LogStateBands::Band> &bands)
{
    series = newSeries;
    if (index)
        bandItem->setBands(index, bands);
    scheduleRedraw();
}

void LogPlotView::setRange(qint64 fromMs, qint64 toMs)
{
    // Too short a range, or one with its ends swapped, becomes the smallest range around its
    // middle: 1000 to 3000 turns into -3000 to 7000.
    if (toMs - fromMs < SmallestRangeMs) {
        const qint64 middle = (fromMs + toMs) / 2;
        fromMs = middle - SmallestRangeMs / 2;
        toMs = fromMs + SmallestRangeMs;
    }
    from = fromMs;
    to = toMs;
    haveRange = true;
    divideTimeAxis();
    scheduleRedraw();
    emit rangeChanged(from, to);
}

void LogPlotView::showWholeLog()
{
    if (!index || index->isEmpty())
        return;
    // Leaves 2% of the log free on each side and at least one second. A log with a single row gets
    // two seconds, which setRange widens to the smallest range.
    const qint64 margin = qMax<qint64>(1000, (index->lastMs - index->firstMs) / 50);
    setRange(index->firstMs - margin, index->lastMs + margin);
}

void LogPlotView::zoom(double factor, qint64 atMs)
{
    if (atMs == LogIndex::NoTime)
        atMs = (from + to) / 2;
    // Scaling both sides by the same factor keeps atMs at its place on the screen. For 0 to 100000
    // with atMs 25000 and factor 0.8 the range becomes 5000 to 85000, and atMs still lies a
    // quarter of the way in.
    const double left = double(atMs - from) * factor;
    const double right = double(to - atMs) * factor;
    setRange(atMs - qint64(left), atMs + qint64(right));
}

void LogPlotView::centreOn(qint64 ms)
{
    const qint64 span = to - from;
    // Adding the whole span to the new start, instead of half of it to ms, keeps an odd span from
    // losing a millisecond at each call.
    setRange(ms - span / 2, ms - span / 2 + span);
    setCursorTime(ms);
}

void LogPlotView::setCursorTime(qint64 ms)
{
    cursorMs = ms;
    cursorLine->setXValue(double(ms));
    cursorLine->setVisible(true);
    chart->qwtPlot()->replot();
    emit cursorMoved(ms);
}

// The divisions depend on the canvas width as well as the range, so this runs at each range change
// and again in redraw.
void LogPlotView::divideTimeAxis()
{
    chart->qwtPlot()->setAxisScaleDiv(QwtPlot::xBottom,
                                      timeAxis->divide(from, to, chart->qwtPlot()->canvas()->width()));
}

void LogPlotView::setSecondCursorTime(qint64 ms)
{
    secondMs = ms;
    secondLine->setXValue(double(ms));
    // NoTime is still handed to the marker as a position, which does no harm because the marker is
    // then hidden.
    secondLine->setVisible(ms != LogIndex::NoTime);
    chart->qwtPlot()->replot();
    emit secondCursorMoved(ms);
}

void LogPlotView::scheduleRedraw()
{
    redrawTimer.start();
}

void LogPlotView::clearCurves()
{
    // The curves are owned here: a detached curve is no longer the plot's to delete.
    for (QwtPlotCurve *curve : qAsConst(curveItems)) {
        curve->detach();
        delete curve;
    }
    curveItems.clear();
}

QColor LogPlotView::colourOf(int pxu)
{
    static const QColor palette[] = {QColor(0, 200, 255),   QColor(255, 110, 80),  QColor(120, 230, 90),
                                     QColor(255, 210, 60),  QColor(210, 120, 255), QColor(255, 255, 255),
                                     QColor(255, 120, 200), QColor(80, 140, 255)};
    // The colours repeat after eight PXUs, so PXU 8 looks like PXU 0. The readings of one PXU
    // share its colour and differ in line style.
    return palette[pxu % int(sizeof palette / sizeof palette[0])];
}

void LogPlotView::redraw()
{
    readFiles = false;
    // The same curves stay (and their legend entries) while only the range changes.
    bool sameCurves = curveItems.size() == series.size() && curvesIndex == index;
    // Order counts too, because curve i is filled from series i below. A different index also
    // forces new curves, as their titles hold its hex ids.
    for (int i = 0; sameCurves && i < series.size(); ++i)
        sameCurves = drawnSeries.at(i).pxu == series.at(i).pxu && drawnSeries.at(i).value == series.at(i).value;
    if (!sameCurves)
        clearCurves();
    if (!index) {
        chart->qwtPlot()->replot();
        emit drawn(0);
        return;
    }
    // The lower bound keeps a canvas that is still very narrow from reducing the curves to almost
    // nothing.
    const int columns = qMax(100, chart->qwtPlot()->canvas()->width());
    // PXUs zoomed in far enough are read again from the files, all in one pass.
    QVector<int> fromFile;
    for (const Series &s : qAsConst(series)) {
        // Decided per PXU: on 800 columns, one with up to 3200 rows in the range is read from the
        // files. The contains check keeps a PXU with several chosen readings from being listed
        // twice.
        const qint64 rows = LogCurveReducer::rowsIn(index->pxus.at(s.pxu).buckets, from, to);
        if (rows <= qint64(RowsPerColumnFromFile) * columns && !fromFile.contains(s.pxu))
            fromFile.append(s.pxu);
    }
    QVector<QVector<LogRangeReader::Sample>> samples;
    if (!fromFile.isEmpty()) {
        // Samples beyond both edges are read as well: for 60 s shown, 15 s plus the gap threshold
        // on each side. The reducer gets them together with the range really shown.
        const qint64 margin = (to - from) / 4 + index->gapThresholdMs;
        samples = reader->samples(from - margin, to + margin, fromFile);
        readFiles = true;
    }
    // Both tables are indexed by LogIndex::Value, so their order must match it and a new value
    // needs an entry in each.
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine};
    static const char *const names[] = {QT_TR_NOOP("Primary V"), QT_TR_NOOP("Primary mA"), QT_TR_NOOP("Secondary V"),
                                        QT_TR_NOOP("Secondary mA")};
    int pointCount = 0;
    for (int i = 0; i < series.size(); ++i) {
        const Series &s = series.at(i);
        const LogIndex::Pxu &pxu = index->pxus.at(s.pxu);
        const QVector<QPointF> points =
            fromFile.contains(s.pxu)
                ? LogCurveReducer::fromSamples(samples.at(s.pxu), pxu.absences, s.value, from, to, columns)
                : LogCurveReducer::fromBuckets(pxu.buckets, pxu.absences, s.value, from, to, columns);
        if (!sameCurves) {
            auto *curve = new LogGapCurve(pxu.hexId + QLatin1Char(' ') + tr(names[s.value]));
            curve->setPen(colourOf(s.pxu), 1.0, styles[s.value]);
            curve->setRenderHint(QwtPlotItem::RenderAntialiased, false);
            curve->setLegendAttribute(QwtPlotCurve::LegendShowLine, true);
            curve->setYAxis(LogIndex::isVoltage(s.value) ? QwtPlot::yLeft : QwtPlot::yRight);
            curve->attach(chart->qwtPlot());
            // Appending in series order is what makes curveItems.at(i) the curve of series i, here
            // and in later redraws that reuse it.
            curveItems.append(curve);
        }
        curveItems.at(i)->setSamples(points);
        pointCount += points.size();
    }
    // Recorded only now that the curves match; the next redraw compares against these to decide on
    // reuse.
    drawnSeries = series;
    curvesIndex = index;
    divideTimeAxis(); // the canvas may have changed its width since
    // Has to follow setSamples, since it takes the limits from the curves' new points.
    fitValueAxes();
    chart->qwtPlot()->replot();
    emit drawn(pointCount);
}

void LogPlotView::fitValueAxes()
{
    // Room below the curves for the bands, so no band hides a dip.
    const int canvasHeight = qMax(1, chart->qwtPlot()->canvas()->height());
    // The share of the canvas height that the bands take. The cap of 0.6 keeps the curves visible
    // under many bands and the divisor 1 - bandShare below well above zero.
    const double bandShare =
        qMin(0.6, (bandItem->bandCount() * (LogStateBands::BandHeight + 2) + 6) / double(canvasHeight));
    for (int axis : {QwtPlot::yLeft, QwtPlot::yRight}) {
        double low = std::numeric_limits<double>::max();
        double high = std::numeric_limits<double>::lowest();
        for (const QwtPlotCurve *curve : qAsConst(curveItems)) {
            // In plot coordinates top() is the smallest value and bottom() the largest. A negative
            // width is how Qwt marks bounds without a valid point.
            const QRectF bounds = curve->boundingRect();
            if (curve->yAxis() != axis || curve->dataSize() == 0 || bounds.width() < 0)
                continue;
            low = qMin(low, bounds.top());
            high = qMax(high, bounds.bottom());
        }
        // Still in their starting order only if no curve on this axis had points.
        if (low > high) {
            chart->qwtPlot()->setAxisAutoScale(axis, true);
            continue;
        }
        // A flat curve would give an empty axis, so the span is at least 2% of the highest value:
        // a steady 50 gets a span of 1.
        const double span = qMax(high - low, qMax(1e-3, std::abs(high) * 0.02));
        // With a span of 10 and a band share of 0.2, the bands get 10 * 0.2 / 0.8 = 2.5 below the
        // curves, which is 0.2 of the resulting 12.5. Each end gets 5% of the span on top of that.
        chart->qwtPlot()->setAxisScale(axis, low - span * (0.05 + bandShare / (1.0 - bandShare)), high + span * 0.05);
    }
}

qint64 LogPlotView::timeAtPixel(int x) const
{
    const QwtScaleMap map = chart->qwtPlot()->canvasMap(QwtPlot::xBottom);
    return qint64(std::llround(map.invTransform(x)));
}

// Returning true keeps an event from the canvas; a break passes it on as usual.
bool LogPlotView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != chart->qwtPlot()->canvas() || !index)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Wheel: {
        auto *wheel = static_cast<QWheelEvent *>(event);
        // One wheel notch is 120 units. Two notches forward scale the range by 0.8 * 0.8 = 0.64,
        // one back by 1.25; a delta below one notch is consumed without zooming.
        const int steps = wheel->angleDelta().y() / 120;
        if (steps != 0)
            zoom(std::pow(0.8, steps), timeAtPixel(wheel->position().toPoint().x()));
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        pressX = mouse->pos().x();
        pressFrom = from;
        pressTo = to;
        dragged = false;
        return true;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (pressX < 0 || !(mouse->buttons() & Qt::LeftButton))
            break;
        const int dx = mouse->pos().x() - pressX;
        // Up to three pixels of movement still count as a click. Once passed, the drag stays a
        // drag even if the mouse comes back.
        dragged = dragged || std::abs(dx) > 3;
        if (dragged) {
            // Measured from the range at the press, not the current one, so rounding does not add
            // up over many moves. With 100 s on 1000 pixels, 50 pixels to the right show a range 5
            // s earlier, and the curves follow the mouse.
            const double msPerPixel = double(pressTo - pressFrom) / qMax(1, chart->qwtPlot()->canvas()->width());
            const qint64 shift = qint64(dx * msPerPixel);
            setRange(pressFrom - shift, pressTo - shift);
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || pressX < 0)
            break;
        // Shift+click puts the second cursor, for the difference between two times.
        if (!dragged && (mouse->modifiers() & Qt::ShiftModifier))
            setSecondCursorTime(timeAtPixel(mouse->pos().x()));
        else if (!dragged)
            setCursorTime(timeAtPixel(mouse->pos().x()));
        // Marks that no press is open, so later moves and releases are passed on until the next
        // left press.
        pressX = -1;
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool LogPlotView::exportPng(const QString &path, const QStringList &titleLines) const
{
    const QPixmap plotImage = chart->qwtPlot()->grab();
    QFont font = chart->qwtPlot()->font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int margin = 6;
    // Two title lines with a line spacing of 15 take 2 * 15 + 12 = 42 pixels; without titles the
    // plot starts at the top.
    const int titleHeight = titleLines.isEmpty() ? 0 : titleLines.size() * metrics.lineSpacing() + 2 * margin;
    QImage image(plotImage.width(), plotImage.height() + titleHeight, QImage::Format_RGB32);
    image.fill(chart->qwtPlot()->palette().color(QPalette::Window));
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(chart->qwtPlot()->palette().color(QPalette::WindowText));
    // drawText takes the baseline, so the first line starts one ascent below the margin.
    int y = margin + metrics.ascent();
    for (const QString &line : titleLines) {
        painter.drawText(margin, y, metrics.elidedText(line, Qt::ElideRight, image.width() - 2 * margin));
        y += metrics.lineSpacing();
    }
    painter.drawPixmap(0, titleHeight, plotImage);
    // Painting has to be finished before the image is saved.
    painter.end();
    return image.save(path, "PNG");
}
