#include "MainWindow.h"
#include "ui_MainWindow.h"

#include "BusMonitorWindow.h"
#include "CheckBoxDelegate.h"
#include "ChangeCommand.h"
#include "DeviceDetailTable.h"
#include "DeviceOverviewTable.h"
#include "DisconnectNotice.h"
#include "EngineOwner.h"
#include "ExecuteCommand.h"
#include "FileLogger.h"
#include "ElidedLabel.h"
#include "FlowLayout.h"
#include "WheelNeedsFocus.h"
#include "MainWindowPlot.h"
#include "ObxTracking.h"
#include "PxuCommandNumber.h"
#include "PxuDecoding.h"
#include "PxuSettingsFields.h"
#include "PxuSettingsWrite.h"
#include "RequestCommand.h"
#include "SerialProcessor.h"
#include "SerialPortOpenAdvice.h"
#include "SettingsMenu.h"
#include "SettingsBoxColumns.h"
#include "SettingsPanel.h"
#include "RememberedPxus.h"
#include "StatusIndicators.h"
#include "Constants.h"

#include <QAbstractItemView>
#include <QAbstractButton>
#include <QCloseEvent>
#include <QShowEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QGraphicsColorizeEffect>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <QToolBox>

namespace {

constexpr int ScanProgressTimeout = 2500;
constexpr int WriteReportTimeout = 15000;
// Height a window manager's title bar typically takes above the window.
constexpr int TitleBarAllowance = 32;

QRect desktopGeometry()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry() : QRect();
}

} // namespace

MainWindow::MainWindow(const CommandLineOptions &options, const MainWindowEnvironment &environment,
                       QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
    , startupOptions(options)
    , environment(environment)
{
    ui->setupUi(this);
    arrangeLayout();
    init();
    initVariables();

    ui->logoLabel->setStyleSheet(QStringLiteral("#logoLabel { border-image: url(%1/%2%3) 2; border: 2px transparent; }")
                                     .arg(IMAGE_RESOURCE_FOLDER, APPLICATION_BRAND, LOGO_RESOURCE_SUFFIX));

    QPalette pal = palette();
    pal.setBrush(QPalette::All, backgroundRole(), QBrush(Qt::gray));
    setPalette(pal);

    // Nothing in the panel belongs to a PXU until one has sent its settings.
    settingsPanel->clear();
    settingsPanel->openDetectionToggled(ui->settingsOpenDetectionDelayCheckBox->isChecked());

    loadApplicationState();
    ui->startButton->setChecked(true);
}

MainWindow::~MainWindow()
{
    // The engine stops before anything it feeds goes; the job and the
    // tracking window point at it, so they go before it does.
    engineOwner->stop();
    delete importExportDeviceSettings;
    delete obxTracking;
    delete busMonitor;  // reads the engine's record queue
    delete engineOwner;
    delete deviceOverviewTable;
    // The controllers watch widgets of the form; they go before the widgets do.
    delete deviceDetailTable;
    delete mainWindowPlot;
    delete statusIndicators;
    delete ui;
}

void MainWindow::arrangeLayout()
{
    WheelNeedsFocus::install(this);
    settingsBoxColumns = new SettingsBoxColumns(ui, ui->rightSidePanelsScrollArea, this);
    // The buttons and the global status share a row when there is room and
    // wrap onto two rows on a narrow window.
    auto *topLayout = new FlowLayout(ui->topLayoutWidget, 12, 4);
    topLayout->setContentsMargins(0, 0, 0, 8);
    topLayout->addWidget(ui->topButtonsWidget);
    topLayout->addWidget(ui->globalStatusWidget);

    // Extra room goes to the tables and the plot; the side panel keeps its width.
    ui->leftAndRightLayoutSplitter->setStretchFactor(0, 1);
    ui->leftAndRightLayoutSplitter->setStretchFactor(1, 0);
    ui->deviceOverviewAndPlotSplitter->setStretchFactor(0, 1);
    ui->deviceOverviewAndPlotSplitter->setStretchFactor(1, 0);
    ui->deviceOverviewAndPlotSplitter->setStretchFactor(2, 2);

    // The designed size is for a large screen; on a laptop the window starts
    // within the free desktop, leaving room for the title bar.
    // A screen smaller than the window's minimum gains nothing from it: there
    // the designed size stays, so the window never starts at its bare minimum.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QSize room = screen->availableGeometry().size() - QSize(0, TitleBarAllowance);
        const QSize least = minimumSizeHint();
        QSize start = size();
        if (room.width() >= least.width())
            start.setWidth(qMin(start.width(), room.width()));
        if (room.height() >= least.height())
            start.setHeight(qMin(start.height(), room.height()));
        resize(start);
    }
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

    settingsPanel = new SettingsPanel(ui, this);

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
    connect(fileLogger, &FileLogger::fileOpenFailed, this, &MainWindow::processFileOpenFailed);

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

    // The notice sits above the form, so it never covers the controls.
    disconnectNotice = new DisconnectNotice;
    connect(disconnectNotice, &DisconnectNotice::dismissed, this, &MainWindow::updateDisconnectedLabel);
    QWidget *form = takeCentralWidget();
    auto *central = new QWidget;
    auto *centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    centralLayout->setSpacing(0);
    centralLayout->addWidget(disconnectNotice);
    centralLayout->addWidget(form, 1);
    setCentralWidget(central);
}

