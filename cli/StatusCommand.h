#pragma once

#include "CliCommand.h"

#include <QMap>

// pxu-cli status [ID...]: one poll of each PXU asked (all found when none
// is named), every row of its data. A PXU whose poll ends in
// "Disconnected" rows did not answer.
class StatusCommand : public CliCommand
{
    Q_OBJECT

public:
    using CliCommand::CliCommand;

    void begin(const QStringList &found) override;

protected:
    void processRows(const QString &hexId, const QList<QStringList> &dataList) override;

private:
    void report();

    QStringList wanted;
    QMap<QString, QList<QStringList>> polled;
    bool begun = false;
};
