#pragma once

#include <QSerialPort>
#include <QString>

// The engine's view of its serial port: the fixed line settings (9600 baud,
// 8 data bits, no parity, one stop bit, no flow control) and which port
// errors end the link.
//
// Threads: create() in the thread that will own the port (the engine
// thread); the error checks are pure and callable from any thread.
class BusPort
{
public:
    BusPort() = delete;

    // A new, unopened port without parent, set up for the bus.
    static QSerialPort *create(const QString &name);

    // The port is gone or unusable; an open port reporting this is closed.
    static bool isFatal(QSerialPort::SerialPortError error);
    // Reported while a PXU is missed: the link is broken, not the PXU silent.
    static bool breaksLink(QSerialPort::SerialPortError error);
};
