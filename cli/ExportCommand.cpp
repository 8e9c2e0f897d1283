/*
 * Runs an export or an import of a settings file, chosen once from the command name, and turns the
 * job's status signals into output lines, a JSON object and an exit status. An export is judged as
 * soon as the job reports its end. An import that may have written something ends in two stages:
 * processStatus() stores the job's outcome, and reportImport() runs once the engine's queue is
 * empty and the watch has settled every settings write. The watch must therefore be started in
 * prepare(), before begin() hands the file to the job.
 */
#include "ExportCommand.h"

#include "BusSession.h"
#include "CliOutput.h"
#include "ExchangeWatch.h"
#include "FrameCodec.h"
#include "PxuDecoding.h"
#include "RequestText.h"

#include <QFile>
#include <QJsonArray>

// Any command name other than "import" makes this an export.
ExportCommand::ExportCommand(const CliOptions &options, BusSession *bus, CliOutput *output, QObject *parent)
    : CliCommand(options, bus, output, parent)
    , job(new ImportExportDeviceSettings(bus->engine(), this))
    , importing(options.command == QLatin1String("import"))
    , watch(new ExchangeWatch(bus->engine(), this))
{
    connect(job, &ImportExportDeviceSettings::statusChanged, this, &ExportCommand::processStatus);
    connect(job, &ImportExportDeviceSettings::fileOpenFailed, this, &ExportCommand::processFileOpenFailed);
    // The queue count and the job's outcome can arrive in either order, so both paths call
    // reportImportWhenSettled() and the later one gets through. During an export importOver stays
    // false and the call does nothing.
    connect(bus, &BusSession::externalCommandsQueued, this, [this](int count) {
        commandsQueued = count;
        reportImportWhenSettled();
    });
}

int ExportCommand::check()
{
    if (!importing)
        return Success;
    // The whole file before the scan: a refused file costs no bus time.
    QFile file(options.file);
    if (!file.open(QIODevice::ReadOnly)) {
        output->error(QStringLiteral("cannot open %1: %2").arg(options.file, file.errorString()));
        return UsageError;
    }
    // One byte past the limit is enough to tell an oversized file from one that just fits, without
    // loading all of it.
    const SettingsImportFile parsed = SettingsImportFile::parse(file.read(SettingsImportFile::MaxFileSize + 1));
    if (!parsed.isSound()) {
        output->error(QStringLiteral("%1 not imported, nothing written: %2").arg(options.file, parsed.problem()));
        return UsageError;
    }
    // Warnings go out as error lines but do not stop the import.
    for (const QString &warning : parsed.warnings())
        output->error(QStringLiteral("warning: %1").arg(warning));
    return Success;
}

void ExportCommand::prepare()
{
    if (importing)
        watch->start();
}

void ExportCommand::begin(const QStringList &devices)
{
    // Kept for the whole run: the messages and the JSON object name these devices long after the
    // scan.
    found = devices;
    if (found.isEmpty()) {
        output->error(QStringLiteral("no PXU answered the scan"));
        finish(NotAllAnswered);
        return;
    }
    if (importing) {
        // The flag is up only during this call. processStatus() uses it to tell a failure
        // signalled while the file is read, when nothing has been written, from one that comes
        // later out of the writes.
        readingFile = true;
        job->importDeviceSettings(options.file);
        readingFile = false;
    } else {
        // Handed over first, because the next call starts the export.
        job->setNotFound(notFound);
        job->exportDeviceSettings(options.file);
    }
}

// An export's file is not tried in check(), so a path that cannot be opened shows up here, after
// the scan.
void ExportCommand::processFileOpenFailed(const QString &filePath, const QString &reason)
{
    output->error(QStringLiteral("cannot open %1: %2").arg(filePath, reason));
    finish(UsageError);
}

// Emits the JSON object only; the caller still has to print its text and call finish(). The last
// keys depend on the direction: an import lists notOnBus and withoutLine, an export lists
// notFound.
void ExportCommand::report(const QString &outcome, bool ok, const QStringList &unanswered, const QStringList &refusals)
{
    QJsonObject object;
    object.insert(QStringLiteral("command"), options.command);
    object.insert(QStringLiteral("file"), options.file);
    object.insert(QStringLiteral("outcome"), outcome);
    object.insert(QStringLiteral("ok"), ok);
    object.insert(QStringLiteral("devices"), QJsonArray::fromStringList(found));
    // Empty lists stay in, so a script finds the same keys on success.
    object.insert(QStringLiteral("unanswered"), QJsonArray::fromStringList(unanswered));
    object.insert(QStringLiteral("problems"), QJsonArray::fromStringList(refusals));
    if (importing) {
        object.insert(QStringLiteral("notOnBus"), QJsonArray::fromStringList(job->notConnectedDevices()));
        object.insert(QStringLiteral("withoutLine"), QJsonArray::fromStringList(job->devicesWithoutLine()));
    } else {
        object.insert(QStringLiteral("notFound"), QJsonArray::fromStringList(notFound));
    }
    output->object(object);
}

