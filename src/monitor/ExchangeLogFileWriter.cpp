/*
 * Each start() runs one export in a new thread on captured copies; the outcome waits in a shared
 * Result until the thread's finished signal brings it back to this object's thread, which emits
 * finished().
 */
#include "ExchangeLogFileWriter.h"

#include "TableCsvWriter.h"

#include <QThread>

#include <memory>
#include <mutex>

ExchangeLogFileWriter::ExchangeLogFileWriter(QObject *parent)
    : QObject(parent)
{
}

void ExchangeLogFileWriter::start(const QVector<ExchangeLogEntry> &lines, const QString &path)
{
    // Handed from the writer to this thread under a lock of its own, so the
    // hand-over does not rest on how Qt orders the finished signal.
    struct Result
    {
        std::mutex lock;
        bool ok = false;
        QString error;
    };
    // Both lambdas hold a reference, so the Result outlives whichever ends first, even when this
    // object is destroyed during the write.
    auto result = std::make_shared<Result>();
    const QStringList titles = ExchangeLogModel::columnTitles();
    QThread *writer = QThread::create([lines, titles, path, result] {
        QString error;
        const bool ok = TableCsvWriter::write(
            titles, lines.size(), [&lines](int row) { return ExchangeLogModel::exportTexts(lines[row]); }, path,
            &error);
        const std::lock_guard<std::mutex> hold(result->lock);
        result->ok = ok;
        result->error = error;
    });
    const int lineCount = lines.size();
    // With this as context the lambda runs in this object's thread, and not at all once this
    // object is gone.
    connect(writer, &QThread::finished, this, [this, result, path, lineCount] {
        bool ok;
        QString error;
        {
            const std::lock_guard<std::mutex> hold(result->lock);
            ok = result->ok;
            error = result->error;
        }
        emit finished(path, lineCount, ok, error);
    });
    connect(writer, &QThread::finished, writer, &QObject::deleteLater);
    writer->start(QThread::LowPriority);
}
