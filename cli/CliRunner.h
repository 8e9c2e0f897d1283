#pragma once

#include "CliOptions.h"

#include <QObject>
#include <QStringList>

#include <memory>

class BusSession;
class CliCommand;
class CliOutput;
class SignalWatcher;
class QTimer;

// One run of pxu-cli: starts the bus (without a scan when the command names
// its PXUs, CliOptions::addressesDirectly()), hands the scan result to the command,
// and ends the event loop with the command's exit status, a port error (3)
// or, on SIGINT/SIGTERM, the command's interrupted status. It compares the
// scan with the PXUs seen before on this bus (SeenBeforePxus) or those of
// --expect, names the missing ones on standard error and tells the command;
// with --expect, a missing PXU makes scan, status, report and export exit
// with status 1. It also holds
// the run's deadline: a scan still running then ends the run with status 1,
// otherwise the command is told and names what did not answer. The engine
// thread is always ended (and the port closed) before the loop returns.
// Main thread.
class CliRunner : public QObject
{
    Q_OBJECT

public:
    // The environment variable that shrinks the engine's intervals by the
    // given factor. For tests only; not in --help.
    static constexpr const char *TestTimeScaleVariable = "PXU_CLI_TEST_TIME_SCALE";

    CliRunner(const CliOptions &options, QObject *parent = nullptr);
    ~CliRunner() override;

    // Runs the event loop until the command ends; returns the exit status.
    int exec();

private:
    void end(int exitStatus);
    void compareWithExpected(const QStringList &found);
    void rememberScan(const QStringList &found);
    void startDeadline();
    // The scan (or the start with named PXUs) has ended: the default limit
    // grows with the bus; under a test time scale the deadline is counted
    // again from here on that scale.
    void extendDeadline(int pxuCount);
    void deadlinePassed();

    CliOptions options;
    std::unique_ptr<CliOutput> output;
    BusSession *bus = nullptr;
    CliCommand *command = nullptr;
    SignalWatcher *signalWatcher = nullptr;
    QTimer *deadline = nullptr;
    int limitSeconds = 0;
    QStringList seenBefore;      // on this bus, as stored before this run
    QStringList expectedMissing; // of --expect, not found by the scan
    double timeScale = 1.0;      // TestTimeScaleVariable; 1: real time
    // Under a test time scale no deadline after the scan is shorter: a
    // loaded machine still gets through a few exchanges.
    static constexpr int TestDeadlineFloorMs = 4000;
    bool ended = false;
};
