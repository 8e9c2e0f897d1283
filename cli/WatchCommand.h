#pragma once

#include "CliCommand.h"
#include "LogIntervalRule.h"

// pxu-cli watch [--every S] [ID...]: the polled rows of the PXUs asked (all
// when none is named) as lines of the data logger's CSV format on standard
// output, until interrupted; with --json one object per kept poll instead.
// The interval rule is the logger's "Log Every".
class WatchCommand : public CliCommand
{
    Q_OBJECT

public:
    using CliCommand::CliCommand;

    void begin(const QStringList &found) override;
    // Stopping is how a watch ends.
    int interruptedStatus() const override { return Success; }

protected:
    void processRows(const QString &hexId, const QList<QStringList> &dataList) override;

private:
    QStringList wanted;   // empty: every PXU
    LogIntervalRule interval;
    bool begun = false;
};
