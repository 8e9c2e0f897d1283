/*
 * Checks how a list of serial ports is joined with the links of a by-id folder, and how a port is
 * worded for display. Before each test init() makes a fresh temporary directory with "dev" and
 * "by-id" in it; the helpers fill these with files and links, and a catalog built on the by-id
 * folder then works on a port list made by hand. Because the list and the folder are both given,
 * the results do not depend on the adapters plugged into the machine. Devices and links have to
 * exist before withStableNames() is called.
 */
#include "PseudoTerminal.h"
#include "SerialPortCatalog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Port = SerialPortCatalog::Port;

// The port list joined with the stable names of a by-id folder. The folder
// is a real one in a temporary directory, holding relative links as udev
// makes them; the devices are plain files there, or a real pseudo-terminal.
class tst_SerialPortCatalog : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this before each test and each data row, so no link of one test is seen by the
    // next.
    void init();
    void stableNamesJoinTheirPorts();
    void linkToUnlistedDeviceIsOffered();
    void missingFolderChangesNothing();
    void displayText_data();
    void displayText();

private:
    // Makes an empty file stand for a device and returns its path. A helper that returns a value
    // cannot use QVERIFY, which returns nothing, so a failure ends the whole run through qFatal.
    QString device(const QString &name)
    {
        const QString path = dir->filePath("dev/" + name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot create %s", qPrintable(path));
        return path;
    }
    // udev's form: "../../ttyUSB0" from /dev/serial/by-id.
    QString link(const QString &name, const QString &target)
    {
        const QString path = dir->filePath("by-id/" + name);
        // A relative target is resolved from the folder of the link, not from the working
        // directory: for dev/ttyUSB10 the link holds "../dev/ttyUSB10". The target need not exist,
        // which is how a dangling link is made.
        if (!QFile::link(QDir(dir->filePath("by-id")).relativeFilePath(target), path))
            qFatal("cannot link %s", qPrintable(path));
        return path;
    }
    // Fills only the name and the location; the other fields keep their defaults until a test sets
    // them.
    static Port port(const QString &name, const QString &location)
    {
        Port p;
        p.portName = name;
        p.systemLocation = location;
        return p;
    }
    static QStringList names(const QList<Port> &ports)
    {
        QStringList result;
        for (const Port &p : ports)
            result << p.portName;
        return result;
    }

    // Owns the directory of the current test. Replacing it deletes the previous one with all its
    // files.
    std::unique_ptr<QTemporaryDir> dir;
};

void tst_SerialPortCatalog::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    QVERIFY(QDir().mkpath(dir->filePath("dev")) && QDir().mkpath(dir->filePath("by-id")));
}

void tst_SerialPortCatalog::stableNamesJoinTheirPorts()
{
    const QString usb0 = device("ttyUSB0");
    const QString usb10 = device("ttyUSB10");
    const QString usb2 = device("ttyUSB2");
    const QString s0 = device("ttyS0");
    const QString adapterA = link("usb-Maker_Adapter_A1-if00-port0", usb10);
    const QString adapterB = link("usb-Maker_Adapter_B2-if00-port0", usb2);
    // An adapter that has gone leaves a dangling link behind for a moment.
    link("usb-Gone_Adapter_C3-if00-port0", dir->filePath("dev/ttyUSB9"));

    // The ports go in unsorted. In natural order ttyUSB2 comes before ttyUSB10; sorted as plain
    // text, "10" would come before "2".
    const SerialPortCatalog catalog(dir->filePath("by-id"));
    const QList<Port> ports = catalog.withStableNames(
        {port("ttyUSB10", usb10), port("ttyS0", s0), port("ttyUSB2", usb2), port("ttyUSB0", usb0)});

    // Natural order stays; nothing is added for the dangling link.
    QCOMPARE(names(ports), QStringList({"ttyS0", "ttyUSB0", "ttyUSB2", "ttyUSB10"}));
    // A port without a link is kept and its stable path stays empty.
    QCOMPARE(ports.at(0).byIdPath, QString());
    QCOMPARE(ports.at(1).byIdPath, QString());
    // The path is that of the link itself in the by-id folder, not of the device it leads to.
    QCOMPARE(ports.at(2).byIdPath, adapterB);
    QCOMPARE(ports.at(3).byIdPath, adapterA);

    // What gets stored: the stable name where there is one.
    QCOMPARE(ports.at(1).storedName(), QString("ttyUSB0"));
    QCOMPARE(ports.at(3).storedName(), adapterA);
    // A setting of an older release (the bare name) still finds its port.
    QVERIFY(ports.at(3).knownNames().contains("ttyUSB10"));
    // The full device path is known as well as the bare name, so a setting in either form finds
    // the port.
    QVERIFY(ports.at(3).knownNames().contains(usb10));
}

