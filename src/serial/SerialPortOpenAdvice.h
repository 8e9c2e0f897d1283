#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// What a user can do about a serial port that would not open: finds out,
// from the file system, whether another program holds the port (its lock
// file names the PID), whether the device is missing, or whether the user
// lacks the rights to it, and says so in words. Widget-free, so the window
// and pxu-cli share the texts; owner's thread.
class SerialPortOpenAdvice
{
    Q_DECLARE_TR_FUNCTIONS(SerialPortOpenAdvice)

public:
    // Where serial programs leave their lock files ("LCK..<device>").
    static QStringList defaultLockFolders();

    // lockFolders: the folders searched for lock files; tests hand in their own.
    explicit SerialPortOpenAdvice(const QStringList &lockFolders = defaultLockFolders());

    // The advice for port (a device path or a bare name such as "ttyUSB0");
    // empty when nothing specific is found.
    QString adviceFor(const QString &port) const;

    // The process id a live lock file of port names; 0 when there is none.
    qint64 lockHolder(const QString &port) const;

    // The process id a lock file names, live or not; 0 when it names none.
    static qint64 pidFromLockFile(const QString &lockFile);

private:
    static QString devicePath(const QString &port);
    QStringList lockFileCandidates(const QString &path) const;
    static QString programName(qint64 pid);

    QStringList lockFolders;
};
