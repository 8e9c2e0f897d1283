/*
 * Reduces the readings of one value to a curve that is quick to draw and still shows its spikes.
 * Both entry points feed buckets or samples into a BrokenCurve, which gathers them in Columns and
 * writes those out when a lone point, an absence or the end comes. The nearest reading on either
 * side of the range goes in as a lone point, before and after the columns. The input has to be in
 * time order, since breaks are found by comparing each item with the one before it.
 */
#include "LogCurveReducer.h"

#include <algorithm>
#include <cmath>

namespace {

// The extremes of one pixel column and the times they are drawn at. The fields mean nothing until
// used is set.
struct Column
{
    double minX = 0, maxX = 0;
    float min = std::numeric_limits<float>::max();
    float max = std::numeric_limits<float>::lowest();
    bool used = false;
};

// Equal slices of the time range. At least one column and a span of at least 1 ms are assumed, so
// the width is never zero and add() can divide by it.
class Columns
{
public:
    Columns(qint64 fromMs, qint64 toMs, int count)
        : from(fromMs)
        , width(double(qMax<qint64>(1, toMs - fromMs)) / qMax(1, count))
        , columns(size_t(qMax(1, count)))
    {
    }

    // x only picks the column; lowX and highX are where the extremes are drawn.
    void add(double x, float low, double lowX, float high, double highX)
    {
        // The clamp takes in what lies on or past the edges. With 0 to 1000 in 10 columns the
        // width is 100, so x = 1000 gives 10 and goes into column 9; a bucket whose middle lies
        // before the range goes into column 0.
        const int c = int(std::clamp((x - from) / width, 0.0, double(columns.size() - 1)));
        Column &column = columns[size_t(c)];
        // Among equal readings the first one keeps its time, as the comparison is strict.
        if (!column.used || low < column.min) {
            column.min = low;
            column.minX = lowX;
        }
        if (!column.used || high > column.max) {
            column.max = high;
            column.maxX = highX;
        }
        column.used = true;
    }

    // Writes the two extremes in the order of their times, so the line never runs backwards: a low
    // of 3 at 120 and a high of 9 at 180 give (120, 3), (180, 9). When both are the same point it
    // is written once.
    void appendTo(QVector<QPointF> &points) const
    {
        for (const Column &column : columns) {
            if (!column.used)
                continue;
            if (column.minX <= column.maxX) {
                points.append({column.minX, column.min});
                if (column.max != column.min || column.maxX != column.minX)
                    points.append({column.maxX, column.max});
            } else {
                points.append({column.maxX, column.max});
                points.append({column.minX, column.min});
            }
        }
    }

    // The middle of the column x falls in: with 0 to 1000 in 10 columns, 230 lies in column 2 and
    // gives 250.
    double centre(double x) const
    {
        const int c = int(std::clamp((x - from) / width, 0.0, double(columns.size() - 1)));
        return from + (c + 0.5) * width;
    }

private:
    double from;
    double width;
    std::vector<Column> columns;
};

// A bucket whose min lies above its max counts as having no reading of this value.
bool hasNumber(const LogIndex::Bucket &bucket, int v)
{
    return bucket.min[v] <= bucket.max[v];
}

} // namespace

// Two binary searches find the buckets that touch the range, which needs them sorted by time. For
// buckets 0-99, 100-199 and 200-299 and the range 150 to 200, the last two are counted with all
// their rows.
qint64 LogCurveReducer::rowsIn(const QVector<LogIndex::Bucket> &buckets, qint64 fromMs, qint64 toMs)
{
    auto first = std::lower_bound(buckets.cbegin(), buckets.cend(), fromMs,
                                  [](const LogIndex::Bucket &b, qint64 ms) { return b.lastMs < ms; });
    auto last = std::upper_bound(first, buckets.cend(), toMs,
                                 [](qint64 ms, const LogIndex::Bucket &b) { return ms < b.firstMs; });
    qint64 rows = 0;
    for (auto it = first; it != last; ++it)
        rows += it->rows;
    return rows;
}

QPointF LogCurveReducer::breakPoint(qint64 ms)
{
    return {double(ms), std::numeric_limits<double>::quiet_NaN()};
}

namespace {

// Points of one curve, column by column, broken where the PXU was absent.
class BrokenCurve
{
public:
    BrokenCurve(const QVector<LogIndex::Absence> &absences, qint64 fromMs, qint64 toMs, int columns)
        : absences(absences)
        , fromMs(fromMs)
        , toMs(toMs)
        , columns(columns)
        , reduced(fromMs, toMs, columns)
    {
    }

