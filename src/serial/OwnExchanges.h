#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// A run for a caller that names its PXUs and wants only the exchanges it
// uses (pxu-cli): the queued commands go out back to back, ahead of any
// poll; a poll chain asks for the status and the name only (the rows), and
// only until a PXU's rows have come confirmed; with nothing queued and
// nothing left to poll, nothing is sent until a command is queued. The
// window never runs this way: it keeps one queued command between two
// poll chains.
//
// Threads: engine thread only; the engine copies the mode out of
// EngineSharedState at start.
class OwnExchanges
{
public:
    enum class Polls {
        Off,           // the usual run: not this mode
        None,          // the queued commands alone
        UntilConfirmed // status and name of each PXU until its rows come confirmed
    };

    // A start: the mode of this run and the PXUs it names.
    void begin(Polls mode, const QStringList &hexIds);
    bool active() const { return mode != Polls::Off; }

    enum class Step {
        Command, // send the oldest queued command
        Poll,    // poll target()
        Wait     // send nothing until a command is queued
    };
    // The step after a chain or a command; commandQueued: one waits.
    Step next(bool commandQueued);
    QString target() const { return pollTarget; }
    // hexId's rows came from a reply with nothing left unconfirmed.
    void noteConfirmedRows(const QString &hexId) { confirmed.insert(hexId); }

private:
    Polls mode = Polls::Off;
    QStringList named;
    QSet<QString> confirmed;
    int nextIndex = 0;
    QString pollTarget;
};
