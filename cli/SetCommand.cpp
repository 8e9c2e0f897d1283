/*
 * Carries one settings change through a chain of asynchronous steps, with step holding the current
 * one: read, wait for the state, write, settle, verify. The first read fills before, expected and
 * changedKeys; write() derives the commands from them and report() judges the read-back against
 * them. One reader serves both reads, so processRead() branches on step. The outcomes of the
 * commands come from the watch and from the end-of-write's reply. A deadline lands in timedOut(),
 * which chooses by step between a plain error and a full report.
 */
#include "SetCommand.h"

#include "BusSession.h"
#include "ChangeCommand.h"
#include "CliOutput.h"
#include "ExchangeWatch.h"
#include "ExecuteCommand.h"
#include "PxuJson.h"
#include "PxuSettingsWrite.h"
#include "PxuState.h"
#include "RequestText.h"
#include "SerialProcessor.h"
#include "SettingsCommand.h"
#include "SettingsReader.h"

#include <QJsonArray>

SetCommand::SetCommand(const CliOptions &options, BusSession *bus, CliOutput *output, QObject *parent)
    : CliCommand(options, bus, output, parent)
    , reader(new SettingsReader(bus->engine(), this))
    , watch(new ExchangeWatch(bus->engine(), this))
{
    // Connected once for both reads, so step must already be Verifying when the second read
    // delivers its result.
    connect(reader, &SettingsReader::done, this, &SetCommand::processRead);
}

void SetCommand::prepare()
{
    // Has to run before the first write goes out: commandProblems() later asks the watch for the
    // verdict on each frame.
    watch->start();
}

void SetCommand::begin(const QStringList &found)
{
    if (!reportUnknown(options.ids, found).isEmpty()) {
        finish(NotAllAnswered);
        return;
    }
    hexId = options.ids.first();
    step = Reading;
    // Read at once; the state (service mode) is known after the first poll.
    reader->read(hexId);
    // The settings and the state are awaited at the same time and may come in either order. If the
    // state is first, it is only stored and processRead() calls write(). If the settings are first
    // and the mute changes, step is AwaitingState by now and this callback writes.
    whenPolled(hexId, [this](int state) {
        stateKnown = true;
        pxuState = state;
        if (step == AwaitingState)
            write();
    });
}

void SetCommand::processRead(const QString &id, bool settingsValid, const PxuSettings &settings, bool,
                             const QString &firmware)
{
    if (step == Verifying) {
        step = Done;
        // With no values to compare, report() gets a null read-back: the outcomes of the commands
        // are still printed, but the run cannot count as verified.
        if (!settingsValid) {
            output->error(QStringLiteral("PXU %1 did not answer the read-back").arg(id));
            report(nullptr, QString());
            return;
        }
        const PxuSettingsFields readBack = PxuSettingsFields::fromSettings(settings);
        report(&readBack, firmware);
        return;
    }
    if (!settingsValid) {
        output->error(QStringLiteral("no settings from PXU %1: nothing written").arg(id));
        finish(NotAllAnswered);
        return;
    }

    // The assignments go into a copy, so a key nobody named compares equal to before and leads to
    // no change command.
    before = PxuSettingsFields::fromSettings(settings);
    expected = before;
    for (const QString &assignment : qAsConst(options.assignments)) {
        // Splits at the first equals sign, so the value may contain further ones: "k=a=b" gives
        // the key "k" and the value "a=b".
        const int equals = assignment.indexOf(QLatin1Char('='));
        QString error;
        // The options were checked on parsing; a failure here is a fault.
        if (!expected.set(assignment.left(equals), assignment.mid(equals + 1), &error)) {
            output->error(error);
            finish(UsageError);
            return;
        }
    }
    // A key set to the value the PXU already holds is not listed; report() then treats it like a
    // key nobody named.
    for (const QString &key : PxuSettingsFields::keys()) {
        if (expected.value(key) != before.value(key))
            changedKeys << key;
    }
    // Must be set before the call below, since write() returns at once in any other step.
    step = AwaitingState;
    // Only a mute change depends on the state.
    if (stateKnown || expected.mute == before.mute)
        write();
}

