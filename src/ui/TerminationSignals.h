#pragma once

#include <QObject>

class QSocketNotifier;
class QWidget;

// Turns SIGTERM (a logout, a service manager) and SIGINT (Ctrl+C in the
// terminal) into the `requested` signal in the GUI thread, so the program
// ends the way it does when the window is closed: geometry and state are
// saved. The signal handler only writes a byte to a socket pair; everything
// else runs from the event loop. After the first request the default
// action is back, so a second Ctrl+C ends a shutdown that hangs.
//
// One instance per process; install() from the GUI thread.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    // Null when the socket pair or the handlers cannot be set up (then the
    // signals keep their default action).
    static TerminationSignals *install(QObject *parent);
    // install() with the window as parent, and a request closes the window
    // (which saves its state) and quits the application.
    static bool closeOnSignal(QWidget *window);
    ~TerminationSignals() override;

signals:
    void requested(int signalNumber);

private:
    explicit TerminationSignals(QObject *parent);
    void readSignal();

    QSocketNotifier *notifier = nullptr;
};
