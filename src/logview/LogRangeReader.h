#pragma once

#include "LogIndex.h"
#include "LogLanguageTexts.h"
#include "LogLineParser.h"

#include <QIODevice>
#include <QVector>

#include <functional>
#include <memory>

// Reads the rows of a time range again from the logs an index was built
// from, through the index's spans: the exact samples where the plot is
// zoomed in, the values under the cursor, and the lines of an export. Reads
// only the spans whose rows touch the range, so the cost follows the range,
// not the file.
//
// Opens the files per call; any thread, one call at a time per object.
class LogRangeReader
{
public:
    struct Sample
    {
        qint64 ms;
        float values[LogIndex::ValueCount];
    };

    // What a PXU's last row at or before a time said.
    struct Reading
    {
        bool valid = false;
        qint64 ms = 0;
        bool disconnected = false; // a Disconnected row: no values, its name the stand-in's
        QString name;
        QString states[LogIndex::StateCount];
        float values[LogIndex::ValueCount];
    };

    explicit LogRangeReader(std::shared_ptr<const LogIndex> index);

    // Every row with fromMs <= time <= toMs, in file order; each row is
    // given with its line's bytes. False when a file could not be read.
    bool forEachRow(qint64 fromMs, qint64 toMs,
                    const std::function<void(const LogLineParser::Row &, const char *, int)> &visit) const;

    // The samples of each PXU in the range, by PXU number (empty for the
    // ones not in wanted). Disconnected rows give none: they hold no reading.
    QVector<QVector<Sample>> samples(qint64 fromMs, qint64 toMs, const QVector<int> &wanted) const;

    // For each PXU, its last row no older than lookBackMs before ms.
    QVector<Reading> readingsAt(qint64 ms, qint64 lookBackMs) const;

    // The lines of the wanted PXUs in the range, under one header in the
    // running language, as the logger writes them.
    bool exportCsv(QIODevice *out, qint64 fromMs, qint64 toMs, const QVector<int> &wanted) const;

private:
    int pxuOf(const LogLineParser::Row &row) const;
    bool isDisconnected(const LogLineParser::Row &row) const;

    std::shared_ptr<const LogIndex> index;
    QVector<int> pxuOfAddress;
    LogLanguageTexts language;
};
