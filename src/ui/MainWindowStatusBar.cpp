#include "MainWindowStatusBar.h"

#include "DisconnectNotice.h"
#include "ElidedLabel.h"
#include "EngineOwner.h"
#include "OldDataMarker.h"
#include "SerialPortOpenAdvice.h"
#include "SerialProcessor.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>
#include <QTime>

namespace {

constexpr int ScanProgressTimeout = 2500;

QString now()
{
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
}

} // namespace

MainWindowStatusBar::MainWindowStatusBar(QMainWindow *window, SerialProcessor *engine, const EngineOwner *owner,
                                         const OldDataMarker *oldData)
    : window(window)
    , engine(engine)
    , owner(owner)
    , oldData(oldData)
{
    // Elided with the whole text as tooltip: on a narrow window the texts
    // shorten instead of running into each other.
    deviceCountLabel = new ElidedLabel(window);
    deviceCountLabel->setObjectName(QStringLiteral("deviceCountLabel"));
    commandQueueLabel = new ElidedLabel(window);
    commandQueueLabel->setObjectName(QStringLiteral("commandQueueLabel"));
    disconnectedLabel = new ElidedLabel(window);
    disconnectedLabel->setObjectName(QStringLiteral("disconnectedLabel"));
    // No stretch: each takes the width of its text while there is room.
    window->statusBar()->addWidget(deviceCountLabel);
    window->statusBar()->addWidget(commandQueueLabel);
    // Permanent: a passing status message must not hide why the data is old.
    window->statusBar()->addPermanentWidget(disconnectedLabel);

    notice = new DisconnectNotice;
    QObject::connect(notice, &DisconnectNotice::dismissed, window, [this]() { updateDisconnected(); });
}

QString MainWindowStatusBar::deviceCountText(bool listLoading) const
{
    const int count = engine->deviceCount();
    QString text = tr("Available PXU's: %n.", nullptr, count);
    if (count == 0 && !listLoading && owner->isWanted())
        text += QLatin1Char(' ') + tr("No PXU answered on this port.");
    return text;
}

void MainWindowStatusBar::showDeviceCount(bool listLoading)
{
    deviceCountLabel->setText(deviceCountText(listLoading));
}

void MainWindowStatusBar::showLoading()
{
    deviceCountLabel->setText(tr("Loading PXU device list..."));
}

void MainWindowStatusBar::showQueue(int commands)
{
    commandsInQueue = commands;
    commandQueueLabel->setText(tr("Serial commands in queue: ") + QString::number(commands));
}

void MainWindowStatusBar::showScanProgress(int checked, int found)
{
    window->statusBar()->showMessage(
        tr("Scanning for connected PXU's...  PXU's Checked %1, PXU's Found %2").arg(checked).arg(found),
        ScanProgressTimeout);
}

void MainWindowStatusBar::showConnectionRestored()
{
    window->statusBar()->showMessage(tr("Connection restored at %1").arg(now()), 5000);
}

void MainWindowStatusBar::showPortGone()
{
    window->statusBar()->showMessage(tr("The serial port is gone; trying to open it again every 2 s"));
}

void MainWindowStatusBar::showCommunicationFailure()
{
    deviceCountLabel->setText(tr("Serial communication failed."));
    // One box: it must not block Stop or the log controls, and a second
    // failure shows the same box again rather than another.
    if (!communicationFailureBox) {
        communicationFailureBox = new QMessageBox(
            QMessageBox::Critical, tr("Error"),
            tr("Cannot establish the serial communication, check the serial port settings!"), QMessageBox::Ok, window);
        communicationFailureBox->setObjectName(QStringLiteral("communicationFailureBox"));
        communicationFailureBox->setWindowModality(Qt::NonModal);
    }
    communicationFailureBox->setInformativeText(SerialPortOpenAdvice().adviceFor(engine->currentComPort()));
    communicationFailureBox->show();
    communicationFailureBox->raise();
}

void MainWindowStatusBar::addDisconnect(const QString &hexId)
{
    notice->addDisconnect(hexId, QTime::currentTime());
    updateDisconnected();
}

void MainWindowStatusBar::deviceAnswers(const QString &hexId)
{
    // The Bus monitor keeps its history; only the notice forgets.
    if (notice->entries().isEmpty())
        return;
    notice->removeDevice(hexId);
    updateDisconnected();
}

void MainWindowStatusBar::updateDisconnected()
{
    QStringList parts;
    if (oldData->isOld())
        parts << oldData->statusText();
    const QStringList lost = notice->entries();
    if (!lost.isEmpty())
        parts << tr("Disconnected: %1").arg(lost.join(QStringLiteral(", ")));
    disconnectedLabel->setText(parts.join(QStringLiteral("  |  ")));
}

void MainWindowStatusBar::retranslate(bool listLoading)
{
    showDeviceCount(listLoading);
    // The last reported length, not a fixed 0: commands may be waiting.
    showQueue(commandsInQueue);
    notice->retranslate();
    updateDisconnected();
}
