#pragma once

#include <QString>

// Why the engine could not use a port, in the system's words, for the
// terminal. The engine reports only that it failed; the cause is read from
// the file system without opening the port again (an open would toggle the
// modem lines of a real adapter): a missing device node, a lock held by a
// live process, or missing rights. The lock holder is found as the main
// window finds it (SerialPortOpenAdvice); the advice is worded for a
// terminal user, who runs the command again rather than pressing Start.
class PortFailureText
{
public:
    // opened: the engine had the port open before it failed (a lost
    // adapter), rather than failing to open it.
    static QString describe(const QString &port, bool opened = false);
    // The system's reason alone, e.g. "No such file or directory".
    static QString systemReason(const QString &port, bool opened = false);
    // What to do about it; empty when nothing specific is found.
    static QString advice(const QString &port);
};
