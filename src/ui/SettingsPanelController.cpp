#include "SettingsPanelController.h"
#include "ui_MainWindow.h"

#include "ExecuteCommand.h"
#include "PxuDecoding.h"
#include "PxuProtocol.h"
#include "PxuSettingsWrite.h"
#include "PxuState.h"
#include "RequestCommand.h"
#include "SerialProcessor.h"
#include "SettingsPanel.h"

#include <QCoreApplication>
#include <QStatusBar>
#include <QThread>

// The panel's texts stay in the main window's translation context.

namespace {

constexpr int WriteReportTimeout = 15000;
constexpr int WrittenTimeout = 10000;

} // namespace

SettingsPanelController::SettingsPanelController(Ui::MainWindow *form, SerialProcessor *engine, QStatusBar *statusBar,
                                                 QObject *parent)
    : QObject(parent)
    , ui(form)
    , engine(engine)
    , statusBar(statusBar)
    , panel(new SettingsPanel(form, this))
{
}

void SettingsPanelController::showNothing()
{
    // Nothing in the panel belongs to a PXU until one has sent its settings.
    panel->clear();
    panel->openDetectionToggled(ui->settingsOpenDetectionDelayCheckBox->isChecked());
}

void SettingsPanelController::setSelectedDevice(const QString &hexId)
{
    // What the panel shows belongs to the PXU it was read from; another
    // PXU starts from empty fields until its own replies are in.
    if (hexId != selectedDeviceId) {
        panel->clear();
        writeReport.clear();
    }
    selectedDeviceId = hexId;
}

void SettingsPanelController::read()
{
    // Until the reply is in, the fields hold nothing of this PXU.
    setFieldsFresh(QString());
    // Nothing to read without a selection (an empty address makes no valid frame).
    if (selectedDeviceId.isEmpty())
        return;
    firmwareAskedOf.enqueue(selectedDeviceId);
    engine->addExternalCommand(new RequestCommand(selectedDeviceId, PxuCommandNumber::FirmwareId, QByteArray(), this,
                                                  &SettingsPanelController::processFirmwareReply));
    engine->addExternalCommand(new ExecuteCommand(selectedDeviceId, PxuCommandNumber::ReadSettings, QByteArray(), this,
                                                  &SettingsPanelController::processPxuSettings));
}

void SettingsPanelController::applyDefaults()
{
    PxuSettingsFields fields = panel->fields();
    fields.applyDefaults();
    // The OBX count stays as it is; held outside the limits it stays marked.
    if (panel->showsHeldOutOfLimits(QStringLiteral("obx-count")))
        fields.obxCount = ui->settingsObxCountSpinBox->value();
    panel->showSettings(fields);
}

void SettingsPanelController::openDetectionToggled(bool checked)
{
    panel->openDetectionToggled(checked);
}

void SettingsPanelController::processFirmwareReply(QByteArray serialResponse)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, serialResponse]() { processFirmwareReply(serialResponse); }, Qt::QueuedConnection);
        return;
    }
    // The engine answers its queued commands in order, each once: the
    // oldest request still open is the one this reply (or give-up) ends.
    const QString askedOf = firmwareAskedOf.isEmpty() ? QString() : firmwareAskedOf.dequeue();
    // The engine gave up: an empty field would read as a PXU without firmware.
    if (serialResponse.isEmpty()) {
        if (!askedOf.isEmpty() && askedOf == selectedDeviceId && ui->settingsFirmwareId->text().isEmpty())
            panel->showFirmware(QCoreApplication::translate("MainWindow", "(no answer)"));
        return;
    }
    processPxuSettings(serialResponse);
}

void SettingsPanelController::processPxuSettings(QByteArray serialResponse)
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
        panel->showFirmware(text.text);
        return;
    }
    const PxuSettingsReply reply = decodeSettingsReply(serialResponse);
    if (!reply.valid || reply.settings.address != selectedDeviceId.toInt(nullptr, 16))
        return;
    const PxuSettingsFields held = PxuSettingsFields::fromSettings(reply.settings);
    panel->showSettings(held);
    setFieldsFresh(selectedDeviceId);
    if (!writeReport.isEmpty() && writingTo == selectedDeviceId) {
        // After a write that was not stored: what the PXU holds now, where it differs.
        const QString differences = panel->differences(writtenFields, held);
        statusBar->showMessage(
            writeReport + QLatin1Char(' ')
                + (differences.isEmpty()
                       ? QCoreApplication::translate("MainWindow", "It holds the values sent all the same.")
                       : QCoreApplication::translate("MainWindow", "It now holds: %1.").arg(differences)),
            WriteReportTimeout);
        writeReport.clear();
    }
}

