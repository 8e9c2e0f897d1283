#pragma once

#include "LogIndex.h"
#include "LogRangeReader.h"

#include <QPointF>
#include <QVector>

// Turns millions of samples into a curve of a few points per pixel column:
// for every column of the range its lowest and its highest reading, so the
// drawn line keeps every spike and dip however far it is zoomed out. A range
// with fewer samples than columns keeps the samples as they are. One point
// on each side of the range (when there is one) carries the line to the
// edges. x is the time in ms, y the reading; shorted ports leave no point.
// Stateless; any thread.
class LogCurveReducer
{
public:
    static QVector<QPointF> fromBuckets(const QVector<LogIndex::Bucket> &buckets, LogIndex::Value value, qint64 fromMs,
                                        qint64 toMs, int columns);
    static QVector<QPointF> fromSamples(const QVector<LogRangeReader::Sample> &samples, LogIndex::Value value,
                                        qint64 fromMs, qint64 toMs, int columns);
    // How many rows of the buckets lie in the range (whole buckets counted).
    static qint64 rowsIn(const QVector<LogIndex::Bucket> &buckets, qint64 fromMs, qint64 toMs);
};
