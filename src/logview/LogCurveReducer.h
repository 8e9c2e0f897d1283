#pragma once

#include "LogIndex.h"
#include "LogRangeReader.h"

#include <QPointF>
#include <QVector>

#include <cmath>

// Turns millions of samples into a curve of a few points per pixel column:
// for every column of the range its lowest and its highest reading, so the
// drawn line keeps every spike and dip however far it is zoomed out. A range
// with fewer samples than columns keeps the samples as they are. One point
// on each side of the range (when there is one) carries the line to the
// edges. x is the time in ms, y the reading; shorted ports leave no point.
// Where the PXU was absent (LogIndex::Absence) the curve breaks: a point
// with y NaN lies between the two sides, and no column mixes them.
// Stateless; any thread.
class LogCurveReducer
{
public:
    static QVector<QPointF> fromBuckets(const QVector<LogIndex::Bucket> &buckets,
                                        const QVector<LogIndex::Absence> &absences, LogIndex::Value value,
                                        qint64 fromMs, qint64 toMs, int columns);
    // Samples of one PXU in time order.
    static QVector<QPointF> fromSamples(const QVector<LogRangeReader::Sample> &samples,
                                        const QVector<LogIndex::Absence> &absences, LogIndex::Value value,
                                        qint64 fromMs, qint64 toMs, int columns);
    static QPointF breakPoint(qint64 ms);
    static bool isBreak(const QPointF &point) { return std::isnan(point.y()); }
    // How many rows of the buckets lie in the range (whole buckets counted).
    static qint64 rowsIn(const QVector<LogIndex::Bucket> &buckets, qint64 fromMs, qint64 toMs);
};