void MainWindow::initVariables()
{
    deviceListLoading = false;
}

void MainWindow::retranslate()
{
    ui->startButton->setText(ui->startButton->isChecked() ? tr("Stop") : tr("Start"));
    ui->logStartStopButton->setText(ui->logStartStopButton->isChecked() ? tr("Stop") : tr("Start"));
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
    // What the panel shows belongs to the PXU it was read from; another
    // PXU starts from empty fields until its own replies are in.
    if (deviceId != selectedDeviceId) {
        settingsPanel->clear();
        writeReport.clear();
    }
    selectedDeviceId = deviceId;
    deviceDetailTable->setSelectedDevice(deviceId);
    fileLogger->setSelectedDeviceId(deviceId);
    mainWindowPlot->setDevice(deviceId);
    processPxuStateUpdated(deviceId, serialProcessor->deviceState(deviceId));
    on_settingsUndoButton_clicked();
}

void MainWindow::on_exportDeviceSettingsButton_clicked()
{
    const QString fileName =
        QFileDialog::getSaveFileName(this, tr("Select File"), QString(), QStringLiteral("(*.csv)"));
    if (fileName.isEmpty())
        return;
    delete importExportDeviceSettings;
    importExportDeviceSettings = new ImportExportDeviceSettings(serialProcessor, this);
    connect(importExportDeviceSettings, &ImportExportDeviceSettings::statusChanged, this,
            &MainWindow::processExportImportStatus);
    connect(importExportDeviceSettings, &ImportExportDeviceSettings::fileOpenFailed, this,
            &MainWindow::processFileOpenFailed);
    importExportDeviceSettings->exportDeviceSettings(fileName);
}

void MainWindow::on_importDeviceSettingsButton_clicked()
{
    const QString fileName =
        QFileDialog::getOpenFileName(this, tr("Select File"), QString(), QStringLiteral("(*.csv)"));
    if (fileName.isEmpty())
        return;
    delete importExportDeviceSettings;
    importExportDeviceSettings = new ImportExportDeviceSettings(serialProcessor, this);
    connect(importExportDeviceSettings, &ImportExportDeviceSettings::statusChanged, this,
            &MainWindow::processExportImportStatus);
    connect(importExportDeviceSettings, &ImportExportDeviceSettings::fileOpenFailed, this,
            &MainWindow::processFileOpenFailed);
    importExportDeviceSettings->importDeviceSettings(fileName);
}

