#include "CliCommand.h"

#include "BusSession.h"
#include "CliOutput.h"

CliCommand::CliCommand(const CliOptions &options, BusSession *bus, CliOutput *output, QObject *parent)
    : QObject(parent)
    , options(options)
    , bus(bus)
    , output(output)
{
    connect(bus, &BusSession::rows, this, &CliCommand::onRows);
}

void CliCommand::onRows(const QString &hexId, const QList<QStringList> &dataList)
{
    if (!polledIds.contains(hexId))
        polledIds << hexId;
    if (whenAwaitedPolled && hexId == awaitedId) {
        const auto then = std::move(whenAwaitedPolled);
        whenAwaitedPolled = nullptr;
        // Row 2 column 1: the effective state the engine derived.
        then(dataList.value(2).value(1).toInt());
    }
    processRows(hexId, dataList);
}

void CliCommand::whenPolled(const QString &hexId, std::function<void(int state)> then)
{
    awaitedId = hexId;
    whenAwaitedPolled = std::move(then);
}

void CliCommand::processRows(const QString &, const QList<QStringList> &)
{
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
