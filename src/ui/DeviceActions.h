#pragma once

#include <QCoreApplication>
#include <QString>

namespace Ui {
class MainWindow;
}
class QWidget;
class SerialProcessor;

// The "PXU Actions" box: queues the reset and service-mode commands for the
// selected PXU or, after the user confirms, for every PXU at once, and
// decides which buttons a PXU's state allows. Drives the form's widgets but
// owns none; the window tells it the selection.
//
// GUI thread only. Its texts belong to the main window's translations.
class DeviceActions
{
    Q_DECLARE_TR_FUNCTIONS(MainWindow)

public:
    // dialogParent: the window the broadcast question is asked over.
    DeviceActions(Ui::MainWindow *form, SerialProcessor *engine, QWidget *dialogParent);

    void setSelectedDevice(const QString &hexId);

    void obxReset();
    void pxuReset();
    void serviceMode();
    void allObxReset();
    void allPxuReset();
    void allServiceMode();

    // Enables or disables the action box, the settings box, export, import
    // and the log box (a running log stays stoppable); the buttons a PXU in
    // service mode refuses keep their state while the selected PXU is in
    // it. updateCheckBoxState: the overview table's check boxes follow.
    // Returns whether the service-mode dependent controls followed, so the
    // caller knows whether the mute check box may follow too.
    bool setEnabled(bool enabled, bool updateCheckBoxState);
    // The selected PXU is in service mode: what it refuses there is disabled.
    void lockForServiceMode();

private:
    void queueAction(const QString &address, const char *data);
    // Yes to a question about an action on every PXU at once.
    bool confirmBroadcast(const QString &question);

    Ui::MainWindow *ui;
    SerialProcessor *engine;
    QWidget *dialogParent;
    QString selectedDeviceId;
};
