#pragma once

#include "FileLogger.h"
#include "LogIndexer.h"
#include "PxuSampleRows.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QSignalSpy>
#include <QTranslator>

#include <memory>

// Lines of a data log as the logger writes them, for the log viewer's
// tests: the header and data lines come from FileLogger itself, the rows
// from the engine's row builder.
namespace LogFileWriting {

inline QDateTime at(int second)
{
    return QDateTime(QDate(2026, 12, 18), QTime(22, 0, 0)).addSecs(second);
}

inline QByteArray line(const PxuSampleRows &rows, int second)
{
    PxuSampleRows stamped = rows;
    return FileLogger::dataLine(stamped.at(at(second)).rows()).toUtf8() + '\n';
}

inline QByteArray header()
{
    return FileLogger::headerLine().toUtf8() + '\n';
}

inline bool write(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Installs the interface language while it lives (nothing for English).
class Language
{
public:
    explicit Language(const QString &language)
    {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
        if (language != QLatin1String("English")
            && translator.load(QStringLiteral("OrvantaPelorinDezivid_%1.qm").arg(language), folder))
            installed = QCoreApplication::installTranslator(&translator);
    }
    ~Language()
    {
        if (installed)
            QCoreApplication::removeTranslator(&translator);
    }
    bool isInstalled() const { return installed; }

private:
    QTranslator translator;
    bool installed = false;
};

// Reads the files to the end; null if it did not finish.
inline std::shared_ptr<const LogIndex> index(const QStringList &files)
{
    LogIndexer indexer;
    QSignalSpy done(&indexer, &LogIndexer::finished);
    indexer.open(files);
    if (!done.wait(30000))
        return nullptr;
    return done.first().first().value<std::shared_ptr<const LogIndex>>();
}

} // namespace LogFileWriting
