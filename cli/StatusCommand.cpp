#include "StatusCommand.h"

#include "CliOutput.h"
#include "FileLogger.h"
#include "PxuJson.h"
#include "PxuState.h"

void StatusCommand::begin(const QStringList &found)
{
    wanted = options.ids.isEmpty() ? found : options.ids;
    if (!reportUnknown(wanted, found).isEmpty()) {
        finish(NotAllAnswered);
        return;
    }
    if (wanted.isEmpty()) {
        output->error(QStringLiteral("no PXU answered the scan"));
        finish(NotAllAnswered);
        return;
    }
    begun = true;
}

void StatusCommand::processRows(const QString &hexId, const QList<QStringList> &dataList)
{
    if (!begun || !wanted.contains(hexId) || polled.contains(hexId))
        return;
    polled.insert(hexId, dataList);
    if (polled.size() == wanted.size())
        report();
}

void StatusCommand::report()
{
    // The row titles of the data logger's header.
    const QStringList titles = FileLogger::headerLine().split(QLatin1Char(';'));
    QStringList unanswered;
    for (const QString &hexId : qAsConst(wanted)) {
        const QList<QStringList> &rows = polled.value(hexId);
        if (rows.value(2).value(1).toInt() == Disconnected)
            unanswered << hexId;
        output->object(PxuJson::fromRows(rows));
        output->text(QStringLiteral("PXU %1").arg(hexId));
        for (int row = 0; row < rows.size(); ++row)
            output->text(QStringLiteral("  %1 %2").arg(titles.value(row).leftJustified(20), rows.at(row).join(QStringLiteral("  "))));
    }
    if (!unanswered.isEmpty()) {
        output->error(QStringLiteral("no answer from PXU %1").arg(unanswered.join(QStringLiteral(", "))));
        finish(NotAllAnswered);
        return;
    }
    finish(Success);
}
