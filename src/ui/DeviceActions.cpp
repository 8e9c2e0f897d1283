/*
 * Turns button presses into action commands for the engine and sets which widgets can be used. The
 * single-PXU actions go to the stored selection, so setSelectedDevice must be called before them;
 * the broadcast ones ask the user first and go to the broadcast address instead. Both kinds pass
 * through queueAction, which only queues, so no method here waits for a reply or learns whether a
 * PXU obeyed.
 */
#include "DeviceActions.h"
#include "ui_MainWindow.h"

#include "CheckBoxDelegate.h"
#include "ExecuteCommand.h"
#include "PxuProtocol.h"
#include "PxuState.h"
#include "SerialProcessor.h"

#include <QMessageBox>

DeviceActions::DeviceActions(Ui::MainWindow *form, SerialProcessor *engine, QWidget *dialogParent)
    : ui(form)
    , engine(engine)
    , dialogParent(dialogParent)
{
}

void DeviceActions::setSelectedDevice(const QString &hexId)
{
    selectedDeviceId = hexId;
}

void DeviceActions::queueAction(const QString &address, const char *data)
{
    // Without a selection there is no address to send to; the frame would be malformed.
    if (address.isEmpty())
        return;
    // data must end in a zero byte: QByteArray copies up to the first one, so an action code
    // containing a zero would be cut short.
    engine->addExternalCommand(new ExecuteCommand(address, PxuCommandNumber::Action, QByteArray(data)));
}

void DeviceActions::obxReset()
{
    queueAction(selectedDeviceId, PxuAction::ObxReset);
}

void DeviceActions::pxuReset()
{
    queueAction(selectedDeviceId, PxuAction::PxuReset);
}

void DeviceActions::serviceMode()
{
    // queueAction makes the same check, but without this one the buttons below would be disabled
    // although nothing was sent.
    if (selectedDeviceId.isEmpty())
        return;
    queueAction(selectedDeviceId, PxuAction::ServiceMode);
    // Not waiting for the PXU to report it: a second request would be pointless.
    ui->obxResetButton->setEnabled(false);
    ui->obxTrackingButton->setEnabled(false);
    ui->serviceModeButton->setEnabled(false);
}

// No is the default button, so pressing Enter sends nothing, and closing the box counts as No too.
// The call blocks in its own event loop until the user answers.
bool DeviceActions::confirmBroadcast(const QString &question)
{
    // Asked from the user's own click: one press reaches every PXU at once.
    return QMessageBox::question(dialogParent, tr("All PXU's"), question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No)
           == QMessageBox::Yes;
}

void DeviceActions::allObxReset()
{
    // The count only fills %n in the question. The command goes to the broadcast address whatever
    // the count is, even zero.
    const int count = engine->deviceCount();
    if (confirmBroadcast(tr("Reset the OBX's of all %n PXU's on the bus?", nullptr, count)))
        queueAction(QString::fromLatin1(PxuAddress::Broadcast), PxuAction::ObxReset);
}

void DeviceActions::allPxuReset()
{
    const int count = engine->deviceCount();
    if (confirmBroadcast(tr("Reset all %n PXU's on the bus?", nullptr, count)))
        queueAction(QString::fromLatin1(PxuAddress::Broadcast), PxuAction::PxuReset);
}

void DeviceActions::allServiceMode()
{
    const int count = engine->deviceCount();
    // Unlike serviceMode, this only queues the command and leaves the buttons as they are.
    if (confirmBroadcast(tr("Put all %n PXU's on the bus in service mode?", nullptr, count)))
        queueAction(QString::fromLatin1(PxuAddress::Broadcast), PxuAction::ServiceMode);
}

bool DeviceActions::setEnabled(bool enabled, bool updateCheckBoxState)
{
    for (QWidget *widget :
         {static_cast<QWidget *>(ui->settingsBox), static_cast<QWidget *>(ui->actionBox),
          static_cast<QWidget *>(ui->exportDeviceSettingsButton),
          static_cast<QWidget *>(ui->importDeviceSettingsButton), static_cast<QWidget *>(ui->pxuResetButton)})
        widget->setEnabled(enabled);
    // A running log can always be stopped.
    ui->logToFileBox->setEnabled(enabled || ui->logStartStopButton->isChecked());

    // In service mode these stay as they are: the PXU refuses them until it leaves it.
    const bool stateGroupFollows = engine->deviceState(selectedDeviceId) != ServiceMode;
    // This holds in both directions: with the selected PXU in service mode, neither
    // setEnabled(true) nor setEnabled(false) touches these three buttons, and the result is false.
    if (stateGroupFollows) {
        for (QWidget *widget :
             {static_cast<QWidget *>(ui->obxResetButton), static_cast<QWidget *>(ui->serviceModeButton),
              static_cast<QWidget *>(ui->obxTrackingButton)})
            widget->setEnabled(enabled);
    }

    if (updateCheckBoxState) {
        // The cast gives null when column 0 has no delegate of its own or one of another type; the
        // check boxes are then left alone.
        if (auto *delegate = dynamic_cast<CheckBoxDelegate *>(ui->deviceOverviewTableView->itemDelegateForColumn(0))) {
            delegate->setEnabled(enabled);
            // repaint() draws the table at once, where update() would wait for the event loop.
            ui->deviceOverviewTableView->viewport()->repaint();
        }
    }
    return stateGroupFollows;
}

// setEnabled(true, ...) gives the first three buttons back once the engine no longer reports
// service mode. It does not touch the mute check box, so the caller has to enable that one, guided
// by the return value of setEnabled.
void DeviceActions::lockForServiceMode()
{
    ui->obxResetButton->setEnabled(false);
    ui->obxTrackingButton->setEnabled(false);
    ui->serviceModeButton->setEnabled(false);
    ui->settingsMuteCheckBox->setEnabled(false);
}
