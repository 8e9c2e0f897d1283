/*
 * Writes an OBX count to one PXU in two steps through the engine's queue: a settings read, then
 * the write built from its reply. Each path ends in finish(), which reports one outcome and frees
 * the store for the next count.
 */
#include "ObxCountStore.h"

#include "ExecuteCommand.h"
#include "PxuDecoding.h"
#include "PxuProtocol.h"
#include "PxuSettingsFields.h"
#include "PxuSettingsWrite.h"
#include "SerialProcessor.h"

ObxCountStore::ObxCountStore(const QString &hexId, SerialProcessor *engine, QObject *parent)
    : QObject(parent)
    , hexId(hexId)
    , engine(engine)
{
}

void ObxCountStore::store(int obxCount)
{
    if (busy || !engine)
        return;
    busy = true;
    count = obxCount;
    engine->addExternalCommand(
        new ExecuteCommand(hexId, PxuCommandNumber::ReadSettings, QByteArray(), this, &ObxCountStore::processSettings));
}

void ObxCountStore::processSettings(QByteArray reply)
{
    const PxuSettingsReply settings = decodeSettingsReply(reply);
    // The address is compared as a number: hexId "1A" matches 26. A reply with another address
    // ends the store before anything is written.
    if (!settings.valid || settings.settings.address != hexId.toInt(nullptr, 16)) {
        finish(NoSettingsReply);
        return;
    }
    // The settings as the PXU holds them; only the count is sent back.
    PxuSettingsWrite write = PxuSettingsFields::fromSettings(settings.settings).toWrite();
    // The count goes out in 16 bits: -1 is sent as 0 and 70000 as 65535.
    write.obxCount = quint16(qBound(0, count, 0xFFFF));
    write.changes = {PxuCommandNumber::WriteObxCount};
    write.queue(engine, hexId, this, &ObxCountStore::processEndOfWrite);
}

void ObxCountStore::processEndOfWrite(QByteArray reply)
{
    int code = 0;
    switch (PxuSettingsWrite::outcomeOf(reply, &code)) {
    case PxuSettingsWrite::Written:
        finish(Stored);
        break;
    case PxuSettingsWrite::Refused:
        finish(Refused, code);
        break;
    case PxuSettingsWrite::NoAnswer:
        finish(NoWriteReply);
        break;
    }
}

void ObxCountStore::finish(Outcome outcome, int code)
{
    // Cleared before the signal, so a receiver may call store() again from its slot.
    busy = false;
    // Reports the count as it was given to store(), before the limit to 16 bits.
    emit finished(outcome, count, code);
}

QString ObxCountStore::outcomeText(Outcome outcome, const QString &pxu, int obxCount, int code)
{
    switch (outcome) {
    case Stored:
        return tr("The OBX count %1 is stored in the settings of PXU %2.").arg(obxCount).arg(pxu);
    case Refused:
        return tr("PXU %1 refused the OBX count (code %2): it was not stored.").arg(pxu).arg(code);
    case NoSettingsReply:
        return tr("PXU %1 did not answer the settings read: the OBX count was not written.").arg(pxu);
    case NoWriteReply:
        return tr("PXU %1 did not answer the settings write: the OBX count may not be stored.").arg(pxu);
    }
    // The switch names each outcome and has no default, so this serves only a value outside the
    // enum.
    return QString();
}
