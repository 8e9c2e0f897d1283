#include "QueuedCommands.h"

#include "EngineSharedState.h"
#include "ISerialCommand.h"

QueuedCommands::QueuedCommands(EngineSharedState &shared, DamagedLine &damagedLine)
    : shared(shared)
    , damage(damagedLine)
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

DamagedLine::Verdict QueuedCommands::judge(const QByteArray &reply, bool settingsRead, bool damaged)
{
    if (!settingsRead)
        return DamagedLine::Verdict::Pass;
    return damage.judgeSettingsRead(reply, damaged);
}

std::unique_ptr<ISerialCommand> QueuedCommands::deliver(const QByteArray &response, int *left)
{
    std::unique_ptr<ISerialCommand> head(shared.takeHeadCommand(left));
    if (head)
        head->notifyObserver(response);
    return head;
}
