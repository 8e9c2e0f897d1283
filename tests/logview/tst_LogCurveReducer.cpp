// Reducing a curve per pixel column keeps each column's lowest and highest
// reading, from the rows themselves and from the index's summaries of a
// ten-million-row curve, and leaves short ranges as they are.
#include "LogCurveReducer.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cmath>

namespace {

// Starts with min above max, so a column that receives nothing stays in that state and matches
// only another empty one; a point drawn where no reading was expected fails the comparison.
struct Extremes
{
    double min = std::numeric_limits<double>::max();
    double max = std::numeric_limits<double>::lowest();
    void add(double y)
    {
        min = qMin(min, y);
        max = qMax(max, y);
    }
};

// A column spans (to - from) / columns ms: 100000 s over 300 columns is about 333 s each. The
// clamp puts x == to, which computes to 300, into column 299, and moves times outside the range
// into the edge columns.
int columnOf(double x, qint64 from, qint64 to, int columns)
{
    return int(std::clamp((x - from) * columns / double(to - from), 0.0, columns - 1.0));
}

} // namespace

class tst_LogCurveReducer : public QObject
{
    Q_OBJECT

private slots:
    void keepsMinAndMaxOfEveryColumn_data();
    void keepsMinAndMaxOfEveryColumn();
    void summariesOfTenMillionRows();
    void fewSamplesStayAsTheyAre();
};

void tst_LogCurveReducer::keepsMinAndMaxOfEveryColumn_data()
{
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("columns");
    // About 333 rows share a column here, and 5 in the next case.
    QTest::newRow("100k into 300") << 100000 << 300;
    QTest::newRow("5k into 1000") << 5000 << 1000;
}

void tst_LogCurveReducer::keepsMinAndMaxOfEveryColumn()
{
    QFETCH(int, samples);
    QFETCH(int, columns);
    // The fixed seed repeats the same spikes and holes on each run.
    QRandomGenerator random(7);
    QVector<LogRangeReader::Sample> rows;
    const qint64 from = 1000000, to = from + qint64(samples) * 1000;
    // A margin on both sides, spikes, and shorted stretches with no number.
    for (qint64 ms = from - 5000; ms <= to + 5000; ms += 1000) {
        LogRangeReader::Sample sample{ms, {}};
        // Readings run from 24.00 to 24.99, with about one in a thousand lifted by 30: a lone
        // spike that averaging would flatten.
        for (float &value : sample.values)
            value = float(24.0 + random.bounded(100) / 100.0 + (random.bounded(1000) == 0 ? 30 : 0));
        if (random.bounded(50) == 0)
            sample.values[LogIndex::SecondaryVolts] = std::numeric_limits<float>::quiet_NaN();
        rows.append(sample);
    }
    for (LogIndex::Value value : {LogIndex::PrimaryVolts, LogIndex::SecondaryVolts}) {
        QVector<Extremes> expected(columns), got(columns);
        for (const LogRangeReader::Sample &sample : rows) {
            // Margin rows do not count. A NaN is skipped because comparisons with it are false,
            // which could leave it standing as the column's minimum.
            if (sample.ms >= from && sample.ms <= to && !std::isnan(sample.values[value]))
                expected[columnOf(sample.ms, from, to, columns)].add(sample.values[value]);
        }
        const QVector<QPointF> points = LogCurveReducer::fromSamples(rows, {}, value, from, to, columns);
        QVERIFY(points.size() <= 2 * columns + 2);
        // The first and last points lie outside the range; columnOf would clamp them into the edge
        // columns and distort the extremes there.
        for (int i = 1; i + 1 < points.size(); ++i) {
            QVERIFY(points.at(i).x() >= points.at(i - 1).x()); // drawn left to right
            got[columnOf(points.at(i).x(), from, to, columns)].add(points.at(i).y());
        }
        for (int c = 0; c < columns; ++c) {
            QCOMPARE(got.at(c).min, expected.at(c).min);
            QCOMPARE(got.at(c).max, expected.at(c).max);
        }
        // The line goes on past both edges.
        QVERIFY(points.first().x() < from && points.last().x() > to);
    }
}

void tst_LogCurveReducer::summariesOfTenMillionRows()
{
    const qint64 rows = 10000000;
    const int columns = 1200;
    QVector<LogIndex::Bucket> buckets;
    buckets.reserve(int(rows / LogIndex::BucketRows));
    QVector<Extremes> expected(columns);
    const qint64 from = 0, to = rows * 1000;
    for (qint64 b = 0; b < rows / LogIndex::BucketRows; ++b) {
        LogIndex::Bucket bucket;
        bucket.firstMs = b * LogIndex::BucketRows * 1000;
        // With one row a second, the last row comes BucketRows - 1 seconds after the first, and
        // the next bucket starts a second later without overlap.
        bucket.lastMs = bucket.firstMs + (LogIndex::BucketRows - 1) * 1000;
        bucket.rows = LogIndex::BucketRows;
        for (int v = 0; v < LogIndex::ValueCount; ++v) {
            const float base = float(std::sin(b / 5000.0) * 5 + 20);
            bucket.min[v] = base - (b % 9973 == 0 ? 15.0f : 0.2f); // rare dips
            bucket.max[v] = base + 0.2f;
        }
        buckets.append(bucket);
        // A bucket can straddle two columns, so it is expected whole in the column of its middle
        // time.
        const int c = columnOf(0.5 * (bucket.firstMs + bucket.lastMs), from, to, columns);
        // All values of a bucket were given the same figures, so index 0 stands for the
        // PrimaryVolts drawn below.
        expected[c].add(bucket.min[0]);
        expected[c].add(bucket.max[0]);
    }
    const QVector<QPointF> points =
        LogCurveReducer::fromBuckets(buckets, {}, LogIndex::PrimaryVolts, from, to, columns);
    QVERIFY(points.size() <= 2 * columns + 2);
    QVector<Extremes> got(columns);
    for (const QPointF &point : points)
        got[columnOf(point.x(), from, to, columns)].add(point.y());
    for (int c = 0; c < columns; ++c) {
        QCOMPARE(got.at(c).min, expected.at(c).min);
        QCOMPARE(got.at(c).max, expected.at(c).max);
    }
    // The loop made rows / BucketRows full buckets, so this total needs BucketRows to divide ten
    // million without remainder.
    QCOMPARE(LogCurveReducer::rowsIn(buckets, from, to), rows);
}

void tst_LogCurveReducer::fewSamplesStayAsTheyAre()
{
    QVector<LogRangeReader::Sample> rows;
    for (int i = 0; i < 10; ++i)
        rows.append(LogRangeReader::Sample{i * 1000LL, {float(i), 0, 0, 0}});
    // Ten readings over 800 columns need no reducing: one point each, not a low and high pair. The
    // reading at 9000 equals the range's end and still belongs to it.
    const QVector<QPointF> points = LogCurveReducer::fromSamples(rows, {}, LogIndex::PrimaryVolts, 0, 9000, 800);
    QCOMPARE(points.size(), 10);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(points.at(i), QPointF(i * 1000.0, i));
}

QTEST_GUILESS_MAIN(tst_LogCurveReducer)
#include "tst_LogCurveReducer.moc"
