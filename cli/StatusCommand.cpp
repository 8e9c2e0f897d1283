/*
 * Gathers polls until each wanted PXU is settled or the deadline passes, then prints them all in
 * one go. processRows() fills latest and settled, and deviceListChanged() takes dropped PXUs out
 * of both; either may complete the set and call report(). Rows that arrive before begin() are
 * ignored, as wanted is not set until then.
 */
#include "StatusCommand.h"

#include "CliOutput.h"
#include "FileLogger.h"
#include "PxuJson.h"
#include "UnconfirmedRows.h"

#include <QJsonArray>

void StatusCommand::begin(const QStringList &found)
{
    wanted = options.ids.isEmpty() ? found : options.ids;
    if (!reportUnknown(wanted, found).isEmpty()) {
        finish(NotAllAnswered);
        return;
    }
    // Only possible when no ID was named. Without this exit nothing could settle, and at the
    // deadline report() would find nobody unanswered and end in Success.
    if (wanted.isEmpty()) {
        output->error(QStringLiteral("no PXU answered the scan"));
        finish(NotAllAnswered);
        return;
    }
    begun = true;
}

void StatusCommand::processRows(const QString &hexId, const QList<QStringList> &dataList, int unconfirmedMask,
                                bool answered)
{
    // A settled PXU keeps the poll that settled it; later polls do not replace it.
    if (!begun || !wanted.contains(hexId) || settled.contains(hexId) || !answered)
        return;
    Poll &poll = latest[hexId];
    poll.rows = dataList;
    poll.unconfirmedMask = unconfirmedMask;
    ++poll.count;
    // Example with a limit of 3: masks 4, 0 settle at the second poll; masks 4, 4, 4 settle at the
    // third, and the row is printed as unconfirmed.
    if (unconfirmedMask == 0 || poll.count >= PollsForConfirmation)
        settled.insert(hexId);
    // Only IDs from wanted get into settled, so comparing sizes is enough as long as wanted names
    // each ID once.
    if (settled.size() == wanted.size())
        report(QString());
}

void StatusCommand::deviceListChanged(const QStringList &hexIds)
{
    // Without named PXUs, status covers the PXUs the engine keeps.
    if (!begun || isDone() || !options.ids.isEmpty())
        return;
    // Loops over a copy because wanted is changed inside.
    for (const QString &hexId : QStringList(wanted)) {
        if (!hexIds.contains(hexId)) {
            wanted.removeAll(hexId);
            settled.remove(hexId);
            latest.remove(hexId);
        }
    }
    // The dropped PXU may have been the last one waited for. An empty list is excluded, as 0 == 0
    // would otherwise trigger a report with nothing in it.
    if (!wanted.isEmpty() && settled.size() == wanted.size())
        report(QString());
}

void StatusCommand::timedOut(const QString &within)
{
    if (!begun)
        return;
    report(within);
}

void StatusCommand::print(const QString &hexId, const Poll &poll)
{
    QJsonObject object = PxuJson::fromRows(poll.rows);
    object.insert(QStringLiteral("answered"), true);
    object.insert(QStringLiteral("unconfirmed"),
                  QJsonArray::fromStringList(PxuJson::fieldsOfRows(object, poll.unconfirmedMask)));
    output->object(object);

    // The row titles of the data logger's header.
    const QStringList titles = FileLogger::headerLine().split(QLatin1Char(';'));
    output->text(QStringLiteral("PXU %1").arg(hexId));
    for (int row = 0; row < poll.rows.size(); ++row) {
        const bool unconfirmed = UnconfirmedRows::contains(poll.unconfirmedMask, row);
        // value() gives an empty title for a row beyond the header's titles, so such a row is
        // still printed.
        output->text(QStringLiteral("  %1 %2%3")
                         .arg(titles.value(row).leftJustified(20), poll.rows.at(row).join(QStringLiteral("  ")),
                              unconfirmed ? QStringLiteral("  *") : QString()));
    }
    if (poll.unconfirmedMask != 0)
        output->text(QStringLiteral("  * not confirmed: the line showed damage and no later reply has repeated "
                                    "this value yet"));
}

void StatusCommand::report(const QString &within)
{
    QStringList unanswered;
    for (const QString &hexId : qAsConst(wanted)) {
        // Looks at latest, not settled: at the deadline a PXU with only unconfirmed polls is
        // printed, and one without any real poll is unanswered.
        if (!latest.contains(hexId)) {
            unanswered << hexId;
            QJsonObject object;
            object.insert(QStringLiteral("id"), hexId);
            // The ID is read as hexadecimal: "1F" gives the address 31.
            object.insert(QStringLiteral("address"), hexId.toInt(nullptr, 16));
            object.insert(QStringLiteral("answered"), false);
            output->object(object);
            output->text(QStringLiteral("PXU %1: no answer").arg(hexId));
            continue;
        }
        print(hexId, latest.value(hexId));
    }
    if (!unanswered.isEmpty()) {
        output->error(
            QStringLiteral("no answer from PXU %1%2")
                .arg(unanswered.join(QStringLiteral(", ")), within.isEmpty() ? QString() : QLatin1Char(' ') + within));
        finish(NotAllAnswered);
        return;
    }
    finish(Success);
}
