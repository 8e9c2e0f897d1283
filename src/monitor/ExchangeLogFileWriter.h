#pragma once

#include "ExchangeLogModel.h"

#include <QObject>
#include <QString>
#include <QVector>

// Writes lines of the exchange log to a CSV file (TableCsvWriter's form,
// the table's columns) in a thread of its own: 100,000 lines take about a
// second, and the window must not wait for that.
//
// QtCore only. Lives in the GUI thread: start() and finished() are there;
// only the writing runs in the worker thread.
class ExchangeLogFileWriter : public QObject
{
    Q_OBJECT

public:
    explicit ExchangeLogFileWriter(QObject *parent = nullptr);

    // Writes a copy of `lines` (they share their bytes, so the copy is cheap
    // and the table may move on meanwhile).
    void start(const QVector<ExchangeLogEntry> &lines, const QString &path);

signals:
    // error says why when ok is false.
    void finished(const QString &path, int lineCount, bool ok, const QString &error);
};
