/*
 * Opens a raw pseudo-terminal pair and holds both ends, so the master sees no hang-up when a
 * client closes the slave path. On closing, a slave whose path still has a lock file is parked in
 * a shared list instead of being closed. This keeps its number in use, so a new pair does not get
 * a name that is still locked. Later calls of open() and close(), on whichever object, release
 * parked descriptors once their lock is gone.
 */
#include "PseudoTerminal.h"

#include <QFileInfo>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QPair>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Slave descriptors of closed pairs whose number a client's lock still names.
QMutex lingerMutex;
// Descriptor and slave path; shared by all objects and guarded by lingerMutex.
QList<QPair<int, QString>> lingering;

void closeUnlockedLingering()
{
    QMutexLocker lock(&lingerMutex);
    // Backwards, so that removeAt() does not make the loop skip an entry.
    for (int i = lingering.size() - 1; i >= 0; --i) {
        if (!PseudoTerminal::lockFileExists(lingering.at(i).second)) {
            ::close(lingering.at(i).first);
            lingering.removeAt(i);
        }
    }
}

} // namespace

bool PseudoTerminal::lockFileExists(const QString &slavePath)
{
    // The folders QSerialPort may put its lock into; "/dev/pts/3" -> "LCK..pts_3".
    QString name = slavePath;
    if (name.startsWith(QLatin1String("/dev/")))
        name.remove(0, 5);
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString file = QStringLiteral("/LCK..") + name;
    static const QStringList folders{
        QStringLiteral("/var/lock"),       QStringLiteral("/etc/locks"), QStringLiteral("/var/spool/locks"),
        QStringLiteral("/var/spool/uucp"), QStringLiteral("/tmp"),       QStringLiteral("/run/lock")};
    for (const QString &folder : folders) {
        // One match in any folder is enough.
        if (QFileInfo::exists(folder + file))
            return true;
    }
    return false;
}

PseudoTerminal::~PseudoTerminal()
{
    close();
}

bool PseudoTerminal::open(QString *error)
{
    // An object holds one pair at a time, so reopening gives up the old one. The error pointer
    // must be valid, as a failure writes to it.
    close();
    closeUnlockedLingering();
    char name[128] = {};
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        *error = QStringLiteral("cannot open a pseudo-terminal: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        master = slave = -1;
        return false;
    }
    // Raw at once: otherwise the line discipline echoes what the devices
    // write before a client has set the port up.
    termios tio{};
    if (::tcgetattr(master, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::cfsetispeed(&tio, B9600);
        ::cfsetospeed(&tio, B9600);
        ::tcsetattr(master, TCSANOW, &tio);
    }
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave, F_SETFD, FD_CLOEXEC);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    path = QString::fromLocal8Bit(name);
    return true;
}

void PseudoTerminal::closeMaster()
{
    if (master >= 0)
        ::close(master);
    // The -1 makes a second call harmless; the slave stays open.
    master = -1;
}

void PseudoTerminal::close()
{
    closeMaster();
    if (slave >= 0) {
        // Needs the path, which is therefore cleared only afterwards. The locker's scope ends
        // before closeUnlockedLingering() takes the same non-recursive mutex.
        if (lockFileExists(path)) {
            QMutexLocker lock(&lingerMutex);
            lingering.append({slave, path});
        } else {
            ::close(slave);
        }
    }
    slave = -1;
    path.clear();
    closeUnlockedLingering();
}