void tst_SerialPortCatalog::linkToUnlistedDeviceIsOffered()
{
    // The system's port list never holds a pseudo-terminal; its link does.
    PseudoTerminal pty;
    QString error;
    QVERIFY2(pty.open(&error), qPrintable(error));
    const QString stable = link("usb-Maker_Bridge_Z9-if00-port0", pty.slavePath());

    const QString usb0 = device("ttyUSB0");
    const SerialPortCatalog catalog(dir->filePath("by-id"));
    const QList<Port> ports = catalog.withStableNames({port("ttyUSB0", usb0)});

    // One port was passed in and the other was found through its link alone. Unlike the dangling
    // link above, this one leads to a device that exists.
    QCOMPARE(ports.size(), 2);
    const Port &bridge = ports.at(0); // "pts/N" sorts before "ttyUSB0"
    // mid(5) drops "/dev/", so "/dev/pts/3" is listed as "pts/3".
    QCOMPARE(bridge.portName, pty.slavePath().mid(5));
    QCOMPARE(bridge.systemLocation, pty.slavePath());
    QCOMPARE(bridge.storedName(), stable);
    QCOMPARE(ports.at(1).portName, QString("ttyUSB0"));
}

void tst_SerialPortCatalog::missingFolderChangesNothing()
{
    const SerialPortCatalog catalog(dir->filePath("no-such-folder"));
    const QList<Port> ports = catalog.withStableNames({port("ttyS1", "/dev/ttyS1"), port("ttyACM0", "/dev/ttyACM0")});
    // The list is sorted even when there is no folder to read.
    QCOMPARE(names(ports), QStringList({"ttyACM0", "ttyS1"}));
    // With no link to use, the bare name is what gets stored.
    QCOMPARE(ports.at(1).storedName(), QString("ttyS1"));
}

void tst_SerialPortCatalog::displayText_data()
{
    QTest::addColumn<QString>("manufacturer");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("serialNumber");
    QTest::addColumn<QString>("expected");

    QTest::newRow("maker, product, serial")
        << "Maker"
        << "USB RS-485 Bridge"
        << "A50285BI" << QString::fromUtf8("ttyUSB0 – Maker USB RS-485 Bridge, serial number A50285BI");
    // The maker is left out when the product already names it; otherwise this would read "Maker
    // Maker Bridge".
    QTest::newRow("product names its maker") << "Maker"
                                             << "Maker Bridge"
                                             << "" << QString::fromUtf8("ttyUSB0 – Maker Bridge");
    // With no maker or product the serial number follows the dash directly, without the comma that
    // otherwise separates it.
    QTest::newRow("serial number only") << ""
                                        << ""
                                        << "77" << QString::fromUtf8("ttyUSB0 – serial number 77");
    QTest::newRow("product only") << ""
                                  << "Bridge"
                                  << "" << QString::fromUtf8("ttyUSB0 – Bridge");
    // The dash goes too when there is nothing to put after it.
    QTest::newRow("nothing known: bare name") << ""
                                              << ""
                                              << ""
                                              << "ttyUSB0";
}

void tst_SerialPortCatalog::displayText()
{
    QFETCH(QString, manufacturer);
    QFETCH(QString, description);
    QFETCH(QString, serialNumber);
    QFETCH(QString, expected);

    Port p = port("ttyUSB0", "/dev/ttyUSB0");
    p.manufacturer = manufacturer;
    p.description = description;
    p.serialNumber = serialNumber;
    // A static function of the port alone: no catalog or by-id folder takes part.
    QCOMPARE(SerialPortCatalog::displayText(p), expected);
}

// Only a QCoreApplication is created, so this test runs without a display.
QTEST_GUILESS_MAIN(tst_SerialPortCatalog)
#include "tst_SerialPortCatalog.moc"
