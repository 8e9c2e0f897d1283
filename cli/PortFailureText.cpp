/*
 * Builds the text for a port that could not be used: a line with the reason and, where a known
 * cause fits, a second line with advice. describe() joins systemReason() and advice(), which each
 * inspect the device when called. The text therefore tells how the port is now, not how it was
 * when the engine failed. Nothing is kept between calls.
 */
#include "PortFailureText.h"

#include "SerialPortOpenAdvice.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// "ttyUSB0" becomes "/dev/ttyUSB0", while "/dev/ttyUSB0" stays as it is. An empty name would give
// the existing directory "/dev/", so callers test for that first.
QString devicePath(const QString &port)
{
    return port.startsWith(QLatin1Char('/')) ? port : QStringLiteral("/dev/") + port;
}

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The holder's program name, kept to plain name characters: any program
// may call itself anything, escape sequences included.
QString programName(qint64 pid)
{
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    // The holder may have ended since its lock was found; advice() then leaves the name out.
    if (!comm.open(QIODevice::ReadOnly))
        return QString();
    QString name;
    for (const QChar c : QString::fromLocal8Bit(comm.read(64)).trimmed()) {
        if (c.isLetterOrNumber() || QStringLiteral("-_.+:/ ").contains(c))
            name.append(c);
    }
    return name;
}

} // namespace

QString PortFailureText::systemReason(const QString &port, bool opened)
{
    if (port.isEmpty())
        return QStringLiteral("no port given");
    const QString path = devicePath(port);
    // The order decides the reason: a missing node comes first, then a lock, then rights.
    if (!QFileInfo::exists(path))
        return errnoText(ENOENT);
    if (SerialPortOpenAdvice().lockHolder(port) != 0)
        return errnoText(EBUSY);
    // AT_EACCESS checks with the effective user and group, the ones an open would use.
    if (::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), R_OK | W_OK, AT_EACCESS) != 0)
        return errnoText(errno);
    // Present, free and allowed: the device itself failed.
    return errnoText(opened ? EIO : ENODEV);
}

QString PortFailureText::describe(const QString &port, bool opened)
{
    const QString path = port.isEmpty() ? port : devicePath(port);
    QString text = opened ? QStringLiteral("serial port %1 failed: %2").arg(path, systemReason(port, opened))
                          : QStringLiteral("cannot open serial port %1: %2").arg(path, systemReason(port, opened));
    const QString what = advice(port);
    if (!what.isEmpty())
        text += QLatin1Char('\n') + what;
    return text;
}

QString PortFailureText::advice(const QString &port)
{
    if (port.isEmpty())
        return QStringLiteral("Give the port with --port NAME, e.g. --port /dev/ttyUSB0.");
    const QString path = devicePath(port);
    if (const qint64 pid = SerialPortOpenAdvice().lockHolder(port)) {
        const QString program = programName(pid);
        return QStringLiteral("The serial port %1 is in use by another program%2 (PID %3). "
                              "Close that program, then run the command again.")
            .arg(path, program.isEmpty() ? QString() : QStringLiteral(": ") + program)
            .arg(pid);
    }
    if (!QFileInfo::exists(path))
        return QStringLiteral("The serial port %1 does not exist. Check that the adapter is plugged in, "
                              "or name another port with --port.")
            .arg(path);
    // Group advice fits EACCES alone; another error gives no advice here, and systemReason() still
    // names it.
    if (::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), R_OK | W_OK, AT_EACCESS) != 0 && errno == EACCES)
        return QStringLiteral("You may not use the serial port %1. Add your user to the \"dialout\" group "
                              "(sudo usermod -aG dialout $USER), then log out and log in again.")
            .arg(path);
    return QString();
}