void MainWindow::processExportImportStatus(ImportExportDeviceSettings::ImportExportStatus state)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, state]() { processExportImportStatus(state); }, Qt::QueuedConnection);
        return;
    }

    enum Box { NoBox, InformationBox, CriticalBox };
    bool enable = true;
    QString statusText;
    int statusTimeout = 5000;
    Box box = NoBox;
    QString boxText;
    bool refreshSelection = false;

    switch (state) {
    case ImportExportDeviceSettings::ExportStarted:
        enable = false;
        statusText = tr("Exporting PXU settings");
        statusTimeout = 0;
        break;
    case ImportExportDeviceSettings::ExportFinished:
        statusText = tr("Exporting PXU settings finished");
        box = InformationBox;
        boxText = tr("Exporting PXU settings finished!");
        break;
    case ImportExportDeviceSettings::ExportFailed:
        statusText = tr("Exporting PXU settings failed");
        box = CriticalBox;
        boxText = tr("Exporting PXU settings failed!");
        break;
    case ImportExportDeviceSettings::ImportStarted:
        enable = false;
        statusText = tr("Importing PXU settings");
        statusTimeout = 0;
        break;
    case ImportExportDeviceSettings::ImportFinished:
        statusText = tr("Importing PXU settings finished");
        box = InformationBox;
        boxText = tr("Importing PXU settings finished!");
        refreshSelection = true;
        break;
    case ImportExportDeviceSettings::ImportFailed:
        statusText = tr("Importing PXU settings failed");
        box = CriticalBox;
        boxText = tr("Importing PXU settings failed!");
        refreshSelection = true;
        break;
    case ImportExportDeviceSettings::ImportFailedNotAllConnected:
        statusText = tr("Importing PXU settings failed, not all PXU's are connected");
        box = CriticalBox;
        boxText = tr("Importing PXU settings failed, not all PXU's' are connected!");
        refreshSelection = true;
        break;
    case ImportExportDeviceSettings::ImportFailedSettingsMissing:
        statusText = tr("Importing PXU settings failed, settings are missing for connected PXU's");
        box = CriticalBox;
        boxText = tr("Importing PXU settings failed, settings are missing for connected PXU's!");
        refreshSelection = true;
        break;
    default:
        return;
    }

    // The job knows which PXUs were silent, which line was refused and what
    // else the user should know about an import.
    if (importExportDeviceSettings && state == ImportExportDeviceSettings::ExportFinished
        && !importExportDeviceSettings->unansweredDevices().isEmpty()) {
        boxText += QLatin1Char('\n')
                   + tr("No answer from PXU's: %1").arg(importExportDeviceSettings->unansweredDevices().join(QStringLiteral(", ")));
    }
    const bool importOutcome = state == ImportExportDeviceSettings::ImportFinished
                               || state == ImportExportDeviceSettings::ImportFailed
                               || state == ImportExportDeviceSettings::ImportFailedNotAllConnected
                               || state == ImportExportDeviceSettings::ImportFailedSettingsMissing;
    if (importExportDeviceSettings && importOutcome && !importExportDeviceSettings->importDetails().isEmpty()) {
        boxText += QLatin1Char('\n') + importExportDeviceSettings->importDetails();
    }

    setPxuActionButtonsState(enable, true);
    statusBar()->showMessage(statusText, statusTimeout);
    if (box == InformationBox)
        openMessageBox(QMessageBox::Information, tr("Information"), boxText);
    else if (box == CriticalBox)
        openMessageBox(QMessageBox::Critical, tr("Error"), boxText);
    // The panel shows what the PXU really holds after an import, whatever its outcome.
    if (refreshSelection)
        processSelectedPxuChanged(selectedDeviceId);
}

void MainWindow::on_logSelectedRadioButton_clicked()
{
    fileLogger->setLogMode(FileLogger::LogSelected);
}

