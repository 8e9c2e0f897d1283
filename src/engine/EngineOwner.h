#pragma once

#include <QObject>
#include <QString>

#include <memory>

class BuiltInSimulator;
class QThread;
class QTimer;
class SerialProcessor;

// Owns the serial engine of a program: the SerialProcessor, the QThread it
// runs in, the port it opens (a named port or the built-in simulated bus),
// its start and stop, and, when enabled, the reconnect after the port went
// away under a working bus: that run ends and the same port is tried again
// every ReconnectIntervalMs until data flows again or the owner stops.
//
// Threads: the owner lives in the thread that creates it (the GUI thread of
// the application, the main thread of pxu-cli). Every function below is
// called there and every signal below is emitted there. The engine itself
// lives in engineThread(); its signals reach receivers in the owner's
// thread queued, and on engine() only SerialProcessor's "any thread"
// functions may be called from here.
class EngineOwner : public QObject
{
    Q_OBJECT

public:
    // How often a lost port is tried again, and how often the port's node
    // is looked for while a run is wanted.
    static constexpr int ReconnectIntervalMs = 2000;

    explicit EngineOwner(QObject *parent = nullptr);
    // Stops the engine (waiting for its thread), deletes it, then the simulated bus.
    ~EngineOwner() override;

    SerialProcessor *engine() const { return processor; }
    // The thread the engine runs in; for checks of where its signals come from.
    QThread *engineThread() const { return thread; }

    // The port the next run opens. usePort: a named port. useSimulator:
    // starts the built-in simulated bus anew on scenario (empty: the demo
    // bus); on failure returns false, sets *error and leaves the port empty,
    // so a run reports the failure. useSimulatedBus: the built-in bus as it
    // runs, started on the demo bus when it does not.
    void usePort(const QString &port);
    bool useSimulator(const QString &scenario, QString *error = nullptr);
    void useSimulatedBus();
    // What the engine opens (for the simulated bus its pty).
    QString port() const { return enginePort; }

    // Off by default: every port failure is passed on as communicationFailed().
    void setReconnectEnabled(bool enabled) { reconnectEnabled = enabled; }
    // TEST ONLY: shrinks the engine's intervals (SerialProcessor::setTimeScaleForTesting).
    void setTimeScaleForTesting(double factor);

    // A run is wanted from now on: starts one, or, while the last one is
    // still ending, once it has ended. Never waits.
    void start();
    // No run is wanted: ends the running one without waiting and ends any reconnecting.
    void requestStop();
    // requestStop() and waits until the engine thread has ended (the engine
    // has closed the port). Safe to call more than once; false when the
    // thread did not end within timeoutMs (negative: no limit).
    bool stop(int timeoutMs = -1);
    // Ends the running run and starts a new one on the current port,
    // without waiting; nothing when no run is wanted.
    void restart();

    bool isWanted() const { return wanted; }
    bool isRunning() const;
    // The port went away and is being tried again.
    bool isReconnecting() const { return reconnecting; }

signals:
    // Right before each run's thread starts (emitted directly, so a receiver
    // in this thread may still set up the engine).
    void runStarting();
    // The first data of a run has arrived. Samples of a run that is being
    // ended (a lost port, a restart, a stop) do not count, though they may
    // still arrive after the end was asked for.
    void busAlive();
    // Before busAlive(): the data ends a reconnect.
    void connectionRestored();
    // The port of a working run went away; the tries begin (reconnect enabled only).
    void connectionLost();
    // The port would not open or broke and is not tried again.
    void communicationFailed();

private:
    void startRun();
    // Asks the running run to end; from here on its samples do not count.
    void endRun();
    void runEnded();
    void noteData();
    void notePortFailure();
    void checkPortPresent();

    SerialProcessor *processor = nullptr;
    QThread *thread = nullptr;
    QTimer *reconnectTimer = nullptr;
    QTimer *portWatchTimer = nullptr;
    std::unique_ptr<BuiltInSimulator> simulator;
    QString enginePort;
    bool reconnectEnabled = false;
    bool wanted = false;       // a run is wanted (the window's Start)
    bool dataFlowing = false;  // data has come in during this run
    bool runEnding = false;    // the run has been asked to end
    bool portChanged = false;  // the next run must scan the port it opens
    bool portOpened = false;   // this run had the port open
    bool reconnecting = false; // the port went away; trying it again
};
