#pragma once

#include "ImportExportDeviceSettings.h"

#include <QObject>

class QStatusBar;
class QWidget;
class SerialProcessor;

// The Export Settings and Import Settings buttons: asks for the file, runs
// one job at a time (a new one replaces the last), and tells its outcome in
// the status bar and in a box that does not block.
//
// Lives in the GUI thread. processStatus may be called from any thread (the
// job runs on the engine's replies); it re-posts itself first. Its texts
// belong to the main window's translations.
class ImportExportControl : public QObject
{
    Q_OBJECT

public:
    // window: the parent of the file dialogs and the message boxes.
    ImportExportControl(SerialProcessor *engine, QWidget *window, QStatusBar *statusBar);
    // The job goes with it: it points at the engine, so delete this first.
    ~ImportExportControl() override;

    void startExport();
    void startImport();

public slots:
    void processStatus(ImportExportDeviceSettings::ImportExportStatus state);

signals:
    // Actions are off while a job runs and back on after its outcome.
    void actionsAllowed(bool enabled);
    // An import has ended, whatever its outcome: the PXUs may hold other settings.
    void importEnded();

private:
    ImportExportDeviceSettings *newJob();

    SerialProcessor *engine;
    QWidget *window;
    QStatusBar *statusBar;
    ImportExportDeviceSettings *job = nullptr;
};
