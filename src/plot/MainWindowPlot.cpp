#include "MainWindowPlot.h"

#include "Plot.h"

#include <QDateTime>
#include <QGridLayout>
#include <QLayout>
#include <QWidget>

namespace {
// Data rows of a PXU sample and the column that holds the plotted number.
const int ROW_PRIMARY_VOLTAGE = 4;
const int ROW_PRIMARY_CURRENT = 5;
const int ROW_SECONDARY_VOLTAGE = 6;
const int ROW_SECONDARY_CURRENT = 7;
const int ROW_TIMESTAMP = 10;
const int VALUE_COLUMN = 1;
const QString TIMESTAMP_FORMAT = QStringLiteral("yyyy-MM-dd: hh:mm:ss:zzz");
} // namespace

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
    // A sample without the rows or columns read here is not plottable; never index past them.
    if (dataList.size() <= ROW_TIMESTAMP)
        return;
    for (int row : {ROW_PRIMARY_VOLTAGE, ROW_PRIMARY_CURRENT, ROW_SECONDARY_VOLTAGE, ROW_SECONDARY_CURRENT,
                    ROW_TIMESTAMP}) {
        if (dataList.at(row).size() <= VALUE_COLUMN)
            return;
    }
    const double primaryVoltage = dataList.at(ROW_PRIMARY_VOLTAGE).at(VALUE_COLUMN).toDouble();
    const double primaryCurrent = dataList.at(ROW_PRIMARY_CURRENT).at(VALUE_COLUMN).toDouble();
    const double secondaryVoltage = dataList.at(ROW_SECONDARY_VOLTAGE).at(VALUE_COLUMN).toDouble();
    const double secondaryCurrent = dataList.at(ROW_SECONDARY_CURRENT).at(VALUE_COLUMN).toDouble();
    const QDateTime time = QDateTime::fromString(dataList.at(ROW_TIMESTAMP).at(VALUE_COLUMN), TIMESTAMP_FORMAT);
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
