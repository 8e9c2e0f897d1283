#pragma once

#include <QString>
#include <QStringList>

// Where the program finds the files that ship beside it: translations and the
// default tuning file. Paths are worked out from the executable's own folder,
// so an installed tree can be moved (or unpacked elsewhere) and still works,
// and a build tree finds what the build put beside its binaries.
// QtCore only; safe from any thread once the application object exists.
class InstallLayout
{
public:
    // The folder of the running executable.
    static QString runningExecutableFolder();

    // executableFolder: the folder the binary lies in; tests hand in a tree
    // of their own.
    explicit InstallLayout(const QString &executableFolder = runningExecutableFolder());

    // The program's data folder of an installed tree: <prefix>/share/<package>,
    // found from the executable's folder <prefix>/bin.
    QString dataFolder() const;

    // Folders that may hold the translation files, in the order they are
    // tried: beside the executable, then the data folder.
    QStringList translationsFolders() const;

    // The first of translationsFolders() that holds at least one translation
    // file; the folder beside the executable when none does.
    QString translationsFolder() const;

    // The tuning file's places, in lookup order: the working directory, the
    // user's configuration folder, the installed default.
    QStringList tuningFileCandidates() const;

    // The first candidate that exists. When none does, the bare file name,
    // which reads as an empty file, so every reader uses its defaults.
    QString tuningFile() const;

private:
    QString executableFolder;
};
