#include "SetCommand.h"

#include "BusSession.h"
#include "CliOutput.h"
#include "PxuJson.h"
#include "PxuSettingsWrite.h"
#include "PxuState.h"
#include "SerialProcessor.h"
#include "SettingsCommand.h"
#include "SettingsReader.h"

SetCommand::SetCommand(const CliOptions &options, BusSession *bus, CliOutput *output, QObject *parent)
    : CliCommand(options, bus, output, parent)
    , reader(new SettingsReader(bus->engine(), this))
{
    connect(reader, &SettingsReader::done, this, &SetCommand::processRead);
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
    if (!settingsValid) {
        output->error(step == Reading ? QStringLiteral("no settings from PXU %1: nothing written").arg(id)
                                      : QStringLiteral("PXU %1 did not answer the read-back").arg(id));
        finish(NotAllAnswered);
        return;
    }
    if (step == Verifying) {
        verify(settings, firmware);
        return;
    }

    expected = PxuSettingsFields::fromSettings(settings);
    for (const QString &assignment : qAsConst(options.assignments)) {
        const int equals = assignment.indexOf(QLatin1Char('='));
        QString error;
        // The options were checked on parsing; a failure here is a fault.
        if (!expected.set(assignment.left(equals), assignment.mid(equals + 1), &error)) {
            output->error(error);
            finish(UsageError);
            return;
        }
    }
    before = PxuSettingsFields::fromSettings(settings);
    step = AwaitingState;
    if (stateKnown)
        write();
}

void SetCommand::write()
{
    // The panel keeps the mute of a PXU in service mode as it is.
    if (expected.mute != before.mute && pxuState == ServiceMode) {
        output->error(QStringLiteral("PXU %1 is in service mode: its audio mute cannot be changed; nothing written")
                          .arg(hexId));
        finish(NotAllAnswered);
        return;
    }
    step = Writing;
    expected.toWrite().queue(bus->engine(), hexId, this, &SetCommand::processEndOfWrite);
}

void SetCommand::processEndOfWrite(QByteArray reply)
{
    int code = 0;
    switch (PxuSettingsWrite::outcomeOf(reply, &code)) {
    case PxuSettingsWrite::Written:
        step = Verifying;
        reader->read(hexId);
        return;
    case PxuSettingsWrite::Refused: {
        output->error(QStringLiteral("PXU %1 refused the settings (code %2): they were not stored").arg(hexId).arg(code));
        QJsonObject object;
        object.insert(QStringLiteral("id"), hexId);
        object.insert(QStringLiteral("written"), false);
        object.insert(QStringLiteral("refusedCode"), code);
        output->object(object);
        finish(NotAllAnswered);
        return;
    }
    case PxuSettingsWrite::NoAnswer:
        output->error(QStringLiteral("PXU %1 did not answer the settings write").arg(hexId));
        finish(NotAllAnswered);
        return;
    }
}

void SetCommand::verify(const PxuSettings &settings, const QString &firmware)
{
    const PxuSettingsFields readBack = PxuSettingsFields::fromSettings(settings);
    QStringList differences;
    for (const QString &key : PxuSettingsFields::keys()) {
        if (readBack.value(key) != expected.value(key))
            differences << QStringLiteral("%1 is %2, not %3").arg(key, readBack.value(key), expected.value(key));
    }
    QJsonObject object;
    object.insert(QStringLiteral("id"), hexId);
    object.insert(QStringLiteral("written"), true);
    object.insert(QStringLiteral("verified"), differences.isEmpty());
    object.insert(QStringLiteral("settings"), PxuJson::fromSettings(readBack));
    output->object(object);
    if (!differences.isEmpty()) {
        output->error(QStringLiteral("PXU %1 read back other settings: %2").arg(hexId, differences.join(QStringLiteral("; "))));
        finish(NotAllAnswered);
        return;
    }
    output->text(QStringLiteral("settings written to PXU %1 and read back:").arg(hexId));
    if (!output->json())
        SettingsCommand::print(output, hexId, readBack, firmware);
    finish(Success);
}
