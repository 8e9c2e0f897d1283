#include "MainWindow.h"
#include "ui_MainWindow.h"

#include "Constants.h"
#include "DeviceActions.h"
#include "DeviceOverviewTable.h"
#include "DisconnectNotice.h"
#include "EngineOwner.h"
#include "ImportExportControl.h"
#include "LogControls.h"
#include "LogViewerLauncher.h"
#include "MainWindowLayout.h"
#include "MainWindowPlot.h"
#include "MainWindowStatusBar.h"
#include "MainWindowViews.h"
#include "OldDataMarker.h"
#include "RememberedPxus.h"
#include "SeenBeforeNotice.h"
#include "SeenBeforePxus.h"
#include "SerialProcessor.h"
#include "SettingsMenu.h"
#include "SettingsPanelController.h"
#include "SiteReportControls.h"
#include "StatusIndicators.h"
#include "ToolWindows.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QThread>
#include <QTime>

#include <utility>

namespace {

QString now()
{
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
}

} // namespace

MainWindow::MainWindow(const CommandLineOptions &options, const MainWindowEnvironment &environment, QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
    , startupOptions(options)
    , environment(environment)
{
    ui->setupUi(this);
    windowLayout = std::make_unique<MainWindowLayout>(this, ui);
    init();
    initVariables();

    windowLayout->applyLook();

    settingsController->showNothing();

    loadApplicationState();
    ui->startButton->setChecked(true);
}

MainWindow::~MainWindow()
{
    // The engine stops before anything it feeds goes; the job and the
    // tracking window point at it, so they go before it does.
    engineOwner->stop();
    delete importExport;
    delete toolWindows;
    delete engineOwner;
    // The views watch widgets of the form; they go before the widgets do.
    views.reset();
    delete ui;
}

void MainWindow::init()
{
    setWindowTitle(QStringLiteral("%1 Version %2").arg(APPLICATION_NAME, APPLICATION_VERSION));

    engineOwner = new EngineOwner(this);
    engineOwner->setReconnectEnabled(true);
    serialProcessor = engineOwner->engine();
    if (environment.engineTimeScale != 1.0)
        engineOwner->setTimeScaleForTesting(environment.engineTimeScale);
    connect(engineOwner, &EngineOwner::runStarting, this, [this]() {
        RememberedPxus::handToEngine(serialProcessor, portName);
        // Only the first run starts from a given list.
        if (!environment.initialDevices.isEmpty())
            serialProcessor->setInitialDevices(std::exchange(environment.initialDevices, QStringList()));
    });
    connect(engineOwner, &EngineOwner::busAlive, this, &MainWindow::markDataLive);
    connect(engineOwner, &EngineOwner::connectionRestored, this, [this]() { status->showConnectionRestored(); });
    connect(engineOwner, &EngineOwner::connectionLost, this, [this]() {
        markDataOld(tr("Connection lost at %1").arg(now()));
        status->showPortGone();
    });
    connect(engineOwner, &EngineOwner::communicationFailed, this, &MainWindow::serialProcessorCommunicationError);

    connect(serialProcessor, &SerialProcessor::stopped, this, &MainWindow::serialProcessorStopped);
    connect(serialProcessor, &SerialProcessor::pxuDisconnected, this, &MainWindow::serialProcessorPxuDisconnected);
    // PXUs join and leave outside a full scan: the count and the table follow.
    connect(serialProcessor, &SerialProcessor::deviceListChanged, this, [this](QStringList list) {
        status->showDeviceCount(deviceListLoading);
        views->overviewTable()->keepOnly(list);
        seenBeforeNotice->noteListed(list);
        // The scan's finds join as they answer, lowest address first.
        if (deviceListLoading && !list.isEmpty())
            views->overviewTable()->preferSelection(list.first());
    });
    connect(serialProcessor, &SerialProcessor::pxuListInitializationStateChange, this,
            &MainWindow::serialProcessorPxuInitializationStateChange);
    connect(serialProcessor, &SerialProcessor::pxuListInitializationProgress, this,
            &MainWindow::serialProcessorPxuInitializationProgress);
    connect(serialProcessor, &SerialProcessor::externalCommandsInQueueUpdated, this,
            &MainWindow::serialProcessorExternalCommandQueueUpdated);
    connect(serialProcessor, &SerialProcessor::pxuStateUpdated, this, &MainWindow::processPxuStateUpdated);
    // A find of the scan shows once it has answered a poll: the scan's
    // result is known when each has had one.
    connect(serialProcessor, &SerialProcessor::scanSettled, this,
            [this](QStringList found) { processScanFinished(found); });

    settingsController = new SettingsPanelController(ui, serialProcessor, statusBar(), this);
    connect(settingsController, &SettingsPanelController::writeStarted, this,
            [this]() { setPxuActionButtonsState(false, true); });
    connect(settingsController, &SettingsPanelController::writeEnded, this, [this]() {
        setPxuActionButtonsState(true, true);
        // The panel then shows what the PXU really stored.
        on_settingsUndoButton_clicked();
    });
    deviceActions = std::make_unique<DeviceActions>(ui, serialProcessor, this);
    importExport = new ImportExportControl(serialProcessor, this, statusBar());
    toolWindows = new ToolWindows(serialProcessor, environment.trackingTimeScale, this);
    auto *siteReport = new SiteReportControls(ui->siteReportButton, serialProcessor, toolWindows, statusBar(), this);
    siteReport->setNotFoundSource([this]() { return seenBeforeNotice->missing(); });
    connect(toolWindows, &ToolWindows::trackingShown, settingsController, &SettingsPanelController::markStale);
    connect(toolWindows, &ToolWindows::trackingHidden, settingsController, &SettingsPanelController::read);
    connect(importExport, &ImportExportControl::actionsAllowed, this,
            [this](bool enabled) { setPxuActionButtonsState(enabled, true); });
    connect(importExport, &ImportExportControl::importEnded, this,
            [this]() { processSelectedPxuChanged(selectedDeviceId); });

    views = std::make_unique<MainWindowViews>(ui, serialProcessor, this);
    connect(views->overviewTable(), &DeviceOverviewTable::selectedPXUChanged, this,
            &MainWindow::processSelectedPxuChanged);
    logControls = std::make_unique<LogControls>(ui, views->logger(), this);
    logViewer = new LogViewerLauncher(ui, this);
    logViewer->openAtStart(startupOptions.logToOpen());
    oldData = std::make_unique<OldDataMarker>(ui, views->detailTable(), serialProcessor, this);

    settingsMenu = new SettingsMenu(this, environment.translationsFolder);
    // A port or simulated bus from the command line is used for this run only.
    if (startupOptions.simulate()) {
        engineOwner->useSimulator(startupOptions.scenario());
        portName = QString::fromLatin1(SIMULATED_BUS_PORT_NAME);
        settingsMenu->setActivePort(portName);
    } else if (!startupOptions.portOverride().isEmpty()) {
        engineOwner->usePort(startupOptions.portOverride());
        portName = startupOptions.portOverride();
        settingsMenu->setActivePort(portName);
    } else {
        portName = settingsMenu->getComPort();
        useEnginePort(portName);
    }
    connect(settingsMenu, &SettingsMenu::comPortUpdated, this, &MainWindow::processComPortUpdated);

    status = std::make_unique<MainWindowStatusBar>(this, serialProcessor, engineOwner, oldData.get());
    windowLayout->putAboveForm(status->disconnectNotice());
    seenBeforeNotice = new SeenBeforeNotice;
    windowLayout->putAboveForm(seenBeforeNotice);
}

void MainWindow::initVariables()
{
    deviceListLoading = false;
}

void MainWindow::retranslate()
{
    ui->startButton->setText(ui->startButton->isChecked() ? tr("Stop") : tr("Start"));
    logControls->retranslate();
    // Marks on the settings fields name the panel's limits in words.
    settingsController->retranslate();
    status->retranslate(deviceListLoading);
}

void MainWindow::useEnginePort(const QString &comPort)
{
    // The simulated bus is started on demand and stands for its pty.
    if (comPort == QLatin1String(SIMULATED_BUS_PORT_NAME))
        engineOwner->useSimulatedBus();
    else
        engineOwner->usePort(comPort);
}

void MainWindow::on_startButton_toggled(bool checked)
{
    // Never waits for the engine: a stop asks its thread to end, and a
    // start while it is still ending is taken up when it has ended.
    if (checked) {
        engineOwner->start();
        ui->startButton->setText(tr("Stop"));
        status->showDeviceCount(deviceListLoading);
        statusBar()->clearMessage();
        views->plot()->reset();
        processSelectedPxuChanged(selectedDeviceId);
    } else {
        engineOwner->requestStop();
        ui->startButton->setText(tr("Start"));
        views->plot()->setZoomEnabled(true);
        markDataOld(tr("Polling stopped at %1").arg(now()));
    }

    setPxuActionButtonsState(deviceListLoading ? false : checked, true);
}

void MainWindow::markDataOld(const QString &why)
{
    oldData->markOld(why);
    // What comes after the stop is no continuation of what came before.
    views->plot()->breakCurves();
    status->updateDisconnected();
    setPxuActionButtonsState(false, false);
}

void MainWindow::markDataLive()
{
    if (!oldData->markLive())
        return;
    status->updateDisconnected();
    if (!deviceListLoading)
        processPxuStateUpdated(selectedDeviceId, serialProcessor->deviceState(selectedDeviceId));
}

void MainWindow::on_reloadDevicesButton_clicked()
{
    deviceListLoading = true;
    serialProcessor->requestDeviceListReload();
    ui->startButton->setChecked(true);
    status->showLoading();
}

void MainWindow::processComPortUpdated(QString comPort)
{
    useEnginePort(comPort);
    portName = comPort;
    settingsMenu->setActivePort(comPort);
    deviceListLoading = true;
    serialProcessor->requestDeviceListReload();
    status->showLoading();
    // The new port is opened by a fresh run; the running one ends first.
    if (ui->startButton->isChecked())
        engineOwner->restart();
    else
        ui->startButton->setChecked(true);
}

void MainWindow::serialProcessorPxuInitializationProgress(int checked, int found)
{
    status->showScanProgress(checked, found);
}

void MainWindow::serialProcessorPxuInitializationStateChange(bool initialization)
{
    ui->reloadDevicesButton->setEnabled(!initialization);
    setPxuActionButtonsState(!initialization, true);
    if (initialization) {
        deviceListLoading = true;
        if (QAbstractItemModel *model = ui->deviceOverviewTableView->model())
            model->removeRows(0, model->rowCount());
    } else {
        // Loading goes on until the scan's finds have had their polls (processScanFinished).
        status->showDeviceCount(true);
        statusBar()->clearMessage();
    }
}

void MainWindow::processScanFinished(QStringList found)
{
    deviceListLoading = false;
    status->showDeviceCount(deviceListLoading);
    seenBeforeNotice->setMissing(SeenBeforePxus::missing(SeenBeforePxus::forPort(portName), found));
    SeenBeforePxus::store(portName, found);
    if (!found.isEmpty()) {
        // The lowest address first, whichever PXU the poll reaches first.
        found.sort();
        views->overviewTable()->preferSelection(found.first());
        return;
    }
    // Nothing answered on this port: no view may go on showing a PXU of
    // the port before.
    processSelectedPxuChanged(QString());
    views->clearDevice();
}

void MainWindow::serialProcessorExternalCommandQueueUpdated(int commandsInQueue)
{
    status->showQueue(commandsInQueue);
}

void MainWindow::serialProcessorStopped()
{
    // Only ever the end of a run this window asked to end (Stop, a port
    // change, a reconnect try): the Start button already says what is wanted.
    views->indicators()->resetIndicators();
    ui->reloadDevicesButton->setEnabled(true);
    if (deviceListLoading && !engineOwner->isWanted())
        deviceListLoading = false;
    setPxuActionButtonsState(false, true);
}

void MainWindow::serialProcessorCommunicationError()
{
    // A port that went away under a working bus is the owner's to try
    // again (connectionLost); this is a port that would not work at all.
    ui->startButton->setChecked(false);
    serialProcessorPxuInitializationStateChange(false);
    deviceListLoading = false;
    status->showCommunicationFailure();
}

void MainWindow::serialProcessorPxuDisconnected(QString deviceId)
{
    if (deviceId == selectedDeviceId)
        setPxuActionButtonsState(false, false);
    status->addDisconnect(deviceId);
}

void MainWindow::processSelectedPxuChanged(QString deviceId)
{
    settingsController->setSelectedDevice(deviceId);
    deviceActions->setSelectedDevice(deviceId);
    selectedDeviceId = deviceId;
    views->showDevice(deviceId);
    processPxuStateUpdated(deviceId, serialProcessor->deviceState(deviceId));
    on_settingsUndoButton_clicked();
}

void MainWindow::on_exportDeviceSettingsButton_clicked()
{
    importExport->startExport();
}

void MainWindow::on_importDeviceSettingsButton_clicked()
{
    importExport->startImport();
}

void MainWindow::processExportImportStatus(ImportExportDeviceSettings::ImportExportStatus state)
{
    importExport->processStatus(state);
}

void MainWindow::on_logSelectedRadioButton_clicked()
{
    logControls->logSelected();
}

void MainWindow::on_logAllRadioButton_clicked()
{
    logControls->logAll();
}

void MainWindow::on_logFileBrowseButton_clicked()
{
    logControls->browse();
}

void MainWindow::on_logStartStopButton_toggled(bool checked)
{
    logControls->startStopToggled(checked);
}

void MainWindow::on_settingsMenuButton_clicked()
{
    settingsMenu->show();
}

void MainWindow::loadApplicationState()
{
    windowLayout->loadGeometry();
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    windowLayout->restoreSplittersOnce();
}

void MainWindow::saveApplicationState()
{
    windowLayout->save();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    saveApplicationState();
    QMainWindow::closeEvent(event);
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        retranslate();
        windowLayout->measure();
    }
}

