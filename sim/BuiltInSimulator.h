#pragma once

#include <QString>

#include <memory>

class SimulatedBus;

// Runs the built-in simulated PXU bus for the application (the "Simulated
// bus" port and --simulate) and for pxu-cli --simulate, and tells which pty
// the engine has to open. Widget-free, so both can link it.
// Owner's thread only (the GUI thread); the bus serves its pty from a thread
// of its own.
class BuiltInSimulator
{
public:
    BuiltInSimulator();
    ~BuiltInSimulator(); // stops the bus

    // scenario: empty for the demo bus, a scenario file, or the name of a
    // scenario of the simulator ("faults" or "faults.json"), looked up among
    // the scenarios built into it and then under sim/scenarios/ of the
    // working directory. Returns false and sets errorString() on failure.
    bool start(const QString &scenario);

    bool isRunning() const;
    // The pty slave path to open, e.g. "/dev/pts/4"; empty when not running.
    QString slavePath() const;
    QString errorString() const;

    // The file a scenario name stands for, or an empty string when it names
    // nothing (an empty name stands for the demo bus and returns empty too).
    static QString scenarioFile(const QString &scenario);
    // The message for a scenario name that names nothing.
    static QString unknownScenarioText(const QString &scenario);

private:
    static constexpr int DemoLogLimit = 1000;

    std::unique_ptr<SimulatedBus> bus;
    QString error;
};
