#pragma once

#include "CliOptions.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class BusSession;
class CliOutput;

// One subcommand of pxu-cli. The runner starts the bus; once the engine's
// first scan is over it calls begin() with the PXUs found. The command then
// works through the engine and ends with finished(exitCode). Main thread.
class CliCommand : public QObject
{
    Q_OBJECT

public:
    // Exit statuses of the program.
    enum ExitStatus { Success = 0, NotAllAnswered = 1, UsageError = 2, PortError = 3 };

    CliCommand(const CliOptions &options, BusSession *bus, CliOutput *output, QObject *parent = nullptr);

    // Before the bus starts (records that must cover the scan).
    virtual void prepare() {}
    virtual void begin(const QStringList &found) = 0;
    // The exit status when SIGINT or SIGTERM stops the program.
    virtual int interruptedStatus() const { return NotAllAnswered; }

signals:
    void finished(int exitStatus);

protected:
    // Rows the engine publishes, for commands that listen.
    virtual void processRows(const QString &hexId, const QList<QStringList> &dataList);

    // Calls then with hexId's effective state once the engine has polled it
    // (at once if it has already): the state is unknown until its first poll.
    void whenPolled(const QString &hexId, std::function<void(int state)> then);

    // The ids that are not among found, reported as an error; empty when
    // every id is on the bus.
    QStringList reportUnknown(const QStringList &ids, const QStringList &found);
    void finish(int exitStatus);

    CliOptions options;
    BusSession *bus;
    CliOutput *output;

private:
    void onRows(const QString &hexId, const QList<QStringList> &dataList);

    bool done = false;
    QStringList polledIds;
    QString awaitedId;
    std::function<void(int)> whenAwaitedPolled;
};