// When the mute changes, this is not reached before stateKnown is true, so the initial 0 of
// pxuState is never taken for a real state.
void SetCommand::write()
{
    // Keeps the write to a single run: step moves on to Writing below, and a later call ends here.
    if (step != AwaitingState)
        return;
    // The panel keeps the mute of a PXU in service mode as it is.
    if (expected.mute != before.mute && pxuState == ServiceMode) {
        // The whole set is given up, not the mute alone: other keys named with it are not written
        // either.
        output->error(
            QStringLiteral("PXU %1 is in service mode: its audio mute cannot be changed; nothing written").arg(hexId));
        finish(NotAllAnswered);
        return;
    }
    step = Writing;
    // Only what differs from the PXU's own values goes out, so a value
    // nobody named is never rewritten.
    const PxuSettingsWrite held = before.toWrite();
    PxuSettingsWrite wanted = expected.toWrite();
    // Only the list of changes is emptied. The values stay in wanted, and changeData() reads them
    // in the loop below.
    wanted.changes.clear();
    for (const int number : PxuSettingsWrite::panelOrder()) {
        // Compares the data the command would carry, not the text of a key.
        if (wanted.changeData(number) == held.changeData(number))
            continue;
        wanted.changes << number;
        // The frame is the key for asking the watch later, so it has to be built from the same
        // data that is queued.
        changeFrames << qMakePair(number,
                                  ExchangeWatch::frameOf(ChangeCommand(hexId, number, wanted.changeData(number))));
    }
    // Needed by processEndOfWrite(), so it is set before queueing. If no value differs,
    // changeFrames stays empty and this is the only frame to judge.
    endFrame = ExchangeWatch::frameOf(ExecuteCommand(hexId, PxuCommandNumber::EndOfWrite));
    wanted.queue(bus->engine(), hexId, this, &SetCommand::processEndOfWrite);
}

void SetCommand::processEndOfWrite(QByteArray reply)
{
    // Kept unjudged until commandProblems() runs. An empty reply takes the same path, so the
    // settings are read back even if the end-of-write got no answer.
    endReply = reply;
    step = Settling;
    watch->noteDelivered(endFrame);
    // Every send's record is in once a later request has gone out.
    QList<QByteArray> frames{endFrame};
    for (const auto &change : qAsConst(changeFrames))
        frames << change.second;
    watch->whenSettled(frames, [this]() {
        // Must come before read(): in any other step processRead() would take the result for the
        // first read and start a new write.
        step = Verifying;
        reader->read(hexId);
    });
}

// A change command is judged by the watch alone, the end-of-write by its reply first and by the
// watch only when there is no reply. Besides returning the error lines, this fills the object's
// entries on the commands.
QStringList SetCommand::commandProblems(QJsonObject *object) const
{
    QStringList problems;
    QStringList sent, refused, unanswered;
    for (const auto &change : changeFrames) {
        const QString name = RequestText::name(change.second);
        sent << name;
        const ExchangeWatch::Verdict verdict = watch->verdictOf(change.second);
        if (verdict == ExchangeWatch::Verdict::Accepted)
            continue;
        // wasRefused() is asked as well as the verdict, so that a command with a refusal on record
        // is not listed as unanswered.
        if (verdict == ExchangeWatch::Verdict::Refused || watch->wasRefused(change.second)) {
            refused << name;
            problems << QStringLiteral("PXU %1 refused the %2").arg(hexId, name);
        } else {
            unanswered << name;
            problems << QStringLiteral("PXU %1 did not answer the %2").arg(hexId, name);
        }
    }
    const QString endName = RequestText::name(endFrame);
    sent << endName;
    int code = 0;
    const PxuSettingsWrite::Outcome outcome = PxuSettingsWrite::outcomeOf(endReply, &code);
    // Inserted as null first so that the key is present in every report; a later insert under the
    // same key replaces it with the code.
    object->insert(QStringLiteral("refusedCode"), QJsonValue());
    if (outcome == PxuSettingsWrite::Refused) {
        refused << endName;
        object->insert(QStringLiteral("refusedCode"), code);
        problems << QStringLiteral("PXU %1 refused the settings (code %2)").arg(hexId).arg(code);
    } else if (outcome == PxuSettingsWrite::NoAnswer && watch->wasRefused(endFrame)) {
        // There is no reply to take a code from, so refusedCode stays null here.
        refused << endName;
        problems << QStringLiteral("PXU %1 refused the %2").arg(hexId, endName);
    } else if (outcome == PxuSettingsWrite::NoAnswer) {
        unanswered << endName;
        problems << QStringLiteral("PXU %1 did not answer the %2").arg(hexId, endName);
    }
    object->insert(QStringLiteral("sent"), QJsonArray::fromStringList(sent));
    object->insert(QStringLiteral("refused"), QJsonArray::fromStringList(refused));
    object->insert(QStringLiteral("unanswered"), QJsonArray::fromStringList(unanswered));
    // Rests on the end-of-write alone, so it can be true while a change command is listed as
    // refused.
    object->insert(QStringLiteral("written"), outcome == PxuSettingsWrite::Written);
    return problems;
}

