#pragma once

#include "EngineOwner.h"
#include "SerialProcessor.h"

#include <QObject>

#include <functional>
#include <memory>

// The engine run by its owner, as the main window runs it, for the
// benchmark programs. Lives in the program's main thread.
class BenchEngine : public QObject
{
    Q_OBJECT

public:
    explicit BenchEngine(const QString &portName);
    ~BenchEngine() override;

    SerialProcessor &engine() { return *owner.engine(); }
    void start();
    void stop();

    // Runs the main event loop until condition() holds or timeoutMs passes.
    static bool waitUntil(const std::function<bool()> &condition, int timeoutMs);
    // CPU time the engine thread has used so far, in nanoseconds.
    qint64 engineCpuNanos();
    // Voluntary context switches of the engine thread so far: the times it
    // blocked waiting for an event and was woken.
    qint64 engineWakeups();
    // Resident set size of this process, in kB.
    static long residentKb();

    bool scanDone = false;
    quint64 rowsReceived = 0;

private:
    EngineOwner owner;
};
