#include "PortFailureText.h"

#include "SerialPortOpenAdvice.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString devicePath(const QString &port)
{
    return port.startsWith(QLatin1Char('/')) ? port : QStringLiteral("/dev/") + port;
}

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

QString PortFailureText::systemReason(const QString &port, bool opened)
{
    if (port.isEmpty())
        return QStringLiteral("no port given");
    const QString path = devicePath(port);
    if (!QFileInfo::exists(path))
        return errnoText(ENOENT);
    if (SerialPortOpenAdvice().lockHolder(port) != 0)
        return errnoText(EBUSY);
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
    const QString advice = SerialPortOpenAdvice().adviceFor(port);
    if (!advice.isEmpty())
        text += QLatin1Char('\n') + advice;
    return text;
}
