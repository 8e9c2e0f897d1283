#pragma once

#include "CliCommand.h"
#include "ImportExportDeviceSettings.h"

// pxu-cli export FILE and import FILE: the settings file of every PXU, with
// the main window's job (ImportExportDeviceSettings), so the format and the
// rules are the window's.
class ExportCommand : public CliCommand
{
    Q_OBJECT

public:
    ExportCommand(const CliOptions &options, BusSession *bus, CliOutput *output, QObject *parent = nullptr);

    void begin(const QStringList &found) override;

private:
    void processStatus(ImportExportDeviceSettings::ImportExportStatus status);
    void processFileOpenFailed(const QString &filePath, const QString &reason);
    void report(const QString &outcome, bool ok, const QStringList &unanswered = QStringList());

    ImportExportDeviceSettings *job;
    bool importing;
    bool readingFile = false;   // the import is still reading the file
    QStringList found;
};
