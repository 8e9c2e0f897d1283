/*
 * Turns the system's serial ports into a sorted list with stable names. ports() copies what Qt
 * reports and passes it to withStableNames, which matches by-id links to ports by their resolved
 * device path, adds ports for unmatched links and then sorts. displayText builds the label for one
 * port on its own.
 */
#include "SerialPortCatalog.h"

#include "SerialPortOrder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSerialPortInfo>

// The by-id path comes first when there is one, then the port name, then the system location.
QStringList SerialPortCatalog::Port::knownNames() const
{
    QStringList names{portName, systemLocation};
    if (!byIdPath.isEmpty())
        names.prepend(byIdPath);
    return names;
}

SerialPortCatalog::SerialPortCatalog(const QString &byIdFolder)
    : byIdFolder(byIdFolder)
{
}

SerialPortCatalog::Port SerialPortCatalog::fromInfo(const QSerialPortInfo &info)
{
    Port port;
    port.portName = info.portName();
    port.systemLocation = info.systemLocation();
    port.description = info.description();
    port.manufacturer = info.manufacturer();
    port.serialNumber = info.serialNumber();
    // Zero stands for an identifier the system did not report.
    port.vendorIdentifier = info.hasVendorIdentifier() ? info.vendorIdentifier() : 0;
    port.productIdentifier = info.hasProductIdentifier() ? info.productIdentifier() : 0;
    return port;
}

QList<SerialPortCatalog::Port> SerialPortCatalog::ports() const
{
    QList<Port> ports;
    const QList<QSerialPortInfo> infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : infos)
        ports.append(fromInfo(info));
    return withStableNames(ports);
}

QList<SerialPortCatalog::Port> SerialPortCatalog::withStableNames(QList<Port> ports) const
{
    // Device (resolved) -> index into ports, so a link finds its port.
    QHash<QString, int> byDevice;
    for (int i = 0; i < ports.size(); ++i) {
        const QString device = QFileInfo(ports.at(i).systemLocation).canonicalFilePath();
        // A location that does not resolve gives an empty path; the raw location is then the key,
        // so such ports do not all collide on one empty key.
        byDevice.insert(device.isEmpty() ? ports.at(i).systemLocation : device, i);
    }

    // Sorted by name, so that of two links to one device (a rare udev
    // leftover) always the same one wins.
    const QFileInfoList links =
        QDir(byIdFolder).entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &link : links) {
        const QString device = link.canonicalFilePath();
        if (!link.isSymLink() || device.isEmpty())
            continue; // a dangling link: the adapter has gone
        const auto found = byDevice.constFind(device);
        if (found != byDevice.constEnd()) {
            // Only an empty path is filled, so the first link by name stays.
            if (ports[*found].byIdPath.isEmpty())
                ports[*found].byIdPath = link.absoluteFilePath();
            continue;
        }
        Port port;
        port.systemLocation = device;
        // Named as Qt names ports: the path below /dev ("ttyUSB0", "pts/3").
        port.portName = device.startsWith(QLatin1String("/dev/")) ? device.mid(5) : QFileInfo(device).fileName();
        port.byIdPath = link.absoluteFilePath();
        // The size before the append is the index the new port is about to get. A second link to
        // the same device then finds this entry instead of adding the port twice.
        byDevice.insert(device, ports.size());
        ports.append(port);
    }

    QStringList names;
    for (const Port &port : ports)
        names.append(port.portName);
#ifdef Q_OS_WIN
    const QList<int> order = SerialPortOrder::comPortOrder(names);
#else
    const QList<int> order = SerialPortOrder::naturalOrder(names);
#endif
    // The order holds indexes into ports, not names: 2, 0, 1 puts the third port first.
    QList<Port> ordered;
    for (int index : order)
        ordered.append(ports.at(index));
    return ordered;
}

QString SerialPortCatalog::displayText(const Port &port)
{
    // Maker "Acme" with product "Acme Cable" gives "Acme Cable", while product "Cable" gives "Acme
    // Cable" by joining. An empty maker counts as a prefix of any product, so the product stands
    // alone.
    QStringList maker;
    if (!port.manufacturer.isEmpty())
        maker.append(port.manufacturer);
    // Many adapters repeat their maker in the product text.
    if (!port.description.isEmpty() && !port.description.startsWith(port.manufacturer, Qt::CaseInsensitive))
        maker.append(port.description);
    else if (!port.description.isEmpty())
        maker = QStringList{port.description};
    QString details = maker.join(QLatin1Char(' '));
    if (!port.serialNumber.isEmpty()) {
        const QString serial =
            QCoreApplication::translate("SerialPortCatalog", "serial number %1").arg(port.serialNumber);
        // The comma is set only when maker or product text precedes the serial number.
        details = details.isEmpty() ? serial : details + QStringLiteral(", ") + serial;
    }
    if (details.isEmpty())
        return port.portName;
    return port.portName + QStringLiteral(" \u2013 ") + details;
}
