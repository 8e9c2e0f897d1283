#pragma once

#include "LogIntervalRule.h"

#include <QDateTime>
#include <QFile>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTextStream>

// Appends the polled rows of the PXUs (the engine's dataList) to a CSV file
// while logging is on: one line per PXU per logging interval, for the
// selected PXU only or for every PXU.
//
// Lives in the GUI thread; every member, the slots included, must be called
// there. The engine's rows reach processData through a queued connection.
//
// File format: ";"-separated, lines ended by "\n". A header of the eleven
// row titles is written only into an empty file; each data line holds one
// field per row followed by ";". A field holding ";" or a double quote is
// quoted CSV-style so a device name cannot shift the columns.
class FileLogger : public QObject
{
    Q_OBJECT

public:
    enum LogMode {
        LogSelected = 0, // only the PXU selected in the main window
        LogAll = 1       // every PXU
    };
    Q_ENUM(LogMode)

    explicit FileLogger(QObject *parent = nullptr);
    // Flushes buffered lines and closes the file, also in the middle of a run.
    ~FileLogger() override;

    void setSelectedDeviceId(const QString &hexId);
    void setLogMode(LogMode mode);
    void setFilePath(const QString &path);
    void setLogIntervalSeconds(int seconds);

    // Starts (opens the file for appending, creating it if missing) or stops
    // (flushes and closes) logging. Returns false when the file cannot be
    // opened; fileOpenFailed() has then told why and nothing else changed.
    bool setLoggingEnabled(bool enable);

    bool isLoggingEnabled() const { return loggingEnabled; }
    QString selectedDevice() const { return selectedDeviceId; }
    LogMode mode() const { return logMode; }
    QString path() const { return filePath; }
    int intervalSeconds() const { return logIntervalSeconds; }

    // The header line as written now (titles follow the interface language).
    static QString headerLine();
    // One data line (without the line feed) for the given rows.
    static QString dataLine(const QList<QStringList> &dataList);

signals:
    // The log file could not be opened; reason is QFile::errorString().
    void fileOpenFailed(const QString &filePath, const QString &reason);

public slots:
    void processData(const QString &hexId, const QList<QStringList> &dataList);

private slots:
    void init();
    void writeDataListToFile(const QString &hexId, const QList<QStringList> &dataList);

private:
    bool loggingEnabled = false;
    QString selectedDeviceId;
    LogMode logMode = LogAll;
    QString filePath;
    int logIntervalSeconds = 1;
    bool headerWritten = false;
    LogIntervalRule intervalRule;
    // Declared before the stream: members die in reverse order, so the
    // stream flushes into a still open file at destruction.
    QFile file;
    QTextStream stream;
};
