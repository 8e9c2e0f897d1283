#pragma once

#include "CliCommand.h"
#include "ImportExportDeviceSettings.h"

class ExchangeWatch;

// pxu-cli export FILE and import FILE: the settings file of every PXU, with
// the main window's job (ImportExportDeviceSettings), so the format and the
// rules are the window's. The job learns only the end-of-write replies; an
// import therefore also reads the exchange records once every queued write
// is over, and names each change or end-of-write a PXU refused (NAK, or an
// end-of-write code) or did not answer.
class ExportCommand : public CliCommand
{
    Q_OBJECT

public:
    ExportCommand(const CliOptions &options, BusSession *bus, CliOutput *output, QObject *parent = nullptr);

    int check() override;
    void prepare() override;
    void begin(const QStringList &found) override;
    int defaultSecondsPerPxu() const override { return 2; }

protected:
    void timedOut(const QString &within) override;

private:
    void processStatus(ImportExportDeviceSettings::ImportExportStatus status);
    void processFileOpenFailed(const QString &filePath, const QString &reason);
    void report(const QString &outcome, bool ok, const QStringList &unanswered = QStringList(),
                const QStringList &refusals = QStringList());
    // Once the engine's queue is empty and every write's record is in.
    void reportImportWhenSettled();
    void reportImport();
    // On stderr: each line for a PXU not on the bus, each PXU on it without a line.
    void nameLineMismatches();
    // Error lines for the writes refused or unanswered, from the records.
    QStringList writeProblems(QStringList *refusedIds) const;

    ImportExportDeviceSettings *job;
    bool importing;
    ExchangeWatch *watch;
    int commandsQueued = -1; // as the engine last reported; -1: not yet
    bool importOver = false; // the job has reported its outcome
    ImportExportDeviceSettings::ImportExportStatus importStatus = ImportExportDeviceSettings::ImportFinished;
    bool readingFile = false; // the import is still reading the file
    QStringList found;
};
