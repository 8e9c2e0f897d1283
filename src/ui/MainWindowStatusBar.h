#pragma once

#include <QCoreApplication>
#include <QString>

class DisconnectNotice;
class ElidedLabel;
class EngineOwner;
class OldDataMarker;
class QMainWindow;
class QMessageBox;
class SerialProcessor;

// What the main window tells about the bus and the port: the PXU count,
// the command queue, why the values are old and which PXUs were lost (in
// the status bar and the notice above the form), the scan progress and
// the box about a port that will not work. The labels live in the
// window's status bar; the notice is the window's to place.
//
// GUI thread only. Its texts belong to the main window's translations.
class MainWindowStatusBar
{
    Q_DECLARE_TR_FUNCTIONS(MainWindow)

public:
    MainWindowStatusBar(QMainWindow *window, SerialProcessor *engine, const EngineOwner *owner,
                        const OldDataMarker *oldData);
    MainWindowStatusBar(const MainWindowStatusBar &) = delete;
    MainWindowStatusBar &operator=(const MainWindowStatusBar &) = delete;

    DisconnectNotice *disconnectNotice() const { return notice; }

    // listLoading: a reload is under way, so no PXU yet is no news.
    void showDeviceCount(bool listLoading);
    void showLoading();
    void showQueue(int commands);
    void showScanProgress(int checked, int found);
    void showConnectionRestored();
    void showPortGone();
    // The port would not work at all: said in the count's place and in
    // one box, never modal, with advice where the port's state tells.
    void showCommunicationFailure();
    void addDisconnect(const QString &hexId);
    // The PXU answers again: no longer listed as lost.
    void deviceAnswers(const QString &hexId);
    // Old values and lost PXUs, in the permanent label.
    void updateDisconnected();
    void retranslate(bool listLoading);

private:
    QString deviceCountText(bool listLoading) const;

    QMainWindow *window;
    SerialProcessor *engine;
    const EngineOwner *owner;
    const OldDataMarker *oldData;
    ElidedLabel *deviceCountLabel = nullptr;
    ElidedLabel *commandQueueLabel = nullptr;
    ElidedLabel *disconnectedLabel = nullptr;
    DisconnectNotice *notice = nullptr;
    QMessageBox *communicationFailureBox = nullptr;
    int commandsInQueue = 0;
};
