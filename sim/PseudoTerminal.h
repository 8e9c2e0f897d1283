#pragma once

#include <QString>

// A pseudo-terminal pair in raw mode. The master side is the "wire" the
// simulated devices sit on; a client opens slavePath() as its serial port.
// The slave is kept open here too, so the master never sees a hang-up while
// a client closes and reopens the port. Owner's thread only.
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
    QString slavePath() const { return path; }

private:
    int master = -1;
    int slave = -1;
    QString path;
};
