#include "CommandLineOptions.h"
#include "MainWindow.h"
#include "ModalDialogGuard.h"
#include "PseudoTerminal.h"
#include "SerialPortOpenAdvice.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSerialPort>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

// What the user is told when a port will not open. Real pseudo-terminals
// and real QSerialPorts make the failures; lock files of other programs are
// written into a lock folder handed to the advice.
class tst_SerialPortOpenAdvice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void lockFileForms_data();
    void lockFileForms();
    void pidFromLockFile_data();
    void pidFromLockFile();
    void lockOfStableNameFoundUnderDeviceName();
    void portHeldByAnotherOpenNamesItsPid();
    void holderNameCannotBecomeMarkup();
    void permissionDeniedSaysDialout();
    void missingPortSaysPlugIn();
    void windowBoxCarriesTheAdvice();

private:
    void writeLock(const QString &name, const QByteArray &content)
    {
        QFile file(lockDir->filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QString ownPid() const { return QString::number(QCoreApplication::applicationPid()); }

    QTemporaryDir settingsDir;
    std::unique_ptr<QTemporaryDir> lockDir;
    std::unique_ptr<PseudoTerminal> pty;
};

void tst_SerialPortOpenAdvice::initTestCase()
{
    qRegisterMetaType<QSerialPort::SerialPortError>();
    QVERIFY(settingsDir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
}

void tst_SerialPortOpenAdvice::init()
{
    lockDir = std::make_unique<QTemporaryDir>();
    QVERIFY(lockDir->isValid());
    pty = std::make_unique<PseudoTerminal>();
    QString error;
    QVERIFY2(pty->open(&error), qPrintable(error));
}

void tst_SerialPortOpenAdvice::lockFileForms_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("holderNamed");

    const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid());
    qint32 binaryPid = qint32(QCoreApplication::applicationPid());

    QTest::newRow("Qt lock file: pid, program, host") << pid + "\ntst\nhost\n" << true;
    QTest::newRow("terminal program: padded pid") << QByteArray(10 - pid.size(), ' ') + pid + "\n" << true;
    QTest::newRow("old binary form") << QByteArray(reinterpret_cast<const char *>(&binaryPid), 4) << true;
    // A program that ended holds nothing, even if its lock file is left.
    QTest::newRow("ended program") << QByteArray("2147480000\n") << false;
    QTest::newRow("garbage") << QByteArray("not a pid\n") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void tst_SerialPortOpenAdvice::pidFromLockFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("pid");

    auto binary = [](qint32 pid) { return QByteArray(reinterpret_cast<const char *>(&pid), 4); };
    QTest::newRow("text") << QByteArray("14131\n") << qint64(14131);
    QTest::newRow("four bytes of text") << QByteArray("1234") << qint64(1234);
    QTest::newRow("padded text") << QByteArray("     14131\n") << qint64(14131);
    // Bytes that begin like digits: "37\0\0" must not read as 37.
    QTest::newRow("binary that begins with digits") << binary(14131) << qint64(14131);
    QTest::newRow("binary with a line feed byte") << binary(2570) << qint64(2570);
    QTest::newRow("binary") << binary(4242420) << qint64(4242420);
    QTest::newRow("negative binary") << binary(-5) << qint64(0);
    QTest::newRow("empty") << QByteArray() << qint64(0);
}

void tst_SerialPortOpenAdvice::pidFromLockFile()
{
    QFETCH(QByteArray, content);
    QFETCH(qint64, pid);
    writeLock("LCK..ttyS9", content);
    QCOMPARE(SerialPortOpenAdvice::pidFromLockFile(lockDir->path() + "/LCK..ttyS9"), pid);
}

void tst_SerialPortOpenAdvice::lockFileForms()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, holderNamed);

    const QString port = pty->slavePath(); // "/dev/pts/N": Qt locks it as "LCK..pts_N"
    writeLock("LCK.." + port.mid(5).replace('/', '_'), content);
    const SerialPortOpenAdvice advice({lockDir->path()});

    QCOMPARE(advice.lockHolder(port), holderNamed ? QCoreApplication::applicationPid() : 0);
    const QString text = advice.adviceFor(port);
    if (holderNamed) {
        QVERIFY2(text.contains("is in use by another program") && text.contains("(PID " + ownPid() + ")"),
                 qPrintable(text));
        QVERIFY2(text.contains(port), qPrintable(text));
    } else {
        QVERIFY2(!text.contains("PID"), qPrintable(text));
    }
}

// A program that opened the adapter as ttyUSB0 locks that name; the user
// chose the adapter by its stable link.
void tst_SerialPortOpenAdvice::lockOfStableNameFoundUnderDeviceName()
{
    QTemporaryDir dev;
    QVERIFY(dev.isValid());
    QFile device(dev.filePath("ttyUSB7"));
    QVERIFY(device.open(QIODevice::WriteOnly));
    const QString stable = dev.filePath("usb-Maker_Bridge_Z9-if00-port0");
    QVERIFY(QFile::link(device.fileName(), stable));
    writeLock("LCK..ttyUSB7", ownPid().toLatin1() + "\n");

    const SerialPortOpenAdvice advice({lockDir->path()});
    QCOMPARE(advice.lockHolder(stable), QCoreApplication::applicationPid());
    QCOMPARE(advice.lockHolder(dev.filePath("ttyUSB8")), 0);
}