bool SettingsPanelController::replyComesFrom(const QByteArray &reply, const QString &hexId)
{
    bool ok = false;
    const int address = reply.left(2).toInt(&ok, 16);
    return ok && address == hexId.toInt(nullptr, 16);
}

bool SettingsPanelController::holdsSelected() const
{
    return !selectedDeviceId.isEmpty() && settingsReadFrom == selectedDeviceId;
}

void SettingsPanelController::setFieldsFresh(const QString &hexId)
{
    settingsReadFrom = hexId;
    const bool fresh = !hexId.isEmpty();
    for (QWidget *field :
         {static_cast<QWidget *>(ui->settingsNameInputField), static_cast<QWidget *>(ui->settingsGeneralFaultCheckBox),
          static_cast<QWidget *>(ui->settingsOpenDetectionDelayCheckBox),
          static_cast<QWidget *>(ui->settingsEarthLeakageCheckBox),
          static_cast<QWidget *>(ui->settingsEarthWireLoopCheckBox),
          static_cast<QWidget *>(ui->settingsServiceModeCheckbox),
          static_cast<QWidget *>(ui->settingsAmplifierDetectionCheckBox),
          static_cast<QWidget *>(ui->settingsObxCountSpinBox), static_cast<QWidget *>(ui->settingsDefaultButton),
          static_cast<QWidget *>(ui->settingsSaveButton)})
        field->setEnabled(fresh);
    ui->settingsOpenDetectionDelaySpinBox->setEnabled(fresh && ui->settingsOpenDetectionDelayCheckBox->isChecked());
    ui->settingsMuteCheckBox->setEnabled(fresh && engine->deviceState(selectedDeviceId) != ServiceMode);
}

void SettingsPanelController::markStale()
{
    setFieldsFresh(QString());
}

void SettingsPanelController::setMuteEnabled(bool enabled)
{
    ui->settingsMuteCheckBox->setEnabled(enabled && holdsSelected());
}

void SettingsPanelController::save()
{
    if (selectedDeviceId.isEmpty())
        return;
    if (settingsReadFrom != selectedDeviceId) {
        statusBar->showMessage(
            QCoreApplication::translate("MainWindow", "Save refused: the fields do not hold settings read from PXU %1. "
                                                      "Press Undo to read them.")
                .arg(selectedDeviceId),
            WrittenTimeout);
        return;
    }
    emit writeStarted();
    writingTo = selectedDeviceId;
    writeReport.clear();
    writtenFields = panel->fields();

    const PxuSettingsWrite write = panel->write();
    write.queue(engine, selectedDeviceId, this, &SettingsPanelController::processWriteOutcome);
}

void SettingsPanelController::processWriteOutcome(QByteArray serialData)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, serialData]() { processWriteOutcome(serialData); }, Qt::QueuedConnection);
        return;
    }
    int code = 0;
    switch (PxuSettingsWrite::outcomeOf(serialData, &code)) {
    case PxuSettingsWrite::Written:
        statusBar->showMessage(QCoreApplication::translate("MainWindow", "Settings written to PXU %1.").arg(writingTo),
                               WrittenTimeout);
        break;
    case PxuSettingsWrite::Refused:
        writeReport =
            QCoreApplication::translate("MainWindow", "PXU %1 refused the settings (code %2): they were not stored.")
                .arg(writingTo)
                .arg(code);
        break;
    case PxuSettingsWrite::NoAnswer:
        writeReport =
            QCoreApplication::translate("MainWindow", "PXU %1 did not answer the settings write.").arg(writingTo);
        break;
    }
    // Until the PXU's settings are read again; then the report says what it holds.
    if (!writeReport.isEmpty())
        statusBar->showMessage(writeReport, WriteReportTimeout);
    // The panel then shows what the PXU really stored.
    emit writeEnded();
}

void SettingsPanelController::retranslate()
{
    panel->retranslate();
}
