/*
 * Runs settings exports and imports from file choice to final message. startExport and startImport
 * ask for a file and hand it to a fresh job from newJob; the job's status signals come back to
 * processStatus, which translates each state into a status bar text, an optional message box and
 * the two signals of this class. The job stays alive after it ends, because processStatus still
 * reads its details and the next start replaces it.
 */
#include "ImportExportControl.h"

#include "NonBlockingMessage.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QStatusBar>
#include <QThread>

// The texts stay in the main window's translation context.

ImportExportControl::ImportExportControl(SerialProcessor *engine, QWidget *window, QStatusBar *statusBar)
    : QObject(window)
    , engine(engine)
    , window(window)
    , statusBar(statusBar)
{
}

ImportExportControl::~ImportExportControl()
{
    // The job is also a child of this object. Deleting it here takes it off the child list, so it
    // is not deleted twice; null is fine when no job was ever started.
    delete job;
}

ImportExportDeviceSettings *ImportExportControl::newJob()
{
    // This ends the previous job and its connections, whatever state it is in. Pointers from an
    // earlier call are invalid from here on.
    delete job;
    job = new ImportExportDeviceSettings(engine, this);
    connect(job, &ImportExportDeviceSettings::statusChanged, this, &ImportExportControl::processStatus);
    // With window as the context, the handler runs in the window's thread. It uses this, which
    // holds because the destructor deletes the job and so ends the connection.
    connect(job, &ImportExportDeviceSettings::fileOpenFailed, window,
            [this](const QString &path, const QString &reason) {
                NonBlockingMessage::fileOpenFailed(window, path, reason);
            });
    return job;
}

void ImportExportControl::startExport()
{
    const QString fileName = QFileDialog::getSaveFileName(
        window, QCoreApplication::translate("MainWindow", "Select File"), QString(), QStringLiteral("(*.csv)"));
    // A cancelled dialog gives an empty name. newJob comes only after this check, so cancelling
    // leaves the previous job untouched.
    if (fileName.isEmpty())
        return;
    newJob()->exportDeviceSettings(fileName);
}

void ImportExportControl::startImport()
{
    const QString fileName = QFileDialog::getOpenFileName(
        window, QCoreApplication::translate("MainWindow", "Select File"), QString(), QStringLiteral("(*.csv)"));
    if (fileName.isEmpty())
        return;
    newJob()->importDeviceSettings(fileName);
}

void ImportExportControl::processStatus(ImportExportDeviceSettings::ImportExportStatus state)
{
    // Everything below touches widgets, which Qt allows only in the GUI thread. The call is queued
    // rather than blocking, so the calling thread goes on at once; with this as the context, a
    // queued call is dropped if the object is destroyed first.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, state]() { processStatus(state); }, Qt::QueuedConnection);
        return;
    }

    enum Box { NoBox, InformationBox, CriticalBox };
    // The defaults fit a job that has ended: actions on, and the status text shown for 5000 ms.
    // The two start states override both.
    bool enable = true;
    QString statusText;
    int statusTimeout = 5000;
    Box box = NoBox;
    QString boxText;
    // Set by every state that ends an import, failed or not. It decides whether the import details
    // are added and whether importEnded is emitted.
    bool importOutcome = false;

    switch (state) {
    case ImportExportDeviceSettings::ExportStarted:
        enable = false;
        statusText = QCoreApplication::translate("MainWindow", "Exporting PXU settings");
        // A timeout of 0 keeps the message up until another one replaces it, here normally the
        // outcome.
        statusTimeout = 0;
        break;
    case ImportExportDeviceSettings::ExportFinished:
        statusText = QCoreApplication::translate("MainWindow", "Exporting PXU settings finished");
        box = InformationBox;
        boxText = QCoreApplication::translate("MainWindow", "Exporting PXU settings finished!");
        break;
    case ImportExportDeviceSettings::ExportFailed:
        statusText = QCoreApplication::translate("MainWindow", "Exporting PXU settings failed");
        box = CriticalBox;
        boxText = QCoreApplication::translate("MainWindow", "Exporting PXU settings failed!");
        break;
    case ImportExportDeviceSettings::ImportStarted:
        enable = false;
        statusText = QCoreApplication::translate("MainWindow", "Importing PXU settings");
        statusTimeout = 0;
        break;
    case ImportExportDeviceSettings::ImportFinished:
        statusText = QCoreApplication::translate("MainWindow", "Importing PXU settings finished");
        box = InformationBox;
        boxText = QCoreApplication::translate("MainWindow", "Importing PXU settings finished!");
        importOutcome = true;
        break;
    case ImportExportDeviceSettings::ImportFailed:
        statusText = QCoreApplication::translate("MainWindow", "Importing PXU settings failed");
        box = CriticalBox;
        boxText = QCoreApplication::translate("MainWindow", "Importing PXU settings failed!");
        importOutcome = true;
        break;
    // This state and the next are failures with a cause of their own; they are handled like
    // ImportFailed apart from the texts.
    case ImportExportDeviceSettings::ImportFailedNotAllConnected:
        statusText =
            QCoreApplication::translate("MainWindow", "Importing PXU settings failed, not all PXU's are connected");
        box = CriticalBox;
        boxText =
            QCoreApplication::translate("MainWindow", "Importing PXU settings failed, not all PXU's' are connected!");
        importOutcome = true;
        break;
    case ImportExportDeviceSettings::ImportFailedSettingsMissing:
        statusText = QCoreApplication::translate(
            "MainWindow", "Importing PXU settings failed, settings are missing for connected PXU's");
        box = CriticalBox;
        boxText = QCoreApplication::translate(
            "MainWindow", "Importing PXU settings failed, settings are missing for connected PXU's!");
        importOutcome = true;
        break;
    // A state not listed above changes nothing: no signal, no text, no box.
    default:
        return;
    }

    // The job knows which PXUs were silent, which line was refused and what
    // else the user should know about an import.
    if (job && state == ImportExportDeviceSettings::ExportFinished && !job->unansweredDevices().isEmpty()) {
        // An export can finish although some PXUs stayed silent. The box then gets a second line
        // that lists them, separated by commas.
        boxText += QLatin1Char('\n')
                   + QCoreApplication::translate("MainWindow", "No answer from PXU's: %1")
                         .arg(job->unansweredDevices().join(QStringLiteral(", ")));
    }
    // job can be null here, since processStatus is a public slot and may be called before any job
    // was started.
    if (job && importOutcome && !job->importDetails().isEmpty())
        boxText += QLatin1Char('\n') + job->importDetails();

    // The actions are switched first, then the texts appear, and importEnded comes last. As the
    // boxes do not block, importEnded goes out while the box is still open, without waiting for
    // the user to close it.
    emit actionsAllowed(enable);
    statusBar->showMessage(statusText, statusTimeout);
    if (box == InformationBox)
        NonBlockingMessage::open(window, QMessageBox::Information,
                                 QCoreApplication::translate("MainWindow", "Information"), boxText);
    else if (box == CriticalBox)
        NonBlockingMessage::open(window, QMessageBox::Critical, QCoreApplication::translate("MainWindow", "Error"),
                                 boxText);
    // The panel shows what the PXU really holds after an import, whatever its outcome.
    if (importOutcome)
        emit importEnded();
}
