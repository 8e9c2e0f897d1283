/*
 * Sends one device action to a PXU or to all and reports how it was taken. begin() checks the
 * target and calls send(), directly or after a poll has shown the state; the reply goes to
 * processReply(), which reports an acknowledgement at once and otherwise waits for the watch's
 * verdict. The stored frame links these steps: it is the key to the watch's records, and while
 * empty it tells timedOut() that nothing was sent.
 */
#include "ResetCommand.h"

#include "BusSession.h"
#include "CliOutput.h"
#include "ExchangeWatch.h"
#include "ExecuteCommand.h"
#include "FrameCodec.h"
#include "PxuProtocol.h"
#include "PxuState.h"
#include "RequestText.h"
#include "SerialProcessor.h"

namespace {

QString actionName(const QString &action)
{
    if (action == QLatin1String("obx"))
        return QStringLiteral("OBX reset");
    if (action == QLatin1String("pxu"))
        return QStringLiteral("PXU reset");
    // Whatever is neither "obx" nor "pxu" counts as service mode, as in actionData(); the two have
    // to change together, or the message names another action than the one sent.
    return QStringLiteral("service mode");
}
} // namespace

ResetCommand::ResetCommand(const CliOptions &options, BusSession *bus, CliOutput *output, QObject *parent)
    : CliCommand(options, bus, output, parent)
    , watch(new ExchangeWatch(bus->engine(), this))
{
}

void ResetCommand::prepare()
{
    // Started ahead of send(), so that the records of its sends are there when a verdict is
    // needed.
    watch->start();
}

QByteArray ResetCommand::actionData(const QString &action)
{
    if (action == QLatin1String("obx"))
        return PxuAction::ObxReset;
    if (action == QLatin1String("pxu"))
        return PxuAction::PxuReset;
    return PxuAction::ServiceMode;
}

void ResetCommand::begin(const QStringList &found)
{
    // Needs at least one ID in the options; first() must not be called on an empty list.
    target = options.ids.first();
    const bool all = target == QLatin1String(PxuAddress::Broadcast);
    if (!all && !reportUnknown({target}, found).isEmpty()) {
        finish(NotAllAnswered);
        return;
    }
    // processReply() counts a broadcast as accepted whatever comes back, so a bus without PXUs has
    // to be caught before sending.
    if (all && found.isEmpty()) {
        output->error(QStringLiteral("no PXU answered the scan"));
        finish(NotAllAnswered);
        return;
    }
    // A PXU reset is allowed in every state.
    if (all || options.action == QLatin1String("pxu")) {
        send();
        return;
    }
    // The state decides what the PXU may be sent: wait for a real poll.
    whenPolled(target, [this](int state) {
        // Ending here leaves frame empty, as no command was made.
        if (options.action != QLatin1String("pxu") && state == ServiceMode) {
            output->error(QStringLiteral("PXU %1 is in service mode: only a PXU reset is possible").arg(target));
            finish(NotAllAnswered);
        } else {
            send();
        }
    });
}

void ResetCommand::send()
{
    auto *command = new ExecuteCommand(target, PxuCommandNumber::Action, actionData(options.action), this,
                                       &ResetCommand::processReply);
    // Read before the command is handed to the engine; from then on this class works with its own
    // copy of the frame and no longer touches the command.
    frame = ExchangeWatch::frameOf(*command);
    bus->engine()->addExternalCommand(command);
}

void ResetCommand::processReply(QByteArray reply)
{
    // Nobody answers a command to all PXUs; a single PXU acknowledges.
    if (target == QLatin1String(PxuAddress::Broadcast) || reply == QByteArray(1, FrameCodec::ACK)) {
        report(true, false);
        return;
    }
    // Refused or silent: the records of its sends tell, once all are in.
    watch->whenSettled({frame},
                       [this]() { report(false, watch->verdictOf(frame) == ExchangeWatch::Verdict::Refused); });
}

void ResetCommand::report(bool accepted, bool refused)
{
    const bool all = target == QLatin1String(PxuAddress::Broadcast);
    QJsonObject object;
    object.insert(QStringLiteral("id"), target);
    object.insert(QStringLiteral("action"), options.action);
    // With accepted false, refused tells the two failures apart: true for a NAK, false for
    // silence.
    object.insert(QStringLiteral("accepted"), accepted);
    object.insert(QStringLiteral("refused"), refused);
    output->object(object);
    if (!accepted) {
        // The errors name the request as read from the frame, the success text names the action.
        output->error(refused ? QStringLiteral("PXU %1 refused the %2").arg(target, RequestText::name(frame))
                              : QStringLiteral("PXU %1 did not answer the %2").arg(target, RequestText::name(frame)));
        finish(NotAllAnswered);
        return;
    }
    output->text(all ? QStringLiteral("%1 sent to all PXUs").arg(actionName(options.action))
                     : QStringLiteral("%1 accepted by PXU %2").arg(actionName(options.action), target));
    finish(Success);
}

void ResetCommand::timedOut(const QString &within)
{
    // Time ran out while still waiting for the poll that shows the PXU's state.
    if (frame.isEmpty()) {
        output->error(QStringLiteral("no answer from PXU %1 %2: nothing sent").arg(target, within));
    } else {
        // Asks for what is recorded so far instead of waiting for the sends to settle, since the
        // time is already up.
        const bool refused = watch->wasRefused(frame);
        output->error(QStringLiteral("PXU %1 %2 the %3 %4")
                          .arg(target, refused ? QStringLiteral("refused") : QStringLiteral("did not answer"),
                               RequestText::name(frame), within));
    }
    finish(NotAllAnswered);
}
