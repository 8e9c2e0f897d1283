#include "PxuSettingsWrite.h"

#include "ChangeCommand.h"
#include "PxuDecoding.h"

QByteArray PxuSettingsWrite::nameData(const QString &name)
{
    // toLatin1 gives "?" for every character outside Latin-1.
    return name.left(MaxNameLength).toLatin1().toHex();
}

QByteArray PxuSettingsWrite::flagsData(quint8 flags)
{
    return QByteArray::number(flags, 16).rightJustified(2, '0');
}

QByteArray PxuSettingsWrite::swappedHex16(quint16 value)
{
    const quint16 swapped = quint16((value << 8) | (value >> 8));
    return QByteArray::number(swapped, 16).rightJustified(4, '0');
}

void PxuSettingsWrite::queueChanges(SerialProcessor *engine, const QString &hexId) const
{
    engine->addExternalCommand(new ChangeCommand(hexId, PxuCommandNumber::WriteName, nameData(name)));
    engine->addExternalCommand(new ChangeCommand(hexId, PxuCommandNumber::WriteFlags, flagsData(flags)));
    engine->addExternalCommand(
        new ChangeCommand(hexId, PxuCommandNumber::WriteOpenDetectionDelay, swappedHex16(openDetectionDelay)));
    if (writeMute)
        engine->addExternalCommand(new ChangeCommand(hexId, PxuCommandNumber::WriteMute, mute ? "01" : "00"));
    engine->addExternalCommand(new ChangeCommand(hexId, PxuCommandNumber::WriteObxCount, swappedHex16(obxCount)));
}

PxuSettingsWrite::Outcome PxuSettingsWrite::outcomeOf(const QByteArray &endOfWriteReply, int *code)
{
    const PxuCommandReply reply = decodeCommandReply(endOfWriteReply);
    if (code)
        *code = reply.code;
    if (!reply.valid)
        return NoAnswer;
    return reply.code == 0 ? Written : Refused;
}