// The real thing: one QSerialPort holds the pty, a second one fails to open
// it, and the lock file Qt left names this process.
void tst_SerialPortOpenAdvice::portHeldByAnotherOpenNamesItsPid()
{
    QSerialPort holder(pty->slavePath());
    QVERIFY2(holder.open(QIODevice::ReadWrite), qPrintable(holder.errorString()));
    QSerialPort second(pty->slavePath());
    QVERIFY(!second.open(QIODevice::ReadWrite));
    QCOMPARE(second.error(), QSerialPort::PermissionError);

    const QString text = SerialPortOpenAdvice().adviceFor(pty->slavePath());
    QVERIFY2(text.contains("(PID " + ownPid() + ")"), qPrintable(text));
    QFile comm("/proc/self/comm");
    QVERIFY(comm.open(QIODevice::ReadOnly));
    QVERIFY2(text.contains(QString::fromLocal8Bit(comm.readAll()).trimmed()), qPrintable(text));
    QVERIFY(!text.contains("dialout"));

    holder.close();
    QCOMPARE(SerialPortOpenAdvice().lockHolder(pty->slavePath()), 0);
}

// A program's name is whatever its file is called; one named like markup
// shows as plain letters.
void tst_SerialPortOpenAdvice::holderNameCannotBecomeMarkup()
{
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    const QString program = bin.filePath("<i>holder");
    QVERIFY(QFile::copy("/bin/sleep", program));
    QProcess holder;
    holder.start(program, {"30"});
    QVERIFY2(holder.waitForStarted(), qPrintable(holder.errorString()));
    const qint64 pid = holder.processId();
    writeLock("LCK.." + pty->slavePath().mid(5).replace('/', '_'), QByteArray::number(pid) + "\n");

    const QString text = SerialPortOpenAdvice({lockDir->path()}).adviceFor(pty->slavePath());
    holder.kill();
    holder.waitForFinished();
    QVERIFY2(text.contains(": iholder (PID " + QString::number(pid) + ")"), qPrintable(text));
    QVERIFY2(!text.contains('<') && !Qt::mightBeRichText(text), qPrintable(text));
}

// Scoped loss of the rights to the pty: as root, run as "nobody" for the
// moment (root may open anything); otherwise take the mode bits away.
class WithoutPortRights
{
public:
    explicit WithoutPortRights(const QString &path)
        : path(QFile::encodeName(path))
    {
        if (::geteuid() == 0)
            droppedUser = ::seteuid(65534) == 0;
        else
            changedMode = ::chmod(this->path.constData(), 0) == 0;
    }
    ~WithoutPortRights()
    {
        if (droppedUser && ::seteuid(0) != 0)
            qFatal("cannot return to root");
        if (changedMode)
            ::chmod(path.constData(), 0620);
    }
    bool active() const { return droppedUser || changedMode; }

private:
    QByteArray path;
    bool droppedUser = false;
    bool changedMode = false;
};

void tst_SerialPortOpenAdvice::permissionDeniedSaysDialout()
{
    QString text;
    QSerialPort::SerialPortError error = QSerialPort::NoError;
    {
        WithoutPortRights noRights(pty->slavePath());
        QVERIFY(noRights.active());
        QSerialPort port(pty->slavePath());
        QVERIFY(!port.open(QIODevice::ReadWrite));
        error = port.error();
        text = SerialPortOpenAdvice({lockDir->path()}).adviceFor(pty->slavePath());
    }
    QCOMPARE(error, QSerialPort::PermissionError);
    QVERIFY2(text.contains("\"dialout\" group") && text.contains("log in again"), qPrintable(text));
    QVERIFY2(text.contains(pty->slavePath()), qPrintable(text));

    // With the rights back and no lock, there is nothing to advise.
    QCOMPARE(SerialPortOpenAdvice({lockDir->path()}).adviceFor(pty->slavePath()), QString());
}

void tst_SerialPortOpenAdvice::missingPortSaysPlugIn()
{
    const SerialPortOpenAdvice advice({lockDir->path()});
    const QString text = advice.adviceFor("/dev/opd-no-such-port");
    QVERIFY2(text.contains("/dev/opd-no-such-port does not exist") && text.contains("plugged in"), qPrintable(text));
    // A bare name is a device below /dev, as the port setting has it.
    QVERIFY(advice.adviceFor("opd-no-such-port").contains("/dev/opd-no-such-port"));
    QCOMPARE(advice.adviceFor(QString()), QString());
}

// The window's failure box keeps its text and adds what to do: here, the
// port is held by this process's own QSerialPort.
void tst_SerialPortOpenAdvice::windowBoxCarriesTheAdvice()
{
    QSerialPort holder(pty->slavePath());
    QVERIFY2(holder.open(QIODevice::ReadWrite), qPrintable(holder.errorString()));

    // The failure box is not modal (the guard fails on any modal box).
    ModalDialogGuard dialogs;
    CommandLineOptions options;
    QVERIFY(options.parse({"app", "--port", pty->slavePath()}));
    auto window = std::make_unique<MainWindow>(options);
    window->show();
    QTRY_VERIFY_WITH_TIMEOUT(window->findChild<QMessageBox *>("communicationFailureBox"), 20000);
    auto *box = window->findChild<QMessageBox *>("communicationFailureBox");
    QTRY_VERIFY(box->isVisible());
    QCOMPARE(box->text(), QString("Cannot establish the serial communication, check the serial port settings!"));
    const QString advice = box->informativeText();
    QVERIFY2(advice.contains("(PID " + ownPid() + ")"), qPrintable(advice));
    QVERIFY(!window->findChild<QPushButton *>("startButton")->isChecked());
}

QTEST_MAIN(tst_SerialPortOpenAdvice)
#include "tst_SerialPortOpenAdvice.moc"