// ---- Device actions ----

void MainWindow::on_obxResetButton_clicked()
{
    deviceActions->obxReset();
}

void MainWindow::on_pxuResetButton_clicked()
{
    deviceActions->pxuReset();
}

void MainWindow::on_serviceModeButton_clicked()
{
    deviceActions->serviceMode();
}

void MainWindow::on_allObxResetButton_clicked()
{
    deviceActions->allObxReset();
}

void MainWindow::on_allPxuResetButton_clicked()
{
    deviceActions->allPxuReset();
}

void MainWindow::on_allServiceModeButton_clicked()
{
    deviceActions->allServiceMode();
}

void MainWindow::on_busMonitorButton_clicked()
{
    toolWindows->openBusMonitor();
}

void MainWindow::on_obxTrackingButton_clicked()
{
    toolWindows->openTracking(selectedDeviceId);
}

void MainWindow::setPxuActionButtonsState(bool enabled, bool updateCheckBoxState)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, enabled, updateCheckBoxState]() { setPxuActionButtonsState(enabled, updateCheckBoxState); },
            Qt::QueuedConnection);
        return;
    }

    // Old values must not be acted on: actions come back with live data.
    // Without a selected PXU there is nothing to act on.
    if (oldData->isOld() || selectedDeviceId.isEmpty())
        enabled = false;
    if (deviceActions->setEnabled(enabled, updateCheckBoxState))
        settingsController->setMuteEnabled(enabled);
}

