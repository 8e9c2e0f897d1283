/*
 * Takes the oldest queued command through its exchange. begin() supplies its text but leaves it in
 * the queue; finish() or giveUp() removes it through deliver(), which notifies the observer and
 * then announces how many are left. After SendAgain the command is still at the head.
 */
#include "QueuedCommands.h"

#include "EngineSharedState.h"
#include "ISerialCommand.h"

#include <memory>

QueuedCommands::QueuedCommands(EngineSharedState &shared, DamagedLine &damagedLine, LeftAnnouncer announce)
    : shared(shared)
    , damage(damagedLine)
    , announce(std::move(announce))
{
}

bool QueuedCommands::begin(QByteArray *commandText)
{
    const ISerialCommand *head = shared.headCommand();
    if (!head)
        return false;
    damage.newCommand();
    *commandText = head->getCommand();
    return true;
}

QueuedCommands::Outcome QueuedCommands::finish(const QByteArray &reply, bool settingsRead, bool damaged)
{
    // Only settings reads are judged; other replies pass even on a damaged line.
    const DamagedLine::Verdict verdict =
        settingsRead ? damage.judgeSettingsRead(reply, damaged) : DamagedLine::Verdict::Pass;
    if (verdict == DamagedLine::Verdict::Repeat)
        return Outcome::SendAgain;
    // No two reads agreed: given up like an unanswered command.
    deliver(verdict == DamagedLine::Verdict::Pass ? reply : QByteArray());
    return Outcome::Delivered;
}

void QueuedCommands::deliver(const QByteArray &response)
{
    int left = 0;
    // Deleted at the end of the scope, after the announcement.
    const std::unique_ptr<ISerialCommand> head(shared.takeHeadCommand(&left));
    // With nothing queued, neither observer nor announcer is called.
    if (!head)
        return;
    head->notifyObserver(response);
    announce(left);
}
