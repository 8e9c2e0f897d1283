#include "MainWindow.h"
#include "ui_MainWindow.h"

#include "DeviceActions.h"
#include "DeviceDetailTable.h"
#include "DeviceOverviewTable.h"
#include "DisconnectNotice.h"
#include "EngineOwner.h"
#include "FileLogger.h"
#include "ImportExportControl.h"
#include "LogControls.h"
#include "ElidedLabel.h"
#include "MainWindowLayout.h"
#include "MainWindowPlot.h"
#include "SerialProcessor.h"
#include "SerialPortOpenAdvice.h"
#include "SettingsMenu.h"
#include "SettingsPanelController.h"
#include "RememberedPxus.h"
#include "StatusIndicators.h"
#include "ToolWindows.h"
#include "Constants.h"

#include <QAbstractItemView>
#include <QAbstractButton>
#include <QCloseEvent>
#include <QShowEvent>
#include <QFileInfo>
#include <QLabel>
#include <QGraphicsColorizeEffect>
#include <QMessageBox>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <QToolBox>

namespace {

constexpr int ScanProgressTimeout = 2500;

} // namespace

MainWindow::MainWindow(const CommandLineOptions &options, const MainWindowEnvironment &environment,
                       QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
    , startupOptions(options)
    , environment(environment)
{
    ui->setupUi(this);
    windowLayout = std::make_unique<MainWindowLayout>(this, ui);
    init();
    initVariables();

    ui->logoLabel->setStyleSheet(QStringLiteral("#logoLabel { border-image: url(%1/%2%3) 2; border: 2px transparent; }")
                                     .arg(IMAGE_RESOURCE_FOLDER, APPLICATION_BRAND, LOGO_RESOURCE_SUFFIX));

    QPalette pal = palette();
    pal.setBrush(QPalette::All, backgroundRole(), QBrush(Qt::gray));
    setPalette(pal);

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
    delete deviceOverviewTable;
    // The controllers watch widgets of the form; they go before the widgets do.
    delete deviceDetailTable;
    delete mainWindowPlot;
    delete statusIndicators;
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
    connect(engineOwner, &EngineOwner::runStarting, this,
            [this]() { serialProcessor->setRememberedDevices(RememberedPxus::forPort(portName)); });
    connect(engineOwner, &EngineOwner::busAlive, this, &MainWindow::processBusAlive);
    connect(engineOwner, &EngineOwner::connectionRestored, this, [this]() {
        statusBar()->showMessage(tr("Connection restored at %1")
                                     .arg(QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))),
                                 5000);
    });
    connect(engineOwner, &EngineOwner::connectionLost, this, [this]() {
        markDataOld(tr("connection lost at %1").arg(QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))));
        statusBar()->showMessage(tr("The serial port is gone; trying to open it again every 2 s"));
    });
    connect(engineOwner, &EngineOwner::communicationFailed, this, &MainWindow::serialProcessorCommunicationError);

    connect(serialProcessor, &SerialProcessor::stopped, this, &MainWindow::serialProcessorStopped);
    connect(serialProcessor, &SerialProcessor::pxuDisconnected, this, &MainWindow::serialProcessorPxuDisconnected);
    // Discovery adds PXUs and a find that never answered leaves: the count follows.
    connect(serialProcessor, &SerialProcessor::deviceListChanged, this,
            [this]() { deviceCountLabel->setText(deviceCountText()); });
    connect(serialProcessor, &SerialProcessor::pxuListInitializationStateChange, this,
            &MainWindow::serialProcessorPxuInitializationStateChange);
    connect(serialProcessor, &SerialProcessor::pxuListInitializationProgress, this,
            &MainWindow::serialProcessorPxuInitializationProgress);
    connect(serialProcessor, &SerialProcessor::externalCommandsInQueueUpdated, this,
            &MainWindow::serialProcessorExternalCommandQueueUpdated);
    connect(serialProcessor, &SerialProcessor::pxuStateUpdated, this, &MainWindow::processPxuStateUpdated);
    connect(serialProcessor, &SerialProcessor::generalInformationUpdated, this,
            [this]() { lastDataTime = QTime::currentTime(); });
    connect(serialProcessor, &SerialProcessor::pxuListInitializationStateChange, this, [this](bool initializing) {
        if (!initializing)
            processScanFinished();
    });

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
    connect(toolWindows, &ToolWindows::trackingShown, settingsController, &SettingsPanelController::markStale);
    connect(toolWindows, &ToolWindows::trackingHidden, settingsController, &SettingsPanelController::read);
    connect(importExport, &ImportExportControl::actionsAllowed, this,
            [this](bool enabled) { setPxuActionButtonsState(enabled, true); });
    connect(importExport, &ImportExportControl::importEnded, this,
            [this]() { processSelectedPxuChanged(selectedDeviceId); });

    deviceDetailTable = new DeviceDetailTable(ui->deviceDetailTableView, this);
    // Each mask comes right before its sample, so the views take it first.
    connect(serialProcessor, &SerialProcessor::unconfirmedRowsUpdated, deviceDetailTable,
            &DeviceDetailTable::processUnconfirmedRows);
    connect(serialProcessor, &SerialProcessor::generalInformationUpdated, deviceDetailTable,
            &DeviceDetailTable::processData);

    deviceOverviewTable = new DeviceOverviewTable(ui->deviceOverviewTableView, this);
    connect(deviceOverviewTable, &DeviceOverviewTable::selectedPXUChanged, this,
            &MainWindow::processSelectedPxuChanged);
    connect(serialProcessor, &SerialProcessor::unconfirmedRowsUpdated, deviceOverviewTable,
            &DeviceOverviewTable::processUnconfirmedRows);
    connect(serialProcessor, &SerialProcessor::generalInformationUpdated, deviceOverviewTable,
            &DeviceOverviewTable::processData);

    fileLogger = new FileLogger(this);
    connect(serialProcessor, &SerialProcessor::generalInformationUpdated, fileLogger, &FileLogger::processData);
    logControls = std::make_unique<LogControls>(ui, fileLogger, this);

    mainWindowPlot = new MainWindowPlot(ui->plotWidget, this);
    connect(serialProcessor, &SerialProcessor::generalInformationUpdated, mainWindowPlot,
            &MainWindowPlot::processData);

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

    statusIndicators =
        new StatusIndicators(ui->serviceModeLed, ui->openShortLed, ui->earthFaultLed, ui->maintenanceLed, this);
    connect(serialProcessor, &SerialProcessor::unconfirmedRowsUpdated, statusIndicators,
            &StatusIndicators::processUnconfirmedRows);
    connect(serialProcessor, &SerialProcessor::generalInformationUpdated, statusIndicators,
            &StatusIndicators::processData);

    // Elided with the whole text as tooltip: on a narrow window the texts
    // shorten instead of running into each other.
    deviceCountLabel = new ElidedLabel(this);
    deviceCountLabel->setObjectName(QStringLiteral("deviceCountLabel"));
    commandQueueLabel = new ElidedLabel(this);
    commandQueueLabel->setObjectName(QStringLiteral("commandQueueLabel"));
    disconnectedLabel = new ElidedLabel(this);
    disconnectedLabel->setObjectName(QStringLiteral("disconnectedLabel"));
    // No stretch: each takes the width of its text while there is room.
    statusBar()->addWidget(deviceCountLabel);
    statusBar()->addWidget(commandQueueLabel);
    // Permanent: a passing status message must not hide why the data is old.
    statusBar()->addPermanentWidget(disconnectedLabel);

    disconnectNotice = new DisconnectNotice;
    connect(disconnectNotice, &DisconnectNotice::dismissed, this, &MainWindow::updateDisconnectedLabel);
    windowLayout->putAboveForm(disconnectNotice);
}

