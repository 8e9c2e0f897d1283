#pragma once

#include "CommandLineOptions.h"
#include "ImportExportDeviceSettings.h"
#include "MainWindowEnvironment.h"
#include "PxuState.h"

#include <QByteArray>
#include <QMainWindow>
#include <QString>

#include <memory>

namespace Ui {
class MainWindow;
}

class DeviceActions;
class EngineOwner;
class ImportExportControl;
class LogControls;
class LogViewerLauncher;
class MainWindowLayout;
class MainWindowStatusBar;
class MainWindowViews;
class OldDataMarker;
class SeenBeforeNotice;
class SerialProcessor;
class SettingsMenu;
class SettingsPanelController;
class ToolWindows;

// The one top-level window and the owner of everything else: it has the
// serial engine run (EngineOwner) and follows its life cycle (start, stop,
// reload, scan, port changes, selection). The views and their wiring to the
// engine, the status texts, the marking of old values, the device actions,
// the settings panel, export/import, the log controls, its layout and the
// tracking and bus monitor windows are small parts it owns; its slots for
// their buttons hand the click on.
//
// Lives in the GUI thread. setPxuActionButtonsState, processPxuSettings,
// processEnablePxuActionButtonState and processExportImportStatus may be
// called from any thread (command replies arrive in the engine thread); they
// re-post themselves to the GUI thread before touching a widget. Everything
// else: GUI thread only.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // options: a port or a simulated bus chosen on the command line for this
    // run only; by default the stored port is used. The constructor starts
    // the engine, so the bus scan begins at once.
    explicit MainWindow(const CommandLineOptions &options = CommandLineOptions(),
                        const MainWindowEnvironment &environment = MainWindowEnvironment(), QWidget *parent = nullptr);
    ~MainWindow() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void init();
    void initVariables();
    void retranslate();
    void on_startButton_toggled(bool checked);
    void on_reloadDevicesButton_clicked();
    void on_exportDeviceSettingsButton_clicked();
    void on_importDeviceSettingsButton_clicked();
    // Opens the one bus monitor window, or brings it to the front.
    void on_busMonitorButton_clicked();
    void on_settingsMenuButton_clicked();
    void on_logSelectedRadioButton_clicked();
    void on_logAllRadioButton_clicked();
    void on_logFileBrowseButton_clicked();
    void on_logStartStopButton_toggled(bool checked);
    void on_obxResetButton_clicked();
    void on_pxuResetButton_clicked();
    void on_serviceModeButton_clicked();
    void on_allObxResetButton_clicked();
    void on_allPxuResetButton_clicked();
    void on_allServiceModeButton_clicked();
    void on_obxTrackingButton_clicked();
    void on_settingsUndoButton_clicked();
    void on_settingsDefaultButton_clicked();
    void on_settingsSaveButton_clicked();
    void on_settingsOpenDetectionDelayCheckBox_toggled(bool checked);
    void processPxuSettings(QByteArray serialResponse);
    void processComPortUpdated(QString comPort);
    void processSelectedPxuChanged(QString deviceId);
    void processPxuStateUpdated(QString deviceId, PxuState state);
    void processExportImportStatus(ImportExportDeviceSettings::ImportExportStatus state);
    void processEnablePxuActionButtonState(QByteArray serialData);
    void serialProcessorStopped();
    void serialProcessorPxuDisconnected(QString deviceId);
    void serialProcessorCommunicationError();
    void serialProcessorPxuInitializationStateChange(bool initialization);
    void serialProcessorPxuInitializationProgress(int checked, int found);
    void serialProcessorExternalCommandQueueUpdated(int commandsInQueue);
    void setPxuActionButtonsState(bool enabled, bool updateCheckBoxState = true);
    // The scan and the first poll of its finds are over (found: the device
    // list): remembers it, names the PXUs seen before that it lacks; an
    // empty bus empties the views.
    void processScanFinished(QStringList found);
    void loadApplicationState();
    void saveApplicationState();

private:
    // Points the engine at a port named by the store or the dialog.
    void useEnginePort(const QString &comPort);
    // Greys the views and says why their values are old; actions stay
    // disabled until data flows again.
    void markDataOld(const QString &why);
    // Data arrived: the bus is live again after a stop or a lost port.
    void markDataLive();

    Ui::MainWindow *ui;
    // Runs the engine in its thread, on the chosen port, and reconnects a lost port.
    EngineOwner *engineOwner = nullptr;
    SerialProcessor *serialProcessor = nullptr; // the owner's engine
    std::unique_ptr<MainWindowViews> views;
    std::unique_ptr<OldDataMarker> oldData;
    std::unique_ptr<MainWindowStatusBar> status;
    SeenBeforeNotice *seenBeforeNotice = nullptr; // PXUs seen before on this port, not found
    SettingsMenu *settingsMenu = nullptr;
    SettingsPanelController *settingsController = nullptr;
    std::unique_ptr<DeviceActions> deviceActions;
    std::unique_ptr<LogControls> logControls;
    LogViewerLauncher *logViewer = nullptr;
    ImportExportControl *importExport = nullptr;
    std::unique_ptr<MainWindowLayout> windowLayout;
    ToolWindows *toolWindows = nullptr;
    QString selectedDeviceId;
    bool deviceListLoading = false;

    CommandLineOptions startupOptions;
    MainWindowEnvironment environment;
    QString portName; // the port as the user named it (remembered PXUs are kept per name)
};