void MainWindow::on_logAllRadioButton_clicked()
{
    fileLogger->setLogMode(FileLogger::LogAll);
}

void MainWindow::on_logFileBrowseButton_clicked()
{
    // Logging appends, so choosing an existing file asks no overwrite question.
    const QString fileName = QFileDialog::getSaveFileName(this, tr("Log File"), QString(),
                                                          QStringLiteral("(*.csv)"), nullptr,
                                                          QFileDialog::DontConfirmOverwrite);
    if (fileName.isEmpty())
        return;
    ui->logFilePathText->setText(fileName);
    ui->logStartStopButton->click();
}

void MainWindow::on_logStartStopButton_toggled(bool checked)
{
    if (checked) {
        fileLogger->setFilePath(ui->logFilePathText->text());
        fileLogger->setLogIntervalSeconds(ui->logSpeedSpinBox->value());
        ui->logStartStopButton->setText(tr("Stop"));
    } else {
        ui->logStartStopButton->setText(tr("Start"));
    }
    // Path, interval and mode stay fixed during a run.
    ui->logAllRadioButton->setEnabled(!checked);
    ui->logSelectedRadioButton->setEnabled(!checked);
    ui->logSpeedSpinBox->setEnabled(!checked);
    ui->logFilePathText->setEnabled(!checked);
    ui->logFileBrowseButton->setEnabled(!checked);

    // A file that cannot be opened springs the button back (the logger has
    // already reported why), which restores the controls.
    if (!fileLogger->setLoggingEnabled(checked) && checked)
        ui->logStartStopButton->click();
}

void MainWindow::processFileOpenFailed(const QString &filePath, const QString &reason)
{
    openMessageBox(QMessageBox::Critical, tr("Error"),
                   tr("The file \"%1\" cannot be opened: %2").arg(QDir::toNativeSeparators(filePath), reason));
}

void MainWindow::openMessageBox(QMessageBox::Icon icon, const QString &title, const QString &text)
{
    // Opened, not run: job results arrive from the bus, and the window keeps
    // polling and drawing while the user reads them.
    auto *box = new QMessageBox(icon, title, text, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void MainWindow::on_settingsMenuButton_clicked()
{
    settingsMenu->show();
}

void MainWindow::loadApplicationState()
{
    QSettings settings(ORGANISATION_NAME, APPLICATION_NAME);
    // A layout saved on another monitor arrangement could put the window off screen.
    if (settings.contains(KEY_SCREEN_GEOMETRY) && settings.value(KEY_SCREEN_GEOMETRY).toRect() == desktopGeometry()) {
        if (settings.contains(KEY_GEOMETRY))
            restoreGeometry(settings.value(KEY_GEOMETRY).toByteArray());
        if (settings.contains(KEY_WINDOW_STATE))
            restoreState(settings.value(KEY_WINDOW_STATE).toByteArray(), 0);
    }
}

void MainWindow::restoreSplitters()
{
    // Once the window has its size: restored into a window that is still
    // to be laid out, the splitters would be shared out again, a pixel off.
    QSettings settings(ORGANISATION_NAME, APPLICATION_NAME);
    if (settings.contains(KEY_LEFT_AND_RIGHT_LAYOUT_SPLITTER))
        ui->leftAndRightLayoutSplitter->restoreState(settings.value(KEY_LEFT_AND_RIGHT_LAYOUT_SPLITTER).toByteArray());
    if (settings.contains(KEY_DEVICE_OVERVIEW_AND_PLOT_SPLITTER))
        ui->deviceOverviewAndPlotSplitter->restoreState(
            settings.value(KEY_DEVICE_OVERVIEW_AND_PLOT_SPLITTER).toByteArray());
    settingsBoxColumns->followWindowWidth();
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!splittersRestored) {
        splittersRestored = true;
        restoreSplitters();
    }
}

void MainWindow::saveApplicationState()
{
    QSettings settings(ORGANISATION_NAME, APPLICATION_NAME);
    settings.setValue(KEY_GEOMETRY, saveGeometry());
    settings.setValue(KEY_WINDOW_STATE, saveState(0));
    settings.setValue(KEY_SCREEN_GEOMETRY, desktopGeometry());
    settings.setValue(KEY_DEVICE_OVERVIEW_AND_PLOT_SPLITTER, ui->deviceOverviewAndPlotSplitter->saveState());
    settings.setValue(KEY_LEFT_AND_RIGHT_LAYOUT_SPLITTER, ui->leftAndRightLayoutSplitter->saveState());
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
        settingsBoxColumns->measure();
    }
}

