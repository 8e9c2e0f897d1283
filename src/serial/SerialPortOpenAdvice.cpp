#include "SerialPortOpenAdvice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cstring>

#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace {

// A lock file's name for a device: the path below /dev with '/' as '_'
// (how the Qt serial port module names them), and the bare file name (how
// most terminal programs do).
QStringList lockNamesFor(const QString &path)
{
    QString belowDev = path;
    if (belowDev.startsWith(QLatin1String("/dev/")))
        belowDev = belowDev.mid(5);
    belowDev.replace(QLatin1Char('/'), QLatin1Char('_'));
    return {QStringLiteral("LCK..") + belowDev, QStringLiteral("LCK..") + QFileInfo(path).fileName()};
}

bool processIsAlive(qint64 pid)
{
    // EPERM: it exists but belongs to someone else.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

} // namespace

QStringList SerialPortOpenAdvice::defaultLockFolders()
{
    return {QStringLiteral("/run/lock"), QStringLiteral("/var/lock")};
}

SerialPortOpenAdvice::SerialPortOpenAdvice(const QStringList &lockFolders)
    : lockFolders(lockFolders)
{
}

QString SerialPortOpenAdvice::devicePath(const QString &port)
{
    return port.startsWith(QLatin1Char('/')) ? port : QStringLiteral("/dev/") + port;
}

QStringList SerialPortOpenAdvice::lockFileCandidates(const QString &path) const
{
    // A port chosen by its by-id link may be locked under its ttyUSB name.
    QStringList names = lockNamesFor(path);
    const QString device = QFileInfo(path).canonicalFilePath();
    if (!device.isEmpty() && device != path)
        names += lockNamesFor(device);

    QStringList candidates;
    QSet<QString> seen;
    for (const QString &folder : lockFolders) {
        // /var/lock is usually a link to /run/lock: look at each file once.
        const QString real = QFileInfo(folder).canonicalFilePath();
        if (real.isEmpty() || seen.contains(real))
            continue;
        seen.insert(real);
        for (const QString &name : qAsConst(names)) {
            const QString candidate = real + QLatin1Char('/') + name;
            if (!candidates.contains(candidate))
                candidates.append(candidate);
        }
    }
    return candidates;
}

namespace {

bool isPlainText(const QByteArray &bytes)
{
    for (const char c : bytes) {
        if (!QChar::isPrint(uchar(c)) && c != '\n')
            return false;
    }
    return true;
}

qint64 binaryPid(const QByteArray &fourBytes)
{
    qint32 binary = 0;
    memcpy(&binary, fourBytes.constData(), sizeof binary);
    return binary > 0 ? binary : 0;
}

} // namespace

qint64 SerialPortOpenAdvice::pidFromLockFile(const QString &lockFile)
{
    QFile file(lockFile);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray head = file.read(64);
    // Old binary form: the PID as a native 4-byte integer, nothing else. Its
    // first bytes may look like digits (PID 14131 is "37\0\0"), so four bytes
    // that are not all text are read as binary before the text is read.
    if (head.size() == 4 && !isPlainText(head))
        return binaryPid(head);
    // Text form: the PID on the first line, space padded by some programs.
    bool ok = false;
    const qint64 pid = head.split('\n').value(0).trimmed().toLongLong(&ok);
    if (ok)
        return pid > 0 ? pid : 0;
    return 0;
}

qint64 SerialPortOpenAdvice::lockHolder(const QString &port) const
{
    const QStringList candidates = lockFileCandidates(devicePath(port));
    for (const QString &candidate : candidates) {
        const qint64 pid = pidFromLockFile(candidate);
        // A lock of a program that has ended holds nothing.
        if (pid > 0 && processIsAlive(pid))
            return pid;
    }
    return 0;
}

QString SerialPortOpenAdvice::programName(qint64 pid)
{
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly))
        return QString();
    // Any program may call itself anything: keep only plain name characters,
    // so the name cannot turn the message box's text into markup.
    QString name;
    const QString raw = QString::fromLocal8Bit(comm.read(64)).trimmed();
    for (const QChar c : raw) {
        if (c.isLetterOrNumber() || QStringLiteral("-_.+:/ ").contains(c))
            name.append(c);
    }
    return name;
}

QString SerialPortOpenAdvice::adviceFor(const QString &port) const
{
    if (port.isEmpty())
        return QString();
    const QString path = devicePath(port);

    if (const qint64 pid = lockHolder(port)) {
        const QString program = programName(pid);
        if (program.isEmpty())
            return tr("The serial port %1 is in use by another program (PID %2). "
                      "Close that program, then press Start again.")
                .arg(path)
                .arg(pid);
        return tr("The serial port %1 is in use by another program: %2 (PID %3). "
                  "Close that program, then press Start again.")
            .arg(path, program)
            .arg(pid);
    }

    if (!QFileInfo::exists(path))
        return tr("The serial port %1 does not exist. Check that the adapter is plugged in, "
                  "or choose another port in the settings.")
            .arg(path);

    // The effective ids decide, as they do for open() itself.
    if (::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), R_OK | W_OK, AT_EACCESS) != 0 && errno == EACCES)
        return tr("You may not use the serial port %1. Add your user to the \"dialout\" group "
                  "(sudo usermod -aG dialout $USER), then log out and log in again.")
            .arg(path);

    return QString();
}
