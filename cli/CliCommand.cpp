#include "CliCommand.h"

#include "BusSession.h"
#include "CliOutput.h"

CliCommand::CliCommand(const CliOptions &options, BusSession *bus, CliOutput *output, QObject *parent)
    : QObject(parent)
    , options(options)
    , bus(bus)
    , output(output)
{
    connect(bus, &BusSession::rows, this, &CliCommand::processRows);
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