// ---- Device actions ----

void MainWindow::queueAction(const QString &address, const char *data)
{
    // Without a selection there is no address to send to; the frame would be malformed.
    if (address.isEmpty())
        return;
    serialProcessor->addExternalCommand(new ExecuteCommand(address, PxuCommandNumber::Action, QByteArray(data)));
}

void MainWindow::on_obxResetButton_clicked()
{
    queueAction(selectedDeviceId, "00");
}

void MainWindow::on_pxuResetButton_clicked()
{
    queueAction(selectedDeviceId, "01");
}

void MainWindow::on_serviceModeButton_clicked()
{
    if (selectedDeviceId.isEmpty())
        return;
    queueAction(selectedDeviceId, "03");
    // Not waiting for the PXU to report it: a second request would be pointless.
    ui->obxResetButton->setEnabled(false);
    ui->obxTrackingButton->setEnabled(false);
    ui->serviceModeButton->setEnabled(false);
}

bool MainWindow::confirmBroadcast(const QString &question)
{
    // Asked from the user's own click: one press reaches every PXU at once.
    return QMessageBox::question(this, tr("All PXU's"), question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No)
        == QMessageBox::Yes;
}

void MainWindow::on_allObxResetButton_clicked()
{
    const int count = serialProcessor->deviceCount();
    if (confirmBroadcast(tr("Reset the OBX's of all %n PXU's on the bus?", nullptr, count)))
        queueAction(QStringLiteral("FF"), "00");
}

void MainWindow::on_allPxuResetButton_clicked()
{
    const int count = serialProcessor->deviceCount();
    if (confirmBroadcast(tr("Reset all %n PXU's on the bus?", nullptr, count)))
        queueAction(QStringLiteral("FF"), "01");
}

void MainWindow::on_allServiceModeButton_clicked()
{
    const int count = serialProcessor->deviceCount();
    if (confirmBroadcast(tr("Put all %n PXU's on the bus in service mode?", nullptr, count)))
        queueAction(QStringLiteral("FF"), "03");
}

void MainWindow::on_busMonitorButton_clicked()
{
    if (!busMonitor)
        busMonitor = new BusMonitorWindow(serialProcessor->exchangeRecords(), this);
    busMonitor->show();
    busMonitor->raise();
    busMonitor->activateWindow();
}