void MainWindow::initVariables()
{
    deviceListLoading = false;
}

void MainWindow::retranslate()
{
    ui->startButton->setText(ui->startButton->isChecked() ? tr("Stop") : tr("Start"));
    logControls->retranslate();
    deviceCountLabel->setText(deviceCountText());
    // The last reported length, not a fixed 0: commands may be waiting.
    commandQueueLabel->setText(tr("Serial commands in queue: ") + QString::number(commandsInQueue));
    disconnectNotice->retranslate();
    updateDisconnectedLabel();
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
        deviceCountLabel->setText(deviceCountText());
        statusBar()->clearMessage();
        mainWindowPlot->reset();
        processSelectedPxuChanged(selectedDeviceId);
    } else {
        engineOwner->requestStop();
        ui->startButton->setText(tr("Start"));
        mainWindowPlot->setZoomEnabled(true);
        markDataOld(tr("polling stopped at %1").arg(QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))));
    }

    setPxuActionButtonsState(deviceListLoading ? false : checked, true);
}

void MainWindow::processBusAlive()
{
    markDataLive();
}

QList<QWidget *> MainWindow::liveDataViews() const
{
    return {ui->deviceOverviewTableView, ui->deviceDetailTableView, ui->plotWidget, ui->serviceModeLed,
            ui->openShortLed,           ui->earthFaultLed,         ui->maintenanceLed};
}

