/*
 * Feeds poll samples into a chart of four curves for one selected PXU. Each sample first goes into
 * the store of latest samples; only those of the selected device go on to become points, gaps or a
 * note. setDevice() empties the chart and starts it again from that store. lastPlottedMs and
 * breakPending decide between them where a gap goes, and both are cleared whenever the chart is.
 */
#include "MainWindowPlot.h"

#include "Plot.h"
#include "PxuDataRows.h"

#include <QDateTime>
#include <QGridLayout>
#include <QLayout>
#include <QWidget>

MainWindowPlot::MainWindowPlot(QWidget *container, QObject *parent)
    : QObject(parent)
    , container(container)
{
    init();
}

void MainWindowPlot::init()
{
    // The order matters: the curves are added to the chart that initPlot() creates.
    initVariables();
    initPlot();
    initPlotCurves();
}

void MainWindowPlot::initVariables()
{
    selectedDevice.clear();
    zoomEnabled = false;
}

void MainWindowPlot::initPlot()
{
    chart = new Plot(container);
    if (QLayout *layout = container->layout()) {
        layout->addWidget(chart);
    } else {
        auto *grid = new QGridLayout(container);
        grid->addWidget(chart);
    }
    chart->setAxisTitle(QwtPlot::yRight, tr("mA"));
    chart->setAxisTitle(QwtPlot::yLeft, tr("V"));
    // The chart remembers these fixed ranges, and restoreAxisScale() returns to them when zooming
    // is turned off.
    chart->setAxisScale(QwtPlot::yLeft, 0.0, 32.0, 10.0);
    chart->setAxisScale(QwtPlot::yRight, -30.0, 140.0, 30.0);
    chart->setLegendVisible(true);
}

void MainWindowPlot::initPlotCurves()
{
    vPriCurve = chart->addCurve(QStringLiteral("VPri"), QStringLiteral("red"), QwtPlot::yLeft);
    vSecCurve = chart->addCurve(QStringLiteral("VSec"), QStringLiteral("orange"), QwtPlot::yLeft);
    iPriCurve = chart->addCurve(QStringLiteral("IPri"), QStringLiteral("magenta"), QwtPlot::yRight);
    iSecCurve = chart->addCurve(QStringLiteral("ISec"), QStringLiteral("lime"), QwtPlot::yRight);
}

void MainWindowPlot::processData(QString hexId, QList<QStringList> dataList, bool answered)
{
    // Stored before the device test, so a PXU that is not on screen has its sample ready when it
    // is selected.
    const LatestSamples::Latest latest = samples.take(hexId, dataList, answered);
    if (hexId != selectedDevice)
        return;
    const PxuDataRows rows(dataList);
    if (!answered) {
        // No reading: the curves break here and the note says since when.
        const QDateTime time = rows.preciseTime();
        // The gap lies at least 1 ms after the last plotted point: with that point at 5000 and a
        // silent sample also stamped 5000, it goes to 5001.
        if (time.isValid())
            chart->addGap(qMax(double(time.toMSecsSinceEpoch()), lastPlottedMs + 1.0));
        noteSilence(latest);
        return;
    }
    // Cycles went by without a sample of this PXU, or the bus stopped: no
    // line across that time.
    if (breakPending || latest.olderThanOneCycle()) {
        const QDateTime time = rows.preciseTime();
        // The gap goes just before the new sample: last point 10000, new sample 15000, gap at
        // 14999. A lastPlottedMs of 0 means nothing has been plotted since the chart was emptied,
        // so there is no line to break.
        if (time.isValid() && lastPlottedMs > 0.0)
            chart->addGap(qMax(double(time.toMSecsSinceEpoch()) - 1.0, lastPlottedMs + 1.0));
    }
    // Cleared only by an answered sample; a break asked for during silence stays pending until
    // then.
    breakPending = false;
    chart->setNote(QString());
    plotSample(rows);
}

void MainWindowPlot::noteSilence(const LatestSamples::Latest &latest)
{
    chart->setNote(tr("No reply since %1").arg(latest.silentSince.toLocalTime().toString(QStringLiteral("hh:mm:ss"))));
}

void MainWindowPlot::plotSample(const PxuDataRows &rows)
{
    // A sample without the rows or columns read here is not plottable.
    if (!rows.isComplete())
        return;
    using Port = PxuDataRows::Port;
    // A shorted port plots its sentinel like any other number.
    const double primaryVoltage = rows.number(PxuDataRows::voltageRow(Port::Primary)).value_or(0.0);
    const double primaryCurrent = rows.number(PxuDataRows::currentRow(Port::Primary)).value_or(0.0);
    const double secondaryVoltage = rows.number(PxuDataRows::voltageRow(Port::Secondary)).value_or(0.0);
    const double secondaryCurrent = rows.number(PxuDataRows::currentRow(Port::Secondary)).value_or(0.0);
    const QDateTime time = rows.preciseTime();
    // An unreadable time stamp would land the sample at the epoch; the plot refuses time 0.
    const double t = time.isValid() ? double(time.toMSecsSinceEpoch()) : 0.0;
    // An unreadable stamp leaves the mark alone, because the four values at time 0 are refused.
    if (time.isValid())
        lastPlottedMs = t;

    // Each call adds a stamp of its own to the chart's shared time buffer, so one sample takes
    // four entries with the same time.
    chart->addData(vPriCurve, primaryVoltage, t);
    chart->addData(iPriCurve, primaryCurrent, t);
    chart->addData(vSecCurve, secondaryVoltage, t);
    chart->addData(iSecCurve, secondaryCurrent, t);
}

void MainWindowPlot::setDevice(QString hexId)
{
    // Choosing the same PXU again keeps the curves already drawn.
    if (hexId == selectedDevice)
        return;
    selectedDevice = hexId;
    chart->clear();
    chart->setNote(QString());
    // Times of the previous PXU must not push the gaps of this one.
    lastPlottedMs = 0.0;
    breakPending = false;
    chart->setZoom(zoomEnabled);
    // Nothing of the PXU before stays; this one's latest sample shows at once.
    const LatestSamples::Latest latest = samples.latest(hexId);
    if (latest.silent) {
        noteSilence(latest);
        return;
    }
    // With no answered sample in store the chart stays empty until the next one arrives.
    if (latest.answered.rows().isEmpty())
        return;
    plotSample(latest.answered);
    if (latest.olderThanOneCycle()) {
        const QDateTime time = latest.answered.time();
        // A stamp ahead of the current clock counts as 0 s old instead of giving a negative age.
        const qint64 age = qMax<qint64>(0, time.secsTo(QDateTime::currentDateTime()));
        chart->setNote(tr("Latest sample from %1, %2 s old")
                           .arg(time.toLocalTime().toString(QStringLiteral("hh:mm:ss")))
                           .arg(age));
    }
}

void MainWindowPlot::setZoomEnabled(bool enabled)
{
    zoomEnabled = enabled;
    chart->setZoom(enabled);
    if (!enabled)
        chart->restoreAxisScale();
}

void MainWindowPlot::reset()
{
    // The selected device and the stored samples survive; only the drawing, the note and the gap
    // state go.
    chart->clear();
    chart->setNote(QString());
    lastPlottedMs = 0.0;
    breakPending = false;
    setZoomEnabled(false);
}
