/*
 * Follows the bus for one command: it pairs a poll's mask with its rows, remembers the last state
 * of each PXU that answered, and hands the rows to processRows until the command is done.
 * finish(), called by the command or by the passed deadline, ends the run with one exit status.
 */
#include "CliCommand.h"

#include "BusSession.h"
#include "CliOutput.h"
#include "PxuDataRows.h"

CliCommand::CliCommand(const CliOptions &options, BusSession *bus, CliOutput *output, QObject *parent)
    : QObject(parent)
    , options(options)
    , bus(bus)
    , output(output)
{
    connect(bus, &BusSession::unconfirmedRows, this, &CliCommand::onUnconfirmedRows);
    connect(bus, &BusSession::deviceListChanged, this, &CliCommand::deviceListChanged);
    connect(bus, &BusSession::rows, this, &CliCommand::onRows);
}

void CliCommand::onUnconfirmedRows(const QString &hexId, int rowMask)
{
    pendingMasks.insert(hexId, rowMask);
}

void CliCommand::onRows(const QString &hexId, const QList<QStringList> &dataList, bool answered)
{
    // Taken out, so a mask serves one set of rows: after a mask of 4 the next rows get 4, and rows
    // with no mask before them get 0.
    const int mask = pendingMasks.take(hexId);
    if (answered) {
        // The effective state the engine derived.
        const int state = PxuDataRows(dataList).code(PxuDataRows::ModeRow).value_or(0);
        polledStates.insert(hexId, state);
        if (whenAwaitedPolled && hexId == awaitedId) {
            // Moved out and cleared before the call, so then may itself call whenPolled() and its
            // new wait is kept.
            const auto then = std::move(whenAwaitedPolled);
            whenAwaitedPolled = nullptr;
            then(state);
        }
    }
    // Checked only now, as the callback above may have finished the command.
    if (!done)
        processRows(hexId, dataList, mask, answered);
}

void CliCommand::whenPolled(const QString &hexId, std::function<void(int state)> then)
{
    if (polledStates.contains(hexId)) {
        then(polledStates.value(hexId));
        return;
    }
    // One wait is held at a time: a second call before the first is served replaces it.
    awaitedId = hexId;
    whenAwaitedPolled = std::move(then);
}

void CliCommand::processRows(const QString &, const QList<QStringList> &, int, bool) {}

void CliCommand::deadlinePassed(int seconds)
{
    if (done || !bounded)
        return;
    timedOut(QStringLiteral("within %1 s").arg(seconds));
    // A command that forgot to finish still ends the run.
    finish(NotAllAnswered);
}

QStringList CliCommand::reportUnknown(const QStringList &ids, const QStringList &found)
{
    QStringList unknown;
    for (const QString &id : ids) {
        if (!found.contains(id))
            unknown << id;
    }
    if (!unknown.isEmpty())
        output->error(QStringLiteral("not on the bus: PXU %1 (found: %2)")
                          .arg(unknown.join(QStringLiteral(", ")),
                               found.isEmpty() ? QStringLiteral("none") : found.join(QStringLiteral(", "))));
    return unknown;
}

void CliCommand::finish(int exitStatus)
{
    // One answer per run, even if a late reply arrives after it.
    if (done)
        return;
    done = true;
    emit finished(exitStatus);
}
