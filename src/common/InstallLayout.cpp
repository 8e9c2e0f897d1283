/*
 * Derives the places of the translations and the tuning file from one stored folder, that of the
 * executable. dataFolder() works by text alone, and the candidate lists are built on it without
 * checking that their entries exist. Only translationsFolder() and tuningFile() look at the disk,
 * and since no result is kept, each call sees the files as they are then.
 */
#include "InstallLayout.h"

#include "Constants.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// OPD_BIN_TO_DATA_DIR comes from the build: the data folder relative to
// the binaries' folder of the install layout ("../share/<package>").

QString InstallLayout::runningExecutableFolder()
{
    // Without an application object Qt cannot name the executable; the
    // places beside it are then simply not looked at.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

InstallLayout::InstallLayout(const QString &executableFolder)
    : executableFolder(executableFolder)
{
}

QString InstallLayout::dataFolder() const
{
    const QString &binFolder = executableFolder;
    if (binFolder.isEmpty())
        return QString();
    // cleanPath() folds the ".." in the text: "/opt/x/bin" with "../share/p" becomes
    // "/opt/x/share/p". The folder may not exist.
    return QDir::cleanPath(binFolder + QLatin1Char('/') + QStringLiteral(OPD_BIN_TO_DATA_DIR));
}

QStringList InstallLayout::translationsFolders() const
{
    QStringList folders;
    const QString &binFolder = executableFolder;
    if (!binFolder.isEmpty())
        folders.append(binFolder + QLatin1Char('/') + TRANSLATIONS_FOLDER);
    const QString data = dataFolder();
    if (!data.isEmpty())
        folders.append(data + QLatin1Char('/') + TRANSLATIONS_FOLDER);
    return folders;
}

QString InstallLayout::translationsFolder() const
{
    const QStringList folders = translationsFolders();
    const QStringList pattern{TRANSLATION_FILE_PATTERN.arg(QStringLiteral("*"))};
    for (const QString &folder : folders) {
        if (!QDir(folder).entryList(pattern, QDir::Files).isEmpty())
            return folder;
    }
    // With no executable folder the list is empty, and value(0) gives an empty string where at(0)
    // would be out of range.
    return folders.value(0);
}

QStringList InstallLayout::tuningFileCandidates() const
{
    // Read at each call, so a change of working directory moves this candidate.
    QStringList candidates{QDir::current().filePath(INI_FILE_NAME)};
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (!config.isEmpty())
        candidates.append(config + QLatin1Char('/') + PACKAGE_NAME + QLatin1Char('/') + INI_FILE_NAME);
    const QString data = dataFolder();
    if (!data.isEmpty())
        candidates.append(data + QLatin1Char('/') + INI_FILE_NAME);
    return candidates;
}

QString InstallLayout::tuningFile() const
{
    const QStringList candidates = tuningFileCandidates();
    for (const QString &candidate : candidates) {
        // A directory of that name is passed over.
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return INI_FILE_NAME;
}