QString MainWindow::lastKnownText() const
{
    return lastDataTime.isValid()
               ? tr("last known at %1").arg(lastDataTime.toString(QStringLiteral("hh:mm:ss")))
               : QString();
}

void MainWindow::markDataOld(const QString &why)
{
    dataOld = true;
    oldDataReason = why;
    // The values stay in view as what was last heard, said so in words and
    // in the look of the tables, never as the present state.
    const QString toolTip = lastKnownText().isEmpty() ? why : why + QLatin1String(": ") + lastKnownText();
    for (QWidget *view : liveDataViews()) {
        view->setProperty("dataOld", true);
        // A colour effect greys what paints itself (lamps, plot); the
        // tables get grey cells from the style sheet, as the effect does
        // not reach a scroll area's viewport.
        view->setGraphicsEffect(nullptr);
        if (auto *itemView = qobject_cast<QAbstractItemView *>(view)) {
            view->setStyleSheet(
                QStringLiteral("QAbstractItemView { background: #d0d0d0; color: #505050; font-style: italic; }"));
            itemView->viewport()->setToolTip(toolTip);
        } else {
            auto *grey = new QGraphicsColorizeEffect(view);
            grey->setColor(Qt::gray);
            grey->setStrength(0.8);
            view->setGraphicsEffect(grey);
            view->setToolTip(toolTip);
        }
    }
    deviceDetailTable->setDataOld(true, toolTip);
    updateDisconnectedLabel();
    setPxuActionButtonsState(false, false);
}

void MainWindow::markDataLive()
{
    if (!dataOld)
        return;
    dataOld = false;
    deviceDetailTable->setDataOld(false);
    oldDataReason.clear();
    for (QWidget *view : liveDataViews()) {
        view->setProperty("dataOld", false);
        view->setGraphicsEffect(nullptr);
        if (auto *itemView = qobject_cast<QAbstractItemView *>(view)) {
            view->setStyleSheet(QString());
            itemView->viewport()->setToolTip(QString());
        } else {
            view->setToolTip(QString());
        }
    }
    updateDisconnectedLabel();
    if (!deviceListLoading)
        processPxuStateUpdated(selectedDeviceId, serialProcessor->deviceState(selectedDeviceId));
}

void MainWindow::updateDisconnectedLabel()
{
    QStringList parts;
    if (dataOld)
        parts << (lastKnownText().isEmpty() ? oldDataReason : oldDataReason + QLatin1String(", ") + tr("values %1").arg(lastKnownText()));
    const QStringList lost = disconnectNotice->entries();
    if (!lost.isEmpty())
        parts << tr("Disconnected: %1").arg(lost.join(QStringLiteral(", ")));
    disconnectedLabel->setText(parts.join(QStringLiteral("  |  ")));
}

void MainWindow::on_reloadDevicesButton_clicked()
{
    deviceListLoading = true;
    serialProcessor->requestDeviceListReload();
    ui->startButton->setChecked(true);
    deviceCountLabel->setText(tr("Loading PXU device list..."));
}

void MainWindow::processComPortUpdated(QString comPort)
{
    useEnginePort(comPort);
    portName = comPort;
    settingsMenu->setActivePort(comPort);
    deviceListLoading = true;
    serialProcessor->requestDeviceListReload();
    deviceCountLabel->setText(tr("Loading PXU device list..."));
    // The new port is opened by a fresh run; the running one ends first.
    if (ui->startButton->isChecked())
        engineOwner->restart();
    else
        ui->startButton->setChecked(true);
}

