#pragma once

#include "CliCommand.h"
#include "LogIntervalRule.h"

// pxu-cli watch [--every S] [ID...]: the polled rows of the PXUs asked (all
// when none is named) as lines of the data logger's CSV format on standard
// output, until interrupted; with --json one object per kept poll instead.
// The interval rule is the logger's "Log Every". The deadline bounds only
// the first real poll of a PXU asked; from then on it runs until stopped.
// The CSV lines are the logger's, "Disconnected" lines included; a JSON
// object of such a poll carries "answered": false and no values, and one
// of a poll with unconfirmed rows lists their fields under "unconfirmed".
class WatchCommand : public CliCommand
{
    Q_OBJECT

public:
    using CliCommand::CliCommand;

    void begin(const QStringList &found) override;
    // Stopping is how a watch ends.
    int interruptedStatus() const override { return Success; }

protected:
    void processRows(const QString &hexId, const QList<QStringList> &dataList, int unconfirmedMask,
                     bool answered) override;
    void timedOut(const QString &within) override;

private:
    QStringList wanted; // empty: every PXU
    QStringList found;
    LogIntervalRule interval;
    bool begun = false;
};
