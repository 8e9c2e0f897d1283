#include "ScanCommand.h"

#include "BusSession.h"
#include "CliOutput.h"
#include "PxuCommandNumber.h"
#include "PxuDecoding.h"
#include "PxuJson.h"
#include "RequestCommand.h"
#include "SerialProcessor.h"

void ScanCommand::begin(const QStringList &found)
{
    begun = true;
    devices = found;
    if (devices.isEmpty()) {
        output->error(QStringLiteral("no PXU answered the scan"));
        finish(NotAllAnswered);
        return;
    }
    for (const QString &hexId : qAsConst(devices)) {
        firmwarePending << hexId;
        bus->engine()->addExternalCommand(
            new RequestCommand(hexId, PxuCommandNumber::FirmwareId, QByteArray(), this, &ScanCommand::processFirmware));
    }
}

void ScanCommand::processRows(const QString &hexId, const QList<QStringList> &dataList)
{
    if (!begun || !devices.contains(hexId) || firstRows.contains(hexId))
        return;
    firstRows.insert(hexId, dataList);
    finishWhenComplete();
}

void ScanCommand::processFirmware(QByteArray reply)
{
    if (firmwarePending.isEmpty())
        return;
    const QString hexId = firmwarePending.takeFirst();
    const PxuTextReply text = decodeTextReply(reply);
    if (text.valid)
        firmware.insert(hexId, text.text);
    finishWhenComplete();
}

void ScanCommand::finishWhenComplete()
{
    if (!firmwarePending.isEmpty() || firstRows.size() < devices.size())
        return;
    QStringList unanswered;
    output->text(QStringLiteral("ID  %1  %2  Firmware").arg(QStringLiteral("Name").leftJustified(16),
                                                             QStringLiteral("Mode").leftJustified(15)));
    for (const QString &hexId : qAsConst(devices)) {
        const QList<QStringList> &rows = firstRows.value(hexId);
        const bool disconnected = rows.value(2).value(1).toInt() == Disconnected;
        if (disconnected || !firmware.contains(hexId))
            unanswered << hexId;
        QJsonObject object;
        object.insert(QStringLiteral("id"), hexId);
        object.insert(QStringLiteral("address"), hexId.toInt(nullptr, 16));
        object.insert(QStringLiteral("name"), rows.value(1).value(0));
        object.insert(QStringLiteral("mode"), rows.value(2).value(0));
        object.insert(QStringLiteral("state"), rows.value(2).value(1).toInt());
        object.insert(QStringLiteral("firmware"), firmware.value(hexId));
        output->object(object);
        output->text(QStringLiteral("%1  %2  %3  %4")
                         .arg(hexId, rows.value(1).value(0).leftJustified(16), rows.value(2).value(0).leftJustified(15),
                              firmware.value(hexId, QStringLiteral("-"))));
    }
    if (!unanswered.isEmpty()) {
        output->error(QStringLiteral("no full answer from PXU %1").arg(unanswered.join(QStringLiteral(", "))));
        finish(NotAllAnswered);
        return;
    }
    finish(Success);
}
