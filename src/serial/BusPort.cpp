/*
 * Supplies the engine with a configured but still closed serial port, and sorts port errors by two
 * separate questions: whether an open port must be closed, and whether a missed reply is the
 * link's doing.
 */
#include "BusPort.h"

QSerialPort *BusPort::create(const QString &name)
{
    auto *port = new QSerialPort();
    port->setPortName(name);
    port->setBaudRate(QSerialPort::Baud9600);
    port->setDataBits(QSerialPort::Data8);
    port->setParity(QSerialPort::NoParity);
    port->setStopBits(QSerialPort::OneStop);
    port->setFlowControl(QSerialPort::NoFlowControl);
    return port;
}

bool BusPort::isFatal(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
    case QSerialPort::PermissionError:
    case QSerialPort::OpenError:
    case QSerialPort::WriteError:
    case QSerialPort::ReadError:
    case QSerialPort::ResourceError:
    case QSerialPort::NotOpenError:
        return true;
    default:
        return false;
    }
}

bool BusPort::breaksLink(QSerialPort::SerialPortError error)
{
    // A timeout is what a silent PXU produces, so it must not count as a broken link.
    return error != QSerialPort::NoError && error != QSerialPort::TimeoutError
           && error != QSerialPort::UnsupportedOperationError;
}
