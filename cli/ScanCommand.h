#pragma once

#include "CliCommand.h"

#include <QMap>


// pxu-cli scan: the PXUs found, each with its ID, name, mode and firmware.
// The name and mode come from the PXU's first poll after the scan, the
// firmware from a firmware request queued for each PXU.
class ScanCommand : public CliCommand
{
    Q_OBJECT

public:
    using CliCommand::CliCommand;

    void begin(const QStringList &found) override;

protected:
    void processRows(const QString &hexId, const QList<QStringList> &dataList) override;

private:
    void processFirmware(QByteArray reply);
    void finishWhenComplete();

    QStringList devices;
    QStringList firmwarePending;   // in queue order: replies come back in it
    QMap<QString, QString> firmware;
    QMap<QString, QList<QStringList>> firstRows;
    bool begun = false;
};
