#pragma once

#include "CliCommand.h"

#include <QMap>
#include <QTimer>

// pxu-cli scan: the PXUs found, each with its ID, name, mode and firmware.
// The name and mode come from the PXU's first poll after the scan, the
// firmware from a firmware request queued for each PXU. The engine's
// "Disconnected" stand-in rows are no poll: a PXU without a real one by the
// deadline is listed with "-" and named as not answering. A find the
// engine drops (a late answer of another address) is left out, and the
// list waits a while for discovery to find the PXU that answered late.
class ScanCommand : public CliCommand
{
    Q_OBJECT

public:
    using CliCommand::CliCommand;

    void begin(const QStringList &found) override;

protected:
    void processRows(const QString &hexId, const QList<QStringList> &dataList, int unconfirmedMask,
                     bool answered) override;
    void deviceListChanged(const QStringList &hexIds) override;
    void timedOut(const QString &within) override;

private:
    void processFirmware(QByteArray reply);
    void finishWhenComplete();
    void report(const QString &within);

    QStringList devices;
    QStringList firmwarePending; // in queue order: replies come back in it
    QMap<QString, QString> firmware;
    QMap<QString, QList<QStringList>> firstRows;
    bool begun = false;
    bool awaitingDiscovery = false;
    QTimer *discoveryGrace = nullptr;
};
