#include "LogCurveReducer.h"

#include <algorithm>
#include <cmath>

namespace {

struct Column
{
    double minX = 0, maxX = 0;
    float min = std::numeric_limits<float>::max();
    float max = std::numeric_limits<float>::lowest();
    bool used = false;
};

class Columns
{
public:
    Columns(qint64 fromMs, qint64 toMs, int count)
        : from(fromMs)
        , width(double(qMax<qint64>(1, toMs - fromMs)) / qMax(1, count))
        , columns(size_t(qMax(1, count)))
    {
    }

    void add(double x, float low, double lowX, float high, double highX)
    {
        const int c = int(std::clamp((x - from) / width, 0.0, double(columns.size() - 1)));
        Column &column = columns[size_t(c)];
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

bool hasNumber(const LogIndex::Bucket &bucket, int v)
{
    return bucket.min[v] <= bucket.max[v];
}

} // namespace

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

QVector<QPointF> LogCurveReducer::fromBuckets(const QVector<LogIndex::Bucket> &buckets, LogIndex::Value value,
                                              qint64 fromMs, qint64 toMs, int columns)
{
    QVector<QPointF> points;
    const int v = value;
    auto first = std::lower_bound(buckets.cbegin(), buckets.cend(), fromMs,
                                  [](const LogIndex::Bucket &b, qint64 ms) { return b.lastMs < ms; });
    auto last = std::upper_bound(first, buckets.cend(), toMs,
                                 [](qint64 ms, const LogIndex::Bucket &b) { return ms < b.firstMs; });
    for (auto before = first; before != buckets.cbegin();) {
        --before;
        if (hasNumber(*before, v)) {
            points.append({double(before->lastMs), 0.5 * (before->min[v] + before->max[v])});
            break;
        }
    }
    Columns reduced(fromMs, toMs, columns);
    for (auto it = first; it != last; ++it) {
        if (!hasNumber(*it, v))
            continue;
        const double middle = 0.5 * (double(it->firstMs) + double(it->lastMs));
        // Where in the bucket the extremes lay is not kept: the column's centre.
        const double x = reduced.centre(middle);
        reduced.add(middle, it->min[v], x, it->max[v], x);
    }
    reduced.appendTo(points);
    for (auto after = last; after != buckets.cend(); ++after) {
        if (hasNumber(*after, v)) {
            points.append({double(after->firstMs), 0.5 * (after->min[v] + after->max[v])});
            break;
        }
    }
    return points;
}

QVector<QPointF> LogCurveReducer::fromSamples(const QVector<LogRangeReader::Sample> &samples, LogIndex::Value value,
                                              qint64 fromMs, qint64 toMs, int columns)
{
    QVector<QPointF> points;
    const int v = value;
    qint64 inRange = 0;
    for (const LogRangeReader::Sample &sample : samples)
        inRange += sample.ms >= fromMs && sample.ms <= toMs ? 1 : 0;
    if (inRange <= 2 * columns) {
        for (const LogRangeReader::Sample &sample : samples) {
            if (!std::isnan(sample.values[v]))
                points.append({double(sample.ms), sample.values[v]});
        }
        return points;
    }
    Columns reduced(fromMs, toMs, columns);
    const LogRangeReader::Sample *before = nullptr;
    const LogRangeReader::Sample *after = nullptr;
    for (const LogRangeReader::Sample &sample : samples) {
        const float y = sample.values[v];
        if (std::isnan(y))
            continue;
        if (sample.ms < fromMs) {
            before = &sample;
        } else if (sample.ms > toMs) {
            if (!after)
                after = &sample;
        } else {
            reduced.add(double(sample.ms), y, double(sample.ms), y, double(sample.ms));
        }
    }
    if (before)
        points.append({double(before->ms), before->values[v]});
    reduced.appendTo(points);
    if (after)
        points.append({double(after->ms), after->values[v]});
    return points;
}
