#pragma once

#include "CommandLineOptions.h"
#include "ImportExportDeviceSettings.h"
#include "MainWindowEnvironment.h"
#include "PxuSettingsFields.h"
#include "PxuState.h"

#include <QByteArray>
#include <QMainWindow>
#include <QMessageBox>
#include <QString>
#include <QTime>

namespace Ui {
class MainWindow;
}

class BusMonitorWindow;
class DeviceDetailTable;
class DeviceOverviewTable;
class DisconnectNotice;
class ElidedLabel;
class EngineOwner;
class FileLogger;
class MainWindowPlot;
class ObxTracking;
class QLabel;
class QMessageBox;
class SerialProcessor;
class SettingsMenu;
class SettingsBoxColumns;
class SettingsPanel;
class StatusIndicators;

// The one top-level window and the owner of everything else: it has the
// serial engine run (EngineOwner), creates the device views, the plot,
// the data logger and the settings dialog, wires them to the engine, and
// carries the device actions and the PXU settings panel.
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
                        const MainWindowEnvironment &environment = MainWindowEnvironment(),
                        QWidget *parent = nullptr);
    ~MainWindow() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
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
    // A log, export or import file could not be opened: tells the user which and why.
    void processFileOpenFailed(const QString &filePath, const QString &reason);
    // A message box that does not block: it shows and deletes itself when closed.
    void openMessageBox(QMessageBox::Icon icon, const QString &title, const QString &text);
    // Data arrived: the bus is live again after a stop or a lost port.
    void processBusAlive();
    void updateDisconnectedLabel();
    // A scan has ended: remembers what it found; an empty bus empties the views.
    void processScanFinished();
    void loadApplicationState();
    void saveApplicationState();
    void restoreSplitters();

private:
    // Layout the form cannot express: the wrapping top row, where extra
    // room goes, and a start size that fits the screen.
    void arrangeLayout();
    // Points the engine at a port named by the store or the dialog.
    void useEnginePort(const QString &comPort);
    void queueAction(const QString &address, const char *data);
    // Yes to a question about an action on every PXU at once.
    bool confirmBroadcast(const QString &question);
    void showCommunicationFailure();
    QString deviceCountText() const;
    // Greys the rows, the detail table, the lamps and the plot and says why
    // their values are old; actions stay disabled until data flows again.
    // The views whose values come from the bus and turn grey when they are old.
    QList<QWidget *> liveDataViews() const;
    void markDataOld(const QString &why);
    void markDataLive();
    // "last known at hh:mm:ss" of the latest sample; empty before any.
    QString lastKnownText() const;
    // The PXU whose settings reply filled the panel's fields, or empty: the
    // fields (and Save) are enabled only while they hold the selected PXU's.
    void setSettingsFieldsFresh(const QString &deviceId);
    // Whether a reply's first two characters name deviceId.
    static bool replyComesFrom(const QByteArray &reply, const QString &deviceId);

    Ui::MainWindow *ui;
    // Runs the engine in its thread, on the chosen port, and reconnects a lost port.
    EngineOwner *engineOwner = nullptr;
    SerialProcessor *serialProcessor = nullptr;   // the owner's engine
    DeviceDetailTable *deviceDetailTable = nullptr;
    DeviceOverviewTable *deviceOverviewTable = nullptr;
    FileLogger *fileLogger = nullptr;
    MainWindowPlot *mainWindowPlot = nullptr;
    SettingsMenu *settingsMenu = nullptr;
    SettingsPanel *settingsPanel = nullptr;
    SettingsBoxColumns *settingsBoxColumns = nullptr;
    StatusIndicators *statusIndicators = nullptr;
    ImportExportDeviceSettings *importExportDeviceSettings = nullptr;
    ObxTracking *obxTracking = nullptr;
    BusMonitorWindow *busMonitor = nullptr;
    ElidedLabel *deviceCountLabel = nullptr;
    ElidedLabel *commandQueueLabel = nullptr;
    QString selectedDeviceId;
    bool deviceListLoading = false;

    CommandLineOptions startupOptions;
    MainWindowEnvironment environment;
    int commandsInQueue = 0;

    DisconnectNotice *disconnectNotice = nullptr;
    ElidedLabel *disconnectedLabel = nullptr;
    QMessageBox *communicationFailureBox = nullptr;
    QString portName;            // the port as the user named it (remembered PXUs are kept per name)
    bool dataOld = false;
    bool splittersRestored = false;
    QString oldDataReason;
    QTime lastDataTime;         // the latest sample from the bus
    QString settingsReadFrom;   // see setSettingsFieldsFresh
    QString writingTo;          // the PXU of the settings write in flight
    PxuSettingsFields writtenFields;  // what that write sent
    QString writeReport;        // a write not stored, told once the PXU is read again
};
