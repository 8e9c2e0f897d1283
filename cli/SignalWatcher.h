#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGINT, SIGTERM and SIGPIPE (the reader of the output went away)
// into a Qt signal in the main thread, so the
// program stops through its event loop and closes the port cleanly. The
// handler only writes the signal number into a pipe (async-signal-safe);
// a QSocketNotifier on the other end emits interrupted(). A second signal
// of the same kind gets the default action (the program ends at once).
// One instance per process; main thread.
class SignalWatcher : public QObject
{
    Q_OBJECT

public:
    explicit SignalWatcher(QObject *parent = nullptr);
    // Restores the default dispositions and closes the pipe.
    ~SignalWatcher() override;

    bool isWatching() const { return notifier != nullptr; }

signals:
    void interrupted(int signalNumber);

private:
    void readSignal();
    static void handle(int signalNumber);

    static int pipeEnds[2];
    QSocketNotifier *notifier = nullptr;
};
