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

void MainWindowPlot::processData(QString hexId, QList<QStringList> dataList)
{
    if (hexId != selectedDevice)
        return;
    // A sample without the rows or columns read here is not plottable.
    const PxuDataRows rows(dataList);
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

    chart->addData(vPriCurve, primaryVoltage, t);
    chart->addData(iPriCurve, primaryCurrent, t);
    chart->addData(vSecCurve, secondaryVoltage, t);
    chart->addData(iSecCurve, secondaryCurrent, t);
}

void MainWindowPlot::setDevice(QString hexId)
{
    if (hexId == selectedDevice)
        return;
    selectedDevice = hexId;
    chart->clear();
    chart->setZoom(zoomEnabled);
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
    chart->clear();
    setZoomEnabled(false);
}