void MainWindow::processEnablePxuActionButtonState(QByteArray serialData)
{
    settingsController->processWriteOutcome(serialData);
}

void MainWindow::processPxuStateUpdated(QString deviceId, PxuState state)
{
    // It answers again: no longer lost (the Bus monitor keeps its history).
    if (state != Disconnected)
        status->deviceAnswers(deviceId);
    if (deviceId != selectedDeviceId)
        return;
    if (state == ServiceMode) {
        setPxuActionButtonsState(true, true);
        deviceActions->lockForServiceMode();
    } else if (state == Disconnected) {
        setPxuActionButtonsState(false, false);
    } else {
        setPxuActionButtonsState(true, true);
        on_settingsUndoButton_clicked();
    }
}

// ---- Settings panel ----

void MainWindow::on_settingsUndoButton_clicked()
{
    settingsController->read();
}

void MainWindow::on_settingsDefaultButton_clicked()
{
    settingsController->applyDefaults();
}

void MainWindow::on_settingsOpenDetectionDelayCheckBox_toggled(bool checked)
{
    // Also toggled while the form is set up, before the controller exists.
    if (settingsController)
        settingsController->openDetectionToggled(checked);
}

void MainWindow::processPxuSettings(QByteArray serialResponse)
{
    settingsController->processPxuSettings(serialResponse);
}

void MainWindow::on_settingsSaveButton_clicked()
{
    settingsController->save();
}
