#pragma once

#include <QString>

// A pseudo-terminal pair in raw mode. The master side is the "wire" the
// simulated devices sit on; a client opens slavePath() as its serial port.
// The slave is kept open here too, so the master never sees a hang-up while
// a client closes and reopens the port. Owner's thread only.
//
// A client's QSerialPort holds a lock file named after the pty (LCK..pts_N)
// and deletes it only after closing its descriptor. Were the client's
// descriptor the last one on the pair, the kernel would free the number
// first, and a pty opened meanwhile elsewhere could get the same number and
// find it still locked. So close() keeps the slave open while such a lock
// file exists; the descriptor is closed by a later open() or close() once
// the lock is gone (at the latest when the process exits).
class PseudoTerminal
{
public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    bool open(QString *error);
    void close();
    // Closes only the master: a client on the slave then gets I/O errors.
    void closeMaster();

    int masterFd() const { return master; }
    // Whether a client's lock file for this path exists.
    static bool lockFileExists(const QString &slavePath);
    QString slavePath() const { return path; }

private:
    int master = -1;
    int slave = -1;
    QString path;
};
