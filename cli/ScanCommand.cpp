/*
 * Lists the scanned PXUs with name, mode and firmware. begin() queues a firmware request for each
 * one, while processRows() keeps the first answered rows of each. These callbacks,
 * deviceListChanged() and the grace timer end in finishWhenComplete(), which reports once no
 * firmware reply, rows or discovery is outstanding. A timeout reports what has arrived by then.
 */
#include "ScanCommand.h"

#include "BusSession.h"
#include "CliOutput.h"
#include "PxuDataRows.h"
#include "PxuDecoding.h"
#include "PxuJson.h"
#include "PxuProtocol.h"
#include "RequestCommand.h"
#include "SerialProcessor.h"

#include <algorithm>

namespace {

// Three probes of a seen-before address at the engine's cost limit.
constexpr int DiscoveryGraceMs = 20000;

} // namespace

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
        // Replies arrive without an ID, so this list has to grow in the same order as the engine's
        // queue.
        firmwarePending << hexId;
        bus->engine()->addExternalCommand(
            new RequestCommand(hexId, PxuCommandNumber::FirmwareId, QByteArray(), this, &ScanCommand::processFirmware));
    }
}

void ScanCommand::processRows(const QString &hexId, const QList<QStringList> &dataList, int, bool answered)
{
    // Later polls of a PXU change nothing: the report shows its first answered rows after begin().
    if (!begun || !devices.contains(hexId) || firstRows.contains(hexId) || !answered)
        return;
    firstRows.insert(hexId, dataList);
    finishWhenComplete();
}

void ScanCommand::deviceListChanged(const QStringList &hexIds)
{
    // Only PXUs the engine keeps are listed; the firmware replies still
    // come back in queue order, so the pending list stays as it is.
    if (!begun || isDone())
        return;
    // Loops over a copy, because removeAll() changes devices on the way.
    for (const QString &hexId : QStringList(devices)) {
        if (!hexIds.contains(hexId)) {
            devices.removeAll(hexId);
            // Rows of a dropped PXU have to go too, as completion compares sizes: 3 devices with 2
            // rows would otherwise become 2 and 2 and look complete with one still missing.
            firstRows.remove(hexId);
            // The engine probes the address below next; give it the time
            // of a few background probes.
            awaitingDiscovery = true;
            if (!discoveryGrace) {
                discoveryGrace = new QTimer(this);
                discoveryGrace->setSingleShot(true);
                connect(discoveryGrace, &QTimer::timeout, this, [this] {
                    awaitingDiscovery = false;
                    finishWhenComplete();
                });
            }
            // Starting a running timer begins the full 20 seconds again, so each loss extends the
            // wait.
            discoveryGrace->start(DiscoveryGraceMs);
        }
    }
    for (const QString &hexId : hexIds) {
        if (devices.contains(hexId))
            continue;
        // A new PXU ends the wait for discovery, but its own firmware and rows now hold back the
        // report.
        awaitingDiscovery = false;
        devices << hexId;
        firmwarePending << hexId;
        bus->engine()->addExternalCommand(
            new RequestCommand(hexId, PxuCommandNumber::FirmwareId, QByteArray(), this, &ScanCommand::processFirmware));
    }
    std::sort(devices.begin(), devices.end());
    finishWhenComplete();
}

void ScanCommand::processFirmware(QByteArray reply)
{
    if (firmwarePending.isEmpty())
        return;
    // The oldest pending ID owns this reply, even if that PXU has left the list; skipping it would
    // give its firmware to the next one.
    const QString hexId = firmwarePending.takeFirst();
    const PxuTextReply text = decodeTextReply(reply);
    // An undecodable reply still uses up its turn; the PXU then has no firmware entry and is
    // reported as unanswered.
    if (text.valid)
        firmware.insert(hexId, text.text);
    finishWhenComplete();
}

void ScanCommand::finishWhenComplete()
{
    // Comparing sizes is enough because firstRows holds only IDs that are also in devices.
    if (awaitingDiscovery || !firmwarePending.isEmpty() || firstRows.size() < devices.size())
        return;
    report(QString());
}

void ScanCommand::timedOut(const QString &within)
{
    // Before begin() there is no device list to report on.
    if (begun)
        report(within);
}

void ScanCommand::report(const QString &within)
{
    QStringList unanswered;
    output->text(QStringLiteral("ID  %1  %2  Firmware")
                     .arg(QStringLiteral("Name").leftJustified(16), QStringLiteral("Mode").leftJustified(15)));
    for (const QString &hexId : qAsConst(devices)) {
        const bool polled = firstRows.contains(hexId);
        // Without a poll this wraps an empty list, so the uses below check polled first.
        const PxuDataRows rows(firstRows.value(hexId));
        // Missing rows or missing firmware is enough to be listed here, while "answered" in the
        // object speaks of the rows alone.
        if (!polled || !firmware.contains(hexId))
            unanswered << hexId;
        // Only what the PXU said: a value it did not send stays out (JSON
        // null, text "-").
        QJsonObject object;
        object.insert(QStringLiteral("id"), hexId);
        // The ID read as hex: "1F" becomes the number 31.
        object.insert(QStringLiteral("address"), hexId.toInt(nullptr, 16));
        object.insert(QStringLiteral("answered"), polled);
        const QString mode = rows.text(PxuDataRows::ModeRow);
        object.insert(QStringLiteral("name"), polled ? QJsonValue(rows.name()) : QJsonValue());
        const std::optional<int> state = rows.code(PxuDataRows::ModeRow);
        object.insert(QStringLiteral("mode"), polled ? PxuJson::textOrNull(mode) : QJsonValue());
        object.insert(QStringLiteral("state"), polled && state ? QJsonValue(*state) : QJsonValue());
        object.insert(QStringLiteral("firmware"),
                      firmware.contains(hexId) ? QJsonValue(firmware.value(hexId)) : QJsonValue());
        output->object(object);
        const QString none = QStringLiteral("-");
        // The widths 16 and 15 match the heading; longer text is not cut and shifts the columns
        // after it.
        output->text(QStringLiteral("%1  %2  %3  %4")
                         .arg(hexId, (polled ? rows.name() : none).leftJustified(16),
                              (polled ? mode : none).leftJustified(15), firmware.value(hexId, none)));
    }
    if (!unanswered.isEmpty()) {
        // within is empty when all replies are in, and otherwise adds the time limit to the
        // message.
        output->error(
            QStringLiteral("no full answer from PXU %1%2")
                .arg(unanswered.join(QStringLiteral(", ")), within.isEmpty() ? QString() : QLatin1Char(' ') + within));
        finish(NotAllAnswered);
        return;
    }
    finish(Success);
}
