/*
 * Builds the views on the form's widgets and subscribes each one to the engine's sample signal, so
 * bus data reaches them without passing through this class. The detail table, overview table and
 * lamps also take the mask of unconfirmed rows. Which PXU is shown is pushed separately through
 * showDevice and clearDevice.
 */
#include "MainWindowViews.h"
#include "ui_MainWindow.h"

#include "DeviceDetailTable.h"
#include "DeviceOverviewTable.h"
#include "FileLogger.h"
#include "MainWindowPlot.h"
#include "SerialProcessor.h"
#include "StatusIndicators.h"

MainWindowViews::MainWindowViews(Ui::MainWindow *ui, SerialProcessor *engine, QWidget *window)
{
    detail = new DeviceDetailTable(ui->deviceDetailTableView, window);
    // Each mask comes right before its sample, so the views take it first.
    QObject::connect(engine, &SerialProcessor::unconfirmedRowsUpdated, detail,
                     &DeviceDetailTable::processUnconfirmedRows);
    QObject::connect(engine, &SerialProcessor::generalInformationUpdated, detail, &DeviceDetailTable::processData);

    overview = new DeviceOverviewTable(ui->deviceOverviewTableView, window);
    QObject::connect(engine, &SerialProcessor::unconfirmedRowsUpdated, overview,
                     &DeviceOverviewTable::processUnconfirmedRows);
    QObject::connect(engine, &SerialProcessor::generalInformationUpdated, overview, &DeviceOverviewTable::processData);

    fileLogger = new FileLogger(window);
    QObject::connect(engine, &SerialProcessor::generalInformationUpdated, fileLogger, &FileLogger::processData);

    mainWindowPlot = new MainWindowPlot(ui->plotWidget, window);
    QObject::connect(engine, &SerialProcessor::generalInformationUpdated, mainWindowPlot, &MainWindowPlot::processData);

    lamps = new StatusIndicators(ui->serviceModeLed, ui->openShortLed, ui->earthFaultLed, ui->maintenanceLed, window);
    QObject::connect(engine, &SerialProcessor::unconfirmedRowsUpdated, lamps,
                     &StatusIndicators::processUnconfirmedRows);
    QObject::connect(engine, &SerialProcessor::generalInformationUpdated, lamps, &StatusIndicators::processData);
}

MainWindowViews::~MainWindowViews()
{
    // The logger is the window's child and watches no widget.
    delete overview;
    // Deleting a child also takes it off its parent's list, so the window will not delete these
    // views a second time.
    delete detail;
    delete mainWindowPlot;
    delete lamps;
}

// The overview and the lamps are not told here; they get no selected id from this class.
void MainWindowViews::showDevice(const QString &hexId)
{
    detail->setSelectedDevice(hexId);
    fileLogger->setSelectedDeviceId(hexId);
    mainWindowPlot->setDevice(hexId);
}

// The plot first loses its device and is then reset. The logger is not touched, so it keeps the id
// last given by showDevice.
void MainWindowViews::clearDevice()
{
    detail->clear();
    mainWindowPlot->setDevice(QString());
    mainWindowPlot->reset();
    lamps->resetIndicators();
}