void MainWindow::serialProcessorPxuInitializationProgress(int checked, int found)
{
    statusBar()->showMessage(tr("Scanning for connected PXU's...  PXU's Checked %1, PXU's Found %2")
                                 .arg(checked)
                                 .arg(found),
                             ScanProgressTimeout);
}

void MainWindow::serialProcessorPxuInitializationStateChange(bool initialization)
{
    ui->reloadDevicesButton->setEnabled(!initialization);
    setPxuActionButtonsState(!initialization, true);
    if (initialization) {
        if (QAbstractItemModel *model = ui->deviceOverviewTableView->model())
            model->removeRows(0, model->rowCount());
    } else {
        deviceListLoading = false;
        deviceCountLabel->setText(deviceCountText());
        statusBar()->clearMessage();
    }
}

void MainWindow::processScanFinished()
{
    QStringList found = serialProcessor->deviceList();
    RememberedPxus::store(portName, found);
    if (!found.isEmpty()) {
        // The lowest address first, whichever PXU the poll reaches first.
        found.sort();
        deviceOverviewTable->preferSelection(found.first());
        return;
    }
    // Nothing answered on this port: no view may go on showing a PXU of
    // the port before.
    processSelectedPxuChanged(QString());
    deviceDetailTable->clear();
    mainWindowPlot->setDevice(QString());
    mainWindowPlot->reset();
    statusIndicators->resetIndicators();
}

QString MainWindow::deviceCountText() const
{
    const int count = serialProcessor->deviceCount();
    QString text = tr("Available PXU's: %n.", nullptr, count);
    if (count == 0 && !deviceListLoading && engineOwner->isWanted())
        text += QLatin1Char(' ') + tr("No PXU answered on this port.");
    return text;
}

void MainWindow::serialProcessorExternalCommandQueueUpdated(int commandsInQueue)
{
    this->commandsInQueue = commandsInQueue;
    commandQueueLabel->setText(tr("Serial commands in queue: ") + QString::number(commandsInQueue));
}

void MainWindow::serialProcessorStopped()
{
    // Only ever the end of a run this window asked to end (Stop, a port
    // change, a reconnect try): the Start button already says what is wanted.
    statusIndicators->resetIndicators();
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
    deviceCountLabel->setText(tr("Serial communication failed."));
    showCommunicationFailure();
}

void MainWindow::showCommunicationFailure()
{
    // One box, never modal: it must not block Stop or the log controls,
    // and a second failure shows the same box again rather than another.
    if (!communicationFailureBox) {
        communicationFailureBox = new QMessageBox(QMessageBox::Critical, tr("Error"),
                                                  tr("Cannot establish the serial communication, check the serial port settings!"),
                                                  QMessageBox::Ok, this);
        communicationFailureBox->setObjectName(QStringLiteral("communicationFailureBox"));
        communicationFailureBox->setWindowModality(Qt::NonModal);
    }
    // What to do about it, where the port's state tells (locked, missing, no rights).
    communicationFailureBox->setInformativeText(SerialPortOpenAdvice().adviceFor(serialProcessor->currentComPort()));
    communicationFailureBox->show();
    communicationFailureBox->raise();
}

void MainWindow::serialProcessorPxuDisconnected(QString deviceId)
{
    if (deviceId == selectedDeviceId)
        setPxuActionButtonsState(false, false);
    disconnectNotice->addDisconnect(deviceId, QTime::currentTime());
    updateDisconnectedLabel();
}

void MainWindow::processSelectedPxuChanged(QString deviceId)
{
    settingsController->setSelectedDevice(deviceId);
    deviceActions->setSelectedDevice(deviceId);
    selectedDeviceId = deviceId;
    deviceDetailTable->setSelectedDevice(deviceId);
    fileLogger->setSelectedDeviceId(deviceId);
    mainWindowPlot->setDevice(deviceId);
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
    if (dataOld)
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
    if (state != Disconnected && disconnectNotice->entries().size() > 0) {
        disconnectNotice->removeDevice(deviceId);
        updateDisconnectedLabel();
    }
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
