#include "ResetCommand.h"

#include "BusSession.h"
#include "CliOutput.h"
#include "ExecuteCommand.h"
#include "PxuCommandNumber.h"
#include "PxuState.h"
#include "SerialProcessor.h"

namespace {
const char ALL_PXUS[] = "FF";

QString actionName(const QString &action)
{
    if (action == QLatin1String("obx"))
        return QStringLiteral("OBX reset");
    if (action == QLatin1String("pxu"))
        return QStringLiteral("PXU reset");
    return QStringLiteral("service mode");
}
} // namespace

QByteArray ResetCommand::actionData(const QString &action)
{
    if (action == QLatin1String("obx"))
        return QByteArrayLiteral("00");
    if (action == QLatin1String("pxu"))
        return QByteArrayLiteral("01");
    return QByteArrayLiteral("03");
}

void ResetCommand::begin(const QStringList &found)
{
    target = options.ids.first();
    const bool all = target == QLatin1String(ALL_PXUS);
    if (!all && !reportUnknown({target}, found).isEmpty()) {
        finish(NotAllAnswered);
        return;
    }
    if (all && found.isEmpty()) {
        output->error(QStringLiteral("no PXU answered the scan"));
        finish(NotAllAnswered);
        return;
    }
    if (all) {
        send();
        return;
    }
    // The state decides what the PXU may be sent: wait for its first poll.
    whenPolled(target, [this](int state) {
        if (state == Disconnected) {
            output->error(QStringLiteral("no answer from PXU %1: nothing sent").arg(target));
            finish(NotAllAnswered);
        } else if (options.action != QLatin1String("pxu") && state == ServiceMode) {
            output->error(QStringLiteral("PXU %1 is in service mode: only a PXU reset is possible").arg(target));
            finish(NotAllAnswered);
        } else {
            send();
        }
    });
}

void ResetCommand::send()
{
    bus->engine()->addExternalCommand(
        new ExecuteCommand(target, PxuCommandNumber::Action, actionData(options.action), this, &ResetCommand::processReply));
}

void ResetCommand::processReply(QByteArray reply)
{
    const bool all = target == QLatin1String(ALL_PXUS);
    // Nobody answers a command to all PXUs; a single PXU acknowledges.
    const bool accepted = all || reply == QByteArray(1, '\x06');
    QJsonObject object;
    object.insert(QStringLiteral("id"), target);
    object.insert(QStringLiteral("action"), options.action);
    object.insert(QStringLiteral("accepted"), accepted);
    output->object(object);
    if (!accepted) {
        output->error(QStringLiteral("PXU %1 did not accept the %2").arg(target, actionName(options.action)));
        finish(NotAllAnswered);
        return;
    }
    output->text(all ? QStringLiteral("%1 sent to all PXUs").arg(actionName(options.action))
                     : QStringLiteral("%1 accepted by PXU %2").arg(actionName(options.action), target));
    finish(Success);
}