void MainWindow::on_obxTrackingButton_clicked()
{
    // One tracking window at a time: the new one replaces the previous one.
    // It shows itself and offers a run.
    delete obxTracking;
    obxTracking = new ObxTracking(selectedDeviceId, serialProcessor,
                                  TrackingTimeScale(environment.trackingTimeScale), this);
    obxTracking->installEventFilter(this);
    if (obxTracking->isVisible())
        setSettingsFieldsFresh(QString());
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
    for (QWidget *widget : {static_cast<QWidget *>(ui->settingsBox), static_cast<QWidget *>(ui->actionBox),
                            static_cast<QWidget *>(ui->exportDeviceSettingsButton),
                            static_cast<QWidget *>(ui->importDeviceSettingsButton),
                            static_cast<QWidget *>(ui->pxuResetButton)})
        widget->setEnabled(enabled);
    // A running log can always be stopped.
    ui->logToFileBox->setEnabled(enabled || ui->logStartStopButton->isChecked());

    // In service mode these stay as they are: the PXU refuses them until it leaves it.
    if (serialProcessor->deviceState(selectedDeviceId) != ServiceMode) {
        for (QWidget *widget : {static_cast<QWidget *>(ui->obxResetButton),
                                static_cast<QWidget *>(ui->serviceModeButton),
                                static_cast<QWidget *>(ui->obxTrackingButton)})
            widget->setEnabled(enabled);
        ui->settingsMuteCheckBox->setEnabled(enabled && settingsReadFrom == selectedDeviceId
                                             && !selectedDeviceId.isEmpty());
    }

    if (updateCheckBoxState) {
        if (auto *delegate = dynamic_cast<CheckBoxDelegate *>(ui->deviceOverviewTableView->itemDelegateForColumn(0))) {
            delegate->setEnabled(enabled);
            ui->deviceOverviewTableView->viewport()->repaint();
        }
    }
}

void MainWindow::processEnablePxuActionButtonState(QByteArray serialData)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, serialData]() { processEnablePxuActionButtonState(serialData); }, Qt::QueuedConnection);
        return;
    }
    int code = 0;
    switch (PxuSettingsWrite::outcomeOf(serialData, &code)) {
    case PxuSettingsWrite::Written:
        statusBar()->showMessage(tr("Settings written to PXU %1.").arg(writingTo), 10000);
        break;
    case PxuSettingsWrite::Refused:
        writeReport = tr("PXU %1 refused the settings (code %2): they were not stored.").arg(writingTo).arg(code);
        break;
    case PxuSettingsWrite::NoAnswer:
        writeReport = tr("PXU %1 did not answer the settings write.").arg(writingTo);
        break;
    }
    // Until the PXU's settings are read again; then the report says what it holds.
    if (!writeReport.isEmpty())
        statusBar()->showMessage(writeReport, WriteReportTimeout);
    setPxuActionButtonsState(true, true);
    // The panel then shows what the PXU really stored.
    on_settingsUndoButton_clicked();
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
        ui->obxResetButton->setEnabled(false);
        ui->obxTrackingButton->setEnabled(false);
        ui->serviceModeButton->setEnabled(false);
        ui->settingsMuteCheckBox->setEnabled(false);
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
    // Until the reply is in, the fields hold nothing of this PXU.
    setSettingsFieldsFresh(QString());
    // Nothing to read without a selection (an empty address makes no valid frame).
    if (selectedDeviceId.isEmpty())
        return;
    serialProcessor->addExternalCommand(
        new RequestCommand(selectedDeviceId, PxuCommandNumber::FirmwareId, QByteArray(), this, &MainWindow::processPxuSettings));
    serialProcessor->addExternalCommand(
        new ExecuteCommand(selectedDeviceId, PxuCommandNumber::ReadSettings, QByteArray(), this, &MainWindow::processPxuSettings));
}

void MainWindow::on_settingsDefaultButton_clicked()
{
    PxuSettingsFields fields = settingsPanel->fields();
    fields.applyDefaults();
    // The OBX count stays as it is; held outside the limits it stays marked.
    if (settingsPanel->showsHeldOutOfLimits(QStringLiteral("obx-count")))
        fields.obxCount = ui->settingsObxCountSpinBox->value();
    settingsPanel->showSettings(fields);
}

void MainWindow::on_settingsOpenDetectionDelayCheckBox_toggled(bool checked)
{
    if (settingsPanel)
        settingsPanel->openDetectionToggled(checked);
}

