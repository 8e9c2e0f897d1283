#include "ExportCommand.h"

#include "BusSession.h"
#include "CliOutput.h"

#include <QJsonArray>

ExportCommand::ExportCommand(const CliOptions &options, BusSession *bus, CliOutput *output, QObject *parent)
    : CliCommand(options, bus, output, parent)
    , job(new ImportExportDeviceSettings(bus->engine(), this))
    , importing(options.command == QLatin1String("import"))
{
    connect(job, &ImportExportDeviceSettings::statusChanged, this, &ExportCommand::processStatus);
    connect(job, &ImportExportDeviceSettings::fileOpenFailed, this, &ExportCommand::processFileOpenFailed);
}

void ExportCommand::begin(const QStringList &devices)
{
    found = devices;
    if (found.isEmpty()) {
        output->error(QStringLiteral("no PXU answered the scan"));
        finish(NotAllAnswered);
        return;
    }
    if (importing) {
        readingFile = true;
        job->importDeviceSettings(options.file);
        readingFile = false;
    } else {
        job->exportDeviceSettings(options.file);
    }
}

void ExportCommand::processFileOpenFailed(const QString &filePath, const QString &reason)
{
    output->error(QStringLiteral("cannot open %1: %2").arg(filePath, reason));
    finish(UsageError);
}

void ExportCommand::report(const QString &outcome, bool ok, const QStringList &unanswered)
{
    QJsonObject object;
    object.insert(QStringLiteral("command"), options.command);
    object.insert(QStringLiteral("file"), options.file);
    object.insert(QStringLiteral("outcome"), outcome);
    object.insert(QStringLiteral("ok"), ok);
    object.insert(QStringLiteral("devices"), QJsonArray::fromStringList(found));
    if (!unanswered.isEmpty())
        object.insert(QStringLiteral("unanswered"), QJsonArray::fromStringList(unanswered));
    output->object(object);
}

void ExportCommand::processStatus(ImportExportDeviceSettings::ImportExportStatus status)
{
    using Job = ImportExportDeviceSettings;
    switch (status) {
    case Job::ExportStarted:
        output->progress(QStringLiteral("exporting the settings of PXU %1 to %2").arg(found.join(QStringLiteral(", ")), options.file));
        return;
    case Job::ImportStarted:
        output->progress(QStringLiteral("importing settings from %1").arg(options.file));
        return;
    case Job::ExportFinished:
    case Job::ExportFailed: {
        const QStringList unanswered = job->unansweredDevices();
        const bool ok = status == Job::ExportFinished && unanswered.isEmpty();
        report(ok ? QStringLiteral("finished") : QStringLiteral("failed"), ok, unanswered);
        if (ok) {
            output->text(QStringLiteral("exported the settings of PXU %1 to %2").arg(found.join(QStringLiteral(", ")), options.file));
            finish(Success);
        } else {
            output->error(QStringLiteral("export incomplete: no answer from PXU %1")
                              .arg(unanswered.isEmpty() ? QStringLiteral("?") : unanswered.join(QStringLiteral(", "))));
            finish(NotAllAnswered);
        }
        return;
    }
    case Job::ImportFinished:
        report(QStringLiteral("finished"), true);
        output->text(QStringLiteral("imported %1 into PXU %2").arg(options.file, found.join(QStringLiteral(", "))));
        finish(Success);
        return;
    case Job::ImportFailed:
        report(QStringLiteral("failed"), false);
        if (!job->importProblem().isEmpty()) {
            // A bad line: nothing was written.
            output->error(QStringLiteral("%1 not imported, nothing written: %2").arg(options.file, job->importProblem()));
            finish(UsageError);
        } else if (readingFile) {
            output->error(QStringLiteral("%1 holds no settings line for a PXU on the bus (found: %2); nothing written")
                              .arg(options.file, found.join(QStringLiteral(", "))));
            finish(NotAllAnswered);
        } else {
            output->error(QStringLiteral("import failed: a PXU refused or did not acknowledge its settings"));
            finish(NotAllAnswered);
        }
        return;
    case Job::ImportFailedNotAllConnected:
        report(QStringLiteral("not-all-connected"), false);
        output->error(QStringLiteral("imported, but %1 names PXUs that are not on the bus (found: %2)")
                          .arg(options.file, found.join(QStringLiteral(", "))));
        finish(NotAllAnswered);
        return;
    case Job::ImportFailedSettingsMissing:
        report(QStringLiteral("settings-missing"), false);
        output->error(QStringLiteral("imported, but %1 has no line for some PXU on the bus (found: %2)")
                          .arg(options.file, found.join(QStringLiteral(", "))));
        finish(NotAllAnswered);
        return;
    }
}
