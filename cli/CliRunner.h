#pragma once

#include "CliOptions.h"

#include <QObject>

#include <memory>

class BusSession;
class CliCommand;
class CliOutput;
class SignalWatcher;

// One run of pxu-cli: starts the bus, hands the scan result to the command,
// and ends the event loop with the command's exit status, a port error (3)
// or, on SIGINT/SIGTERM, the command's interrupted status. The engine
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

    CliOptions options;
    std::unique_ptr<CliOutput> output;
    BusSession *bus = nullptr;
    CliCommand *command = nullptr;
    SignalWatcher *signalWatcher = nullptr;
    bool ended = false;
};
