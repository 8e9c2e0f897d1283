#include "WatchCommand.h"

#include "CliOutput.h"
#include "FileLogger.h"
#include "PxuJson.h"

void WatchCommand::begin(const QStringList &found)
{
    if (!reportUnknown(options.ids, found).isEmpty()) {
        finish(NotAllAnswered);
        return;
    }
    if (found.isEmpty()) {
        output->error(QStringLiteral("no PXU answered the scan"));
        finish(NotAllAnswered);
        return;
    }
    wanted = options.ids;
    interval.setIntervalSeconds(options.everySeconds);
    interval.restart();
    if (!output->json())
        output->data(FileLogger::headerLine());
    begun = true;
}

void WatchCommand::processRows(const QString &hexId, const QList<QStringList> &dataList)
{
    if (!begun || dataList.isEmpty() || (!wanted.isEmpty() && !wanted.contains(hexId)))
        return;
    if (!interval.keep(hexId, dataList.last().value(0)))
        return;
    if (output->json())
        output->object(PxuJson::fromRows(dataList));
    else
        output->data(FileLogger::dataLine(dataList));
}