    // Before a point from firstMs: a break when an absence lies since the last.
    void reach(qint64 firstMs)
    {
        // Nothing can be broken before the first item, when lastMs is still NoTime. The columns
        // gathered so far must be written before the break; with readings at 1000 and 5000 it lies
        // at 3000.
        if (lastMs != LogIndex::NoTime && LogIndex::absentBetween(absences, lastMs, firstMs)) {
            flush();
            points.append(LogCurveReducer::breakPoint((lastMs + firstMs) / 2));
        }
    }
    // Columns still pending are older than this point, so they are written first to keep the curve
    // in time order.
    void point(qint64 firstMs, qint64 lastOfItMs, double x, float y)
    {
        reach(firstMs);
        flush();
        points.append({x, y});
        lastMs = lastOfItMs;
    }
    void column(qint64 firstMs, qint64 lastOfItMs, double middle, float low, double lowX, float high, double highX)
    {
        reach(firstMs);
        reduced.add(middle, low, lowX, high, highX);
        pending = true;
        lastMs = lastOfItMs;
    }
    double centre(double x) const { return reduced.centre(x); }
    QVector<QPointF> take()
    {
        flush();
        return std::move(points);
    }

private:
    // Starting with fresh columns lets one pixel column be written twice, once for each side of an
    // absence, without mixing their extremes.
    void flush()
    {
        if (!pending)
            return;
        reduced.appendTo(points);
        reduced = Columns(fromMs, toMs, columns);
        pending = false;
    }

    // Only a reference: the caller's list must outlive the curve.
    const QVector<LogIndex::Absence> &absences;
    qint64 fromMs, toMs;
    int columns;
    Columns reduced;
    QVector<QPointF> points;
    qint64 lastMs = LogIndex::NoTime;
    bool pending = false;
};

} // namespace

QVector<QPointF> LogCurveReducer::fromBuckets(const QVector<LogIndex::Bucket> &buckets,
                                              const QVector<LogIndex::Absence> &absences, LogIndex::Value value,
                                              qint64 fromMs, qint64 toMs, int columns)
{
    const int v = value;
    auto first = std::lower_bound(buckets.cbegin(), buckets.cend(), fromMs,
                                  [](const LogIndex::Bucket &b, qint64 ms) { return b.lastMs < ms; });
    auto last = std::upper_bound(first, buckets.cend(), toMs,
                                 [](qint64 ms, const LogIndex::Bucket &b) { return ms < b.firstMs; });
    BrokenCurve curve(absences, fromMs, toMs, columns);
    // Goes back past buckets without a reading to the nearest that has one. It is drawn at its
    // end, the time closest to the range, halfway between its extremes: 20 and 24 give 22.
    for (auto before = first; before != buckets.cbegin();) {
        --before;
        if (hasNumber(*before, v)) {
            curve.point(before->firstMs, before->lastMs, double(before->lastMs),
                        0.5f * (before->min[v] + before->max[v]));
            break;
        }
    }
    for (auto it = first; it != last; ++it) {
        if (!hasNumber(*it, v))
            continue;
        const double middle = 0.5 * (double(it->firstMs) + double(it->lastMs));
        // Where in the bucket the extremes lay is not kept: the column's
        // centre, within the bucket's own time so no point enters an absence.
        const double x = qBound(double(it->firstMs), curve.centre(middle), double(it->lastMs));
        curve.column(it->firstMs, it->lastMs, middle, it->min[v], x, it->max[v], x);
    }
    // The mirror of the search before the range: the nearest later bucket with a reading, drawn at
    // its start.
    for (auto after = last; after != buckets.cend(); ++after) {
        if (hasNumber(*after, v)) {
            curve.point(after->firstMs, after->lastMs, double(after->firstMs), 0.5f * (after->min[v] + after->max[v]));
            break;
        }
    }
    return curve.take();
}

QVector<QPointF> LogCurveReducer::fromSamples(const QVector<LogRangeReader::Sample> &samples,
                                              const QVector<LogIndex::Absence> &absences, LogIndex::Value value,
                                              qint64 fromMs, qint64 toMs, int columns)
{
    const int v = value;
    qint64 inRange = 0;
    for (const LogRangeReader::Sample &sample : samples)
        inRange += sample.ms >= fromMs && sample.ms <= toMs ? 1 : 0;
    BrokenCurve curve(absences, fromMs, toMs, columns);
    // A column yields up to two points, so reducing gains nothing up to twice as many samples: 800
    // columns keep up to 1600 as they are. Readings outside the range are then passed on too and
    // carry the line to the edges.
    if (inRange <= 2 * columns) {
        for (const LogRangeReader::Sample &sample : samples) {
            if (!std::isnan(sample.values[v]))
                curve.point(sample.ms, sample.ms, double(sample.ms), sample.values[v]);
        }
        return curve.take();
    }
    // The last reading before the range and the first one after it, shorted samples passed over.
    const LogRangeReader::Sample *before = nullptr;
    const LogRangeReader::Sample *after = nullptr;
    for (const LogRangeReader::Sample &sample : samples) {
        if (std::isnan(sample.values[v]))
            continue;
        if (sample.ms < fromMs)
            before = &sample;
        else if (sample.ms > toMs && !after)
            after = &sample;
    }
    if (before)
        curve.point(before->ms, before->ms, double(before->ms), before->values[v]);
    for (const LogRangeReader::Sample &sample : samples) {
        const float y = sample.values[v];
        if (!std::isnan(y) && sample.ms >= fromMs && sample.ms <= toMs)
            curve.column(sample.ms, sample.ms, double(sample.ms), y, double(sample.ms), y, double(sample.ms));
    }
    if (after)
        curve.point(after->ms, after->ms, double(after->ms), after->values[v]);
    return curve.take();
}