// Success needs both: no problem with a command and no finding in the read-back. A null readBack
// leaves the key lists empty and ends in NotAllAnswered.
void SetCommand::report(const PxuSettingsFields *readBack, const QString &firmware)
{
    QJsonObject object;
    object.insert(QStringLiteral("id"), hexId);
    QStringList problems = commandProblems(&object);

    // What the read-back shows, key by key: the PXU's word, not the acks'.
    QStringList stored, kept, other, findings;
    if (readBack) {
        for (const QString &key : PxuSettingsFields::keys()) {
            const QString now = readBack->value(key);
            // Example: a key is to change from 5 to 8. If it now reads 8 it is stored, if 5 it is
            // kept, if 6 it goes to other. A key that was not to change and went from 5 to 6 goes
            // to other as well.
            if (changedKeys.contains(key)) {
                if (now == expected.value(key)) {
                    stored << key;
                } else if (now == before.value(key)) {
                    kept << key;
                    findings << QStringLiteral("%1 still holds %2, not %3").arg(key, now, expected.value(key));
                } else {
                    other << key;
                    findings << QStringLiteral("%1 holds %2, neither %3 nor the old %4")
                                    .arg(key, now, expected.value(key), before.value(key));
                }
            } else if (now != before.value(key)) {
                other << key;
                findings << QStringLiteral("%1 changed from %2 to %3 although it was not written")
                                .arg(key, before.value(key), now);
            }
        }
    }
    object.insert(QStringLiteral("settings"), readBack ? QJsonValue(PxuJson::fromSettings(*readBack)) : QJsonValue());
    object.insert(QStringLiteral("stored"), QJsonArray::fromStringList(stored));
    object.insert(QStringLiteral("notStored"), QJsonArray::fromStringList(kept));
    object.insert(QStringLiteral("unexpected"), QJsonArray::fromStringList(other));
    // readBack has to be tested too, because findings is also empty when nothing was read.
    const bool verified = readBack && findings.isEmpty();
    object.insert(QStringLiteral("verified"), verified);
    output->object(object);

    for (const QString &problem : qAsConst(problems))
        output->error(problem);
    // The second branch covers a read-back without findings although a command was refused or
    // unanswered: the values that did get in are named, so the error lines above are not taken for
    // a failed write.
    if (readBack && !findings.isEmpty())
        output->error(QStringLiteral("PXU %1 read back: %2").arg(hexId, findings.join(QStringLiteral("; "))));
    else if (readBack && !problems.isEmpty() && !stored.isEmpty())
        output->error(
            QStringLiteral("PXU %1 read back: %2 stored nevertheless").arg(hexId, stored.join(QStringLiteral(", "))));
    if (readBack) {
        output->text(problems.isEmpty() && verified
                         ? QStringLiteral("settings written to PXU %1 and read back:").arg(hexId)
                         : QStringLiteral("settings read back from PXU %1:").arg(hexId));
        // print() puts out a JSON object of its own, while the report's object already holds the
        // settings; hence text mode only.
        if (!output->json())
            SettingsCommand::print(output, hexId, *readBack, firmware);
    }
    finish(problems.isEmpty() && verified ? Success : NotAllAnswered);
}

void SetCommand::timedOut(const QString &within)
{
    switch (step) {
    case Reading:
        output->error(QStringLiteral("no settings from PXU %1 %2: nothing written").arg(hexId, within));
        break;
    case AwaitingState:
        output->error(QStringLiteral("no answer from PXU %1 %2: nothing written").arg(hexId, within));
        break;
    case Writing:
        // Unlike the cases above, this does not say that nothing was written: change commands may
        // already have gone out.
        output->error(QStringLiteral("the write to PXU %1 did not end %2").arg(hexId, within));
        break;
    case Settling:
    case Verifying: {
        output->error(QStringLiteral("PXU %1 did not answer the read-back %2").arg(hexId, within));
        // The end-of-write is over by now, so the outcomes of the commands can still be reported.
        // report() calls finish() itself, hence the return.
        step = Done;
        report(nullptr, QString());
        return;
    }
    case Done:
        break;
    }
    finish(NotAllAnswered);
}