void ExportCommand::processStatus(ImportExportDeviceSettings::ImportExportStatus status)
{
    using Job = ImportExportDeviceSettings;
    switch (status) {
    case Job::ExportStarted:
        output->progress(QStringLiteral("exporting the settings of PXU %1 to %2")
                             .arg(found.join(QStringLiteral(", ")), options.file));
        return;
    case Job::ImportStarted:
        output->progress(QStringLiteral("importing settings from %1").arg(options.file));
        return;
    case Job::ExportFinished:
    case Job::ExportFailed: {
        const QStringList unanswered = job->unansweredDevices();
        // A finished job is not enough: with PXU 1 and 2 found and no answer from 2, the status
        // may be ExportFinished, yet ok is false and the command ends with NotAllAnswered.
        const bool ok = status == Job::ExportFinished && unanswered.isEmpty();
        report(ok ? QStringLiteral("finished") : QStringLiteral("failed"), ok, unanswered);
        if (ok) {
            output->text(QStringLiteral("exported the settings of PXU %1 to %2")
                             .arg(found.join(QStringLiteral(", ")), options.file));
            finish(Success);
        } else {
            // The question mark covers a failed export for which the job names no device.
            output->error(QStringLiteral("export incomplete: no answer from PXU %1")
                              .arg(unanswered.isEmpty() ? QStringLiteral("?") : unanswered.join(QStringLiteral(", "))));
            finish(NotAllAnswered);
        }
        return;
    }
    case Job::ImportFailed:
        // ImportFailed covers three cases, told apart in this order: a problem in the file, no
        // line matching a PXU on the bus, and a failure after writing began. The first two end at
        // once because there are no writes to wait for.
        if (!job->importProblem().isEmpty()) {
            // A bad line: nothing was written.
            report(QStringLiteral("failed"), false);
            output->error(
                QStringLiteral("%1 not imported, nothing written: %2").arg(options.file, job->importProblem()));
            finish(UsageError);
            return;
        }
        if (readingFile) {
            report(QStringLiteral("failed"), false);
            output->error(QStringLiteral("%1 holds no settings line for a PXU on the bus (found: %2); nothing written")
                              .arg(options.file, found.join(QStringLiteral(", "))));
            nameLineMismatches();
            finish(NotAllAnswered);
            return;
        }
        Q_FALLTHROUGH();
    case Job::ImportFinished:
    case Job::ImportFailedNotAllConnected:
    case Job::ImportFailedSettingsMissing:
        // Writes of other PXUs may still be queued: report once all are over.
        importOver = true;
        // Stored because reportImport() runs later, from a callback that does not carry the
        // status.
        importStatus = status;
        reportImportWhenSettled();
        return;
    }
}

// Called on every queue report and once the job ends. With the outcome in and 3 commands queued it
// returns; the report of 0 lets it through. The initial -1 also holds it back until the engine has
// reported a count, and isDone() keeps a late report from following a finished command.
void ExportCommand::reportImportWhenSettled()
{
    if (!importOver || commandsQueued != 0 || isDone())
        return;
    // Only settings writes are waited for; other frames the watch holds have no bearing on the
    // import's result.
    QList<QByteArray> writes;
    for (const QByteArray &frame : watch->frames()) {
        if (RequestText::isSettingsWrite(frame))
            writes << frame;
    }
    watch->whenSettled(writes, [this]() { reportImport(); });
}

