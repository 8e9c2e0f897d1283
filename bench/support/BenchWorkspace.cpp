/*
 * Turns a temporary folder into the process's working directory, holding a tuning file and a
 * settings store. The constructor does the setup and leaves valid false if the folder cannot be
 * made or entered; tuningLine reads the file back.
 */
#include "BenchWorkspace.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStringList>

BenchWorkspace::BenchWorkspace(const QMap<QString, QVariant> &tuning)
{
    if (!folder.isValid())
        return;
    // setPath has no effect on QSettings objects that already exist, so it comes first.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.filePath(QStringLiteral("store")));
    const QString tuningFile = folder.filePath(QStringLiteral("settings.ini"));
    QFile::copy(QStringLiteral(OPD_SOURCE_DIR "/settings.ini"), tuningFile);
    // The copy takes over the source's permissions; a read-only one would refuse the values below.
    QFile::setPermissions(tuningFile, QFile::ReadOwner | QFile::WriteOwner);
    {
        // The block's end destroys file, which writes the values to disk.
        QSettings file(tuningFile, QSettings::IniFormat);
        for (auto it = tuning.constBegin(); it != tuning.constEnd(); ++it)
            file.setValue(it.key(), it.value());
    }
    valid = QDir::setCurrent(folder.path());
}

QString BenchWorkspace::tuningLine() const
{
    QSettings file(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    file.beginGroup(QStringLiteral("SerialSettings"));
    QStringList values;
    const QStringList keys = file.childKeys();
    for (const QString &key : keys)
        values << key + '=' + file.value(key).toString();
    return QStringLiteral("tuning: ") + values.join(' ');
}

void BenchWorkspace::preferOffscreenPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
