#include "BenchWorkspace.h"

#include <QDir>
#include <QFile>
#include <QSettings>

BenchWorkspace::BenchWorkspace()
{
    if (!folder.isValid())
        return;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.filePath(QStringLiteral("store")));
    QFile::copy(QStringLiteral(OPD_SOURCE_DIR "/settings.ini"), folder.filePath(QStringLiteral("settings.ini")));
    valid = QDir::setCurrent(folder.path());
}

void BenchWorkspace::preferOffscreenPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
