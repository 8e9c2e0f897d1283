#pragma once

#include "CliOptions.h"
#include "OwnExchanges.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class BusSession;
class CliOutput;

// One subcommand of pxu-cli. The runner starts the bus; once the engine's
// first scan is over it calls begin() with the PXUs found (for a run that
// names its PXUs without a scan: at once, with those PXUs). The command then
// works through the engine and ends with finished(exitCode). Main thread.
//
// Every run has a deadline (--timeout, or the command's default): when it
// passes before the command is done, timedOut() names what did not answer
// and the run ends with NotAllAnswered. Commands that run until stopped
// (watch, monitor) end the deadline once their first answer is in.
class CliCommand : public QObject
{
    Q_OBJECT

public:
    // Exit statuses of the program.
    enum ExitStatus { Success = 0, NotAllAnswered = 1, UsageError = 2, PortError = 3 };

    CliCommand(const CliOptions &options, BusSession *bus, CliOutput *output, QObject *parent = nullptr);

    // Before the bus starts: what can be checked without it (a file to
    // read); an exit status other than Success ends the run there.
    virtual int check() { return Success; }
    // Before the bus starts (records that must cover the scan).
    virtual void prepare() {}
    // Right before begin(): the PXUs expected (--expect) or seen before on
    // this bus that the scan did not find; expectedGiven: named by --expect.
    void setNotFound(const QStringList &ids, bool expectedGiven)
    {
        notFound = ids;
        notFoundExpected = expectedGiven;
    }
    virtual void begin(const QStringList &found) = 0;
    // What a run that names its PXUs asks of the bus (OwnExchanges): Off
    // for the usual polling, or only the exchanges this command uses.
    virtual OwnExchanges::Polls ownExchanges() const { return OwnExchanges::Polls::Off; }
    // The exit status when SIGINT or SIGTERM stops the program.
    virtual int interruptedStatus() const { return NotAllAnswered; }

    // The limit of a run without --timeout, counted from its start: these
    // seconds, and once the scan is over perPxu more for each PXU found.
    virtual int defaultTimeoutSeconds() const { return 60; }
    virtual int defaultSecondsPerPxu() const { return 1; }
    // The same for a run that asks its named PXUs without a scan: a few
    // poll cycles, so a silent PXU is named soon.
    virtual int defaultDirectTimeoutSeconds() const { return 5; }
    // The runner's deadline has passed; seconds: the limit that applied.
    void deadlinePassed(int seconds);
    bool deadlineEnded() const { return !bounded; }

signals:
    void finished(int exitStatus);

protected:
    // Rows the engine publishes, for commands that listen; unconfirmedMask:
    // the rows not yet confirmed (UnconfirmedRows), as the engine sent it;
    // answered false: the engine's fixed record for a PXU that did not
    // answer, which carries no value of the PXU.
    virtual void processRows(const QString &hexId, const QList<QStringList> &dataList, int unconfirmedMask,
                             bool answered);
    // The engine's device list changed after the scan: a find that never
    // answered a poll left it (a late answer of another address), or
    // discovery found a PXU.
    virtual void deviceListChanged(const QStringList &) {}
    // The deadline passed; within reads "within 20 s". Must finish().
    virtual void timedOut(const QString &within) = 0;
    void endDeadline() { bounded = false; }

    // Calls then with hexId's effective state once the engine has rows of
    // a real reply of it (at once if it already has): the state is unknown
    // until then. Stand-in rows do not count.
    void whenPolled(const QString &hexId, std::function<void(int state)> then);
    bool wasPolled(const QString &hexId) const { return polledStates.contains(hexId); }

    // The ids that are not among found, reported as an error; empty when
    // every id is on the bus.
    QStringList reportUnknown(const QStringList &ids, const QStringList &found);
    void finish(int exitStatus);
    bool isDone() const { return done; }

    CliOptions options;
    BusSession *bus;
    CliOutput *output;
    QStringList notFound; // see setNotFound()
    bool notFoundExpected = false;

private:
    void onUnconfirmedRows(const QString &hexId, int rowMask);
    void onRows(const QString &hexId, const QList<QStringList> &dataList, bool answered);

    bool done = false;
    bool bounded = true;
    QMap<QString, int> polledStates;
    QMap<QString, int> pendingMasks;
    QString awaitedId;
    std::function<void(int)> whenAwaitedPolled;
};