// Yields at most one line per write, while refusedIds names each PXU once: two refused writes to
// PXU 05 give two lines and one id. Unanswered PXUs are added to that list too, and it must not be
// null.
QStringList ExportCommand::writeProblems(QStringList *refusedIds) const
{
    QStringList problems;
    for (const QByteArray &frame : watch->frames()) {
        if (!RequestText::isSettingsWrite(frame))
            continue;
        const QString id = RequestText::address(frame);
        const QString name = RequestText::name(frame);
        const ExchangeWatch::Verdict verdict = watch->verdictOf(frame);
        QString problem;
        if (verdict == ExchangeWatch::Verdict::Accepted) {
            // An end-of-write answers with a code: 0 stored, else refused.
            // The record holds the bytes as read: frame them as the engine did.
            QByteArray bytes = watch->acceptedReply(frame);
            QByteArray reply;
            // Only an end-of-write carries a result code, so any other accepted write passes
            // without a look at its reply. Code 0 leaves the problem empty; code 3 becomes
            // "refused the settings (code 3)".
            if (RequestText::isEndOfWrite(frame) && FrameCodec::processReceivedData(bytes, reply)
                && FrameCodec::responseValidation(reply)) {
                const PxuCommandReply ack = decodeCommandReply(reply);
                if (ack.valid && ack.code != 0)
                    problem = QStringLiteral("PXU %1 refused the settings (code %2)").arg(id).arg(ack.code);
            }
        } else if (verdict == ExchangeWatch::Verdict::Refused || watch->wasRefused(frame)) {
            // wasRefused() is asked as well, so that a frame refused at some point is not listed
            // as unanswered when its verdict says something else.
            problem = QStringLiteral("PXU %1 refused the %2").arg(id, name);
        } else {
            problem = QStringLiteral("PXU %1 did not answer the %2").arg(id, name);
        }
        if (problem.isEmpty())
            continue;
        problems << problem;
        if (!refusedIds->contains(id))
            *refusedIds << id;
    }
    return problems;
}

// The records can overrule the job: ImportFinished with one refused write is reported as "failed"
// and ends with NotAllAnswered.
void ExportCommand::reportImport()
{
    using Job = ImportExportDeviceSettings;
    QStringList ids;
    const QStringList problems = writeProblems(&ids);
    for (const QString &problem : problems)
        output->error(problem);
    // Only a caution to the reader; it does not change the outcome or the exit status.
    if (watch->incomplete())
        output->error(QStringLiteral("some exchanges were not seen: a refusal may be missing from this report"));
    switch (importStatus) {
    case Job::ImportFinished:
        report(problems.isEmpty() ? QStringLiteral("finished") : QStringLiteral("failed"), problems.isEmpty(),
               QStringList(), problems);
        if (problems.isEmpty()) {
            output->text(QStringLiteral("imported %1 into PXU %2").arg(options.file, found.join(QStringLiteral(", "))));
            finish(Success);
        } else {
            output->error(QStringLiteral("import incomplete: PXU %1 did not take all of its settings")
                              .arg(ids.join(QStringLiteral(", "))));
            finish(NotAllAnswered);
        }
        return;
    case Job::ImportFailedNotAllConnected:
        report(QStringLiteral("not-all-connected"), false, QStringList(), problems);
        nameLineMismatches();
        finish(NotAllAnswered);
        return;
    case Job::ImportFailedSettingsMissing:
        report(QStringLiteral("settings-missing"), false, QStringList(), problems);
        nameLineMismatches();
        finish(NotAllAnswered);
        return;
    // A plain ImportFailed that came after the file was read lands here. The general line is
    // printed only when the records named no write of their own.
    default:
        report(QStringLiteral("failed"), false, QStringList(), problems);
        if (problems.isEmpty())
            output->error(QStringLiteral("import failed: a PXU refused or did not acknowledge its settings"));
        nameLineMismatches();
        finish(NotAllAnswered);
        return;
    }
}

// Called for failed imports only; after an ImportFinished the same mismatches appear just in the
// JSON object.
void ExportCommand::nameLineMismatches()
{
    const QString all = found.join(QStringLiteral(", "));
    for (const QString &line : job->notConnectedLineTexts())
        output->error(
            QStringLiteral("%1 of %2 is not on the bus (found: %3); not written").arg(line, options.file, all));
    for (const QString &hexId : job->devicesWithoutLine())
        output->error(
            QStringLiteral("PXU %1 is on the bus but %2 has no line for it; not changed").arg(hexId, options.file));
}

void ExportCommand::timedOut(const QString &within)
{
    if (importing) {
        // The records are read as they stand at the deadline, without waiting for them to settle.
        // The id list is needed only to satisfy writeProblems().
        QStringList ids;
        for (const QString &problem : writeProblems(&ids))
            output->error(problem);
        output->error(QStringLiteral("import of %1 did not end %2").arg(options.file, within));
    } else {
        output->error(QStringLiteral("export to %1 did not end %2").arg(options.file, within));
    }
    report(QStringLiteral("timed-out"), false);
    finish(NotAllAnswered);
}
