/*
 * Prints the polls of the chosen PXUs as CSV lines or JSON objects, thinned by the interval rule.
 * begin() checks the scan result, prints the CSV header and sets begun; before that, processRows()
 * and timedOut() return at once. Rows then pass the PXU filter, the deadline and the interval in
 * that order, and a poll that was not answered leaves the deadline running.
 */
#include "WatchCommand.h"

#include "CliOutput.h"
#include "FileLogger.h"
#include "PxuDataRows.h"
#include "PxuJson.h"

#include <QJsonArray>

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
    this->found = found;
    interval.setIntervalSeconds(options.everySeconds);
    interval.restart();
    if (!output->json())
        output->data(FileLogger::headerLine());
    begun = true;
}

void WatchCommand::processRows(const QString &hexId, const QList<QStringList> &dataList, int unconfirmedMask,
                               bool answered)
{
    if (!begun || dataList.isEmpty() || (!wanted.isEmpty() && !wanted.contains(hexId)))
        return;
    const bool standIn = !answered;
    if (!standIn)
        endDeadline();
    // Tested after endDeadline(), so an answer that the interval drops still counts as the first
    // real poll.
    if (!interval.keep(hexId, PxuDataRows(dataList).timestampSeconds()))
        return;
    if (!output->json()) {
        output->data(FileLogger::dataLine(dataList));
        return;
    }
    QJsonObject object;
    if (standIn) {
        object.insert(QStringLiteral("id"), hexId);
        object.insert(QStringLiteral("address"), hexId.toInt(nullptr, 16));
        PxuJson::addTimestamp(object, dataList);
        object.insert(QStringLiteral("answered"), false);
    } else {
        // The object has to be filled first, because fieldsOfRows() below is handed it together
        // with the mask.
        object = PxuJson::fromRows(dataList);
        object.insert(QStringLiteral("answered"), true);
        object.insert(QStringLiteral("unconfirmed"),
                      QJsonArray::fromStringList(PxuJson::fieldsOfRows(object, unconfirmedMask)));
    }
    output->object(object);
}

void WatchCommand::timedOut(const QString &within)
{
    if (!begun)
        return;
    output->error(QStringLiteral("no answer from PXU %1 %2")
                      .arg((wanted.isEmpty() ? found : wanted).join(QStringLiteral(", ")), within));
    finish(NotAllAnswered);
}
