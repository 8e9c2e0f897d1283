/*
 * Turns the values meant for one PXU into the hex data of its change commands, and sorts the reply
 * that closes the write. queueChanges() follows the changes list, changeData() encodes each entry,
 * and queueCommand() hands the commands to the engine; queue() adds the end-of-write after them,
 * and outcomeOf() judges its reply.
 */
#include "PxuSettingsWrite.h"

#include "ChangeCommand.h"
#include "PxuDecoding.h"
#include "PxuProtocol.h"
#include "SerialProcessor.h"

QByteArray PxuSettingsWrite::nameData(const QString &name)
{
    // toLatin1 gives "?" for every character outside Latin-1.
    return name.left(MaxNameLength).toLatin1().toHex();
}

QByteArray PxuSettingsWrite::flagsData(quint8 flags)
{
    // Padding keeps two digits below 16: 5 gives "05".
    return QByteArray::number(flags, 16).rightJustified(2, '0');
}

QByteArray PxuSettingsWrite::swappedHex16(quint16 value)
{
    // The cast drops the bits shifted above 16: 1000 is 0x03e8, becomes 0xe803 and goes out as
    // "e803".
    const quint16 swapped = quint16((value << 8) | (value >> 8));
    return QByteArray::number(swapped, 16).rightJustified(4, '0');
}

QList<int> PxuSettingsWrite::panelOrder()
{
    using namespace PxuCommandNumber;
    return {WriteName, WriteFlags, WriteOpenDetectionDelay, WriteMute, WriteObxCount};
}

QList<int> PxuSettingsWrite::importOrder()
{
    using namespace PxuCommandNumber;
    return {WriteName, WriteOpenDetectionDelay, WriteFlags, WriteObxCount};
}

QByteArray PxuSettingsWrite::changeData(int changeNumber) const
{
    switch (changeNumber) {
    case PxuCommandNumber::WriteName:
        return nameData(name);
    case PxuCommandNumber::WriteFlags:
        return flagsData(flags);
    case PxuCommandNumber::WriteOpenDetectionDelay:
        return swappedHex16(openDetectionDelay);
    case PxuCommandNumber::WriteMute:
        return mute ? PxuMute::On : PxuMute::Off;
    case PxuCommandNumber::WriteObxCount:
        return swappedHex16(obxCount);
    default:
        break;
    }
    // An unlisted number gets empty data, yet queueChanges() still queues a command for it.
    return QByteArray();
}

void PxuSettingsWrite::queueChanges(SerialProcessor *engine, const QString &hexId) const
{
    for (const int number : changes)
        queueCommand(engine, new ChangeCommand(hexId, number, changeData(number)));
}

void PxuSettingsWrite::queueCommand(SerialProcessor *engine, ISerialCommand *command)
{
    engine->addExternalCommand(command);
}

PxuSettingsWrite::Outcome PxuSettingsWrite::outcomeOf(const QByteArray &endOfWriteReply, int *code)
{
    const PxuCommandReply reply = decodeCommandReply(endOfWriteReply);
    if (code)
        *code = reply.code;
    // Validity comes first, so the code of an undecodable reply never counts as Written.
    if (!reply.valid)
        return NoAnswer;
    return reply.code == 0 ? Written : Refused;
}
