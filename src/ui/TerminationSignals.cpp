/*
 * Turns SIGTERM and SIGINT into a Qt signal by way of a socket pair. The handler may do next to
 * nothing, so it writes one byte; the event loop then wakes the notifier, whose slot emits
 * requested() as ordinary code. install() makes the pair before it sets the handlers, since a
 * signal can arrive right after.
 */
#include "TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QWidget>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// [0] written by the handler, [1] read by the notifier.
int signalPipe[2] = {-1, -1};

void restoreDefaults()
{
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

extern "C" void onTerminationSignal(int signalNumber)
{
    // Only async-signal-safe calls here.
    const char byte = char(signalNumber);
    const ssize_t written = ::write(signalPipe[0], &byte, 1);
    (void)written;
}

} // namespace

TerminationSignals *TerminationSignals::install(QObject *parent)
{
    if (signalPipe[0] >= 0)
        return nullptr; // one per process
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return nullptr;
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (::sigaction(SIGTERM, &action, nullptr) != 0 || ::sigaction(SIGINT, &action, nullptr) != 0) {
        restoreDefaults();
        return nullptr;
    }
    // A signal that came before the notifier exists waits as a byte in the socket.
    return new TerminationSignals(parent);
}

bool TerminationSignals::closeOnSignal(QWidget *window)
{
    TerminationSignals *termination = install(window);
    if (!termination)
        return false;
    connect(termination, &TerminationSignals::requested, window, [window] {
        window->close();
        QCoreApplication::quit();
    });
    return true;
}

TerminationSignals::TerminationSignals(QObject *parent)
    : QObject(parent)
{
    notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
}

TerminationSignals::~TerminationSignals()
{
    // Defaults come first: a signal after the descriptors are closed must not reach the handler.
    restoreDefaults();
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void TerminationSignals::readSignal()
{
    char byte = 0;
    if (::read(signalPipe[1], &byte, 1) != 1)
        return;
    // From here a second signal ends the process by its default action, even if the closing hangs.
    restoreDefaults();
    emit requested(int(byte));
}
