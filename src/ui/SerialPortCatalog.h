#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QSerialPortInfo;

// The serial ports the settings dialog offers, as a Linux user knows them:
// each with what its USB adapter says about itself (maker, product, serial
// number) and, where udev made one, its stable name in /dev/serial/by-id,
// which stays the same whichever ttyUSB number the adapter gets next time.
// Widget-free; reads the file system only. GUI thread.
class SerialPortCatalog
{
public:
    // One port. storedName is what the settings keep: the by-id path when
    // there is one, else the port name.
    struct Port
    {
        QString portName;       // "ttyUSB0"
        QString systemLocation; // "/dev/ttyUSB0"
        QString description;    // product, as the adapter reports it
        QString manufacturer;
        QString serialNumber;
        quint16 vendorIdentifier = 0;
        quint16 productIdentifier = 0;
        QString byIdPath; // "/dev/serial/by-id/usb-...", empty when none

        QString storedName() const { return byIdPath.isEmpty() ? portName : byIdPath; }
        // Every name the settings may hold for this port (older releases
        // stored the bare port name).
        QStringList knownNames() const;
    };

    static QString defaultByIdFolder() { return QStringLiteral("/dev/serial/by-id"); }

    // byIdFolder: where the stable links are looked for; tests hand in their own.
    explicit SerialPortCatalog(const QString &byIdFolder = defaultByIdFolder());

    // The system's ports (QSerialPortInfo) joined with the by-id links, in
    // natural order of their port names (on Windows: the COM<n> order). A link whose device the system did
    // not list still yields a port: it names a serial device all the same.
    QList<Port> ports() const;

    // The same joining and ordering for a given list of ports.
    QList<Port> withStableNames(QList<Port> ports) const;

    // The combo box text: port name, then maker, product and serial number
    // where known ("ttyUSB0 – Maker Product, serial number A1").
    static QString displayText(const Port &port);

    static Port fromInfo(const QSerialPortInfo &info);

private:
    QString byIdFolder;
};
