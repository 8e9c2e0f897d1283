#pragma once

#include "CliCommand.h"

#include <QMap>
#include <QSet>

// pxu-cli status [ID...]: one poll of each PXU asked (all found when none
// is named), every row of its data.
//
// Only rows of a real reply count: the engine's "Disconnected" stand-in rows
// carry no value, so status waits for a real poll until the deadline, and a
// PXU without one is named as not answering, with no values. A poll whose
// rows the engine marks unconfirmed (a damaged line, a changed value not yet
// repeated) is waited out for up to PollsForConfirmation polls; after that,
// or at the deadline, the latest poll is printed with those values marked.
class StatusCommand : public CliCommand
{
    Q_OBJECT

public:
    using CliCommand::CliCommand;

    void begin(const QStringList &found) override;
    // The rows of a poll are all it prints.
    OwnExchanges::Polls ownExchanges() const override { return OwnExchanges::Polls::UntilConfirmed; }

    static constexpr int PollsForConfirmation = 3;

protected:
    void processRows(const QString &hexId, const QList<QStringList> &dataList, int unconfirmedMask,
                     bool answered) override;
    void deviceListChanged(const QStringList &hexIds) override;
    void timedOut(const QString &within) override;

private:
    struct Poll
    {
        QList<QStringList> rows;
        int unconfirmedMask = 0;
        int count = 0; // real polls seen
    };
    void report(const QString &within);
    void print(const QString &hexId, const Poll &poll);

    QStringList wanted;
    QMap<QString, Poll> latest;
    QSet<QString> settled;
    bool begun = false;
};