void MainWindow::processPxuSettings(QByteArray serialResponse)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, serialResponse]() { processPxuSettings(serialResponse); }, Qt::QueuedConnection);
        return;
    }

    // Both replies carry the address of the PXU that sent them in their
    // first two characters: a late reply of a PXU selected before must not
    // fill the panel of this one.
    if (selectedDeviceId.isEmpty() || !replyComesFrom(serialResponse, selectedDeviceId))
        return;
    const PxuTextReply text = decodeTextReply(serialResponse);
    if (text.valid) {
        settingsPanel->showFirmware(text.text);
        return;
    }
    const PxuSettingsReply reply = decodeSettingsReply(serialResponse);
    if (!reply.valid || reply.settings.address != selectedDeviceId.toInt(nullptr, 16))
        return;
    const PxuSettingsFields held = PxuSettingsFields::fromSettings(reply.settings);
    settingsPanel->showSettings(held);
    setSettingsFieldsFresh(selectedDeviceId);
    if (!writeReport.isEmpty() && writingTo == selectedDeviceId) {
        // After a write that was not stored: what the PXU holds now, where it differs.
        const QString differences = settingsPanel->differences(writtenFields, held);
        statusBar()->showMessage(writeReport + QLatin1Char(' ')
                                     + (differences.isEmpty() ? tr("It holds the values sent all the same.")
                                                              : tr("It now holds: %1.").arg(differences)),
                                 WriteReportTimeout);
        writeReport.clear();
    }
}

bool MainWindow::replyComesFrom(const QByteArray &reply, const QString &deviceId)
{
    bool ok = false;
    const int address = reply.left(2).toInt(&ok, 16);
    return ok && address == deviceId.toInt(nullptr, 16);
}

void MainWindow::setSettingsFieldsFresh(const QString &deviceId)
{
    settingsReadFrom = deviceId;
    const bool fresh = !deviceId.isEmpty();
    for (QWidget *field : {static_cast<QWidget *>(ui->settingsNameInputField),
                           static_cast<QWidget *>(ui->settingsGeneralFaultCheckBox),
                           static_cast<QWidget *>(ui->settingsOpenDetectionDelayCheckBox),
                           static_cast<QWidget *>(ui->settingsEarthLeakageCheckBox),
                           static_cast<QWidget *>(ui->settingsEarthWireLoopCheckBox),
                           static_cast<QWidget *>(ui->settingsServiceModeCheckbox),
                           static_cast<QWidget *>(ui->settingsAmplifierDetectionCheckBox),
                           static_cast<QWidget *>(ui->settingsObxCountSpinBox),
                           static_cast<QWidget *>(ui->settingsDefaultButton),
                           static_cast<QWidget *>(ui->settingsSaveButton)})
        field->setEnabled(fresh);
    ui->settingsOpenDetectionDelaySpinBox->setEnabled(fresh && ui->settingsOpenDetectionDelayCheckBox->isChecked());
    ui->settingsMuteCheckBox->setEnabled(fresh && serialProcessor->deviceState(selectedDeviceId) != ServiceMode);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A tracking run switches the mute of its PXU and restores it: the
    // panel's copy is stale from the moment it shows until it is read again.
    if (watched == obxTracking) {
        if (event->type() == QEvent::Show)
            setSettingsFieldsFresh(QString());
        else if (event->type() == QEvent::Hide)
            on_settingsUndoButton_clicked();
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::on_settingsSaveButton_clicked()
{
    if (selectedDeviceId.isEmpty())
        return;
    if (settingsReadFrom != selectedDeviceId) {
        statusBar()->showMessage(tr("Save refused: the fields do not hold settings read from PXU %1. "
                                    "Press Undo to read them.")
                                     .arg(selectedDeviceId),
                                 10000);
        return;
    }
    setPxuActionButtonsState(false, true);
    writingTo = selectedDeviceId;
    writeReport.clear();
    writtenFields = settingsPanel->fields();

    const PxuSettingsWrite write = settingsPanel->write();
    write.queue(serialProcessor, selectedDeviceId, this, &MainWindow::processEnablePxuActionButtonState);
}
