#pragma once

#include "SerialProcessor.h"

#include <QObject>
#include <QThread>

#include <functional>
#include <memory>

// The engine in its own thread, wired as the main window wires it, for the
// benchmark programs. Lives in the program's main thread.
class BenchEngine : public QObject
{
    Q_OBJECT

public:
    explicit BenchEngine(const QString &portName);
    ~BenchEngine() override;

    SerialProcessor &engine() { return *processor; }
    void start();
    void stop();

    // Runs the main event loop until condition() holds or timeoutMs passes.
    static bool waitUntil(const std::function<bool()> &condition, int timeoutMs);
    // CPU time the engine thread has used so far, in nanoseconds.
    qint64 engineCpuNanos();
    // Resident set size of this process, in kB.
    static long residentKb();

    bool scanDone = false;
    quint64 rowsReceived = 0;

private:
    QThread thread;
    std::unique_ptr<SerialProcessor> processor;
};
