// A PXU's absence in the viewer: a Disconnected row is no reading, and the
// curve breaks where the PXU was disconnected, silent longer than the
// logging rhythm allows, or between two appended runs, both from the
// index's summaries and from rows read again; a pause the rhythm explains
// does not break it.
#include "DisconnectTracker.h"
#include "LogCurveReducer.h"
#include "LogFileWriting.h"
#include "LogRangeReader.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace LogFileWriting;

Q_DECLARE_METATYPE(QVector<int>)

class tst_LogAbsence : public QObject
{
    Q_OBJECT

private slots:
    void curvesBreakWherePxuWasAbsent_data();
    void curvesBreakWherePxuWasAbsent();

private:
    QTemporaryDir dir;
};

void tst_LogAbsence::curvesBreakWherePxuWasAbsent_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QVector<int>>("absence"); // seconds from, to; empty: none

    // 0A and 0B every 2 s for 400 s; something happens to 0A at 200 s.
    auto log = [](int skipFrom, int skipTo, bool disconnected, bool headerAtSkip) {
        QByteArray content = header();
        for (int second = 0; second < 400; second += 2) {
            const bool inside = second >= skipFrom && second < skipTo;
            if (inside && !disconnected && headerAtSkip)
                continue; // the whole bus stopped: no row of anyone
            if (second == skipTo && headerAtSkip)
                content += header();
            PxuSampleRows a = PxuSampleRows(QStringLiteral("0A")).primary(24.0, 15.0);
            if (inside && disconnected)
                a.status(DisconnectTracker::disconnectedStatus()).name(QStringLiteral("Disconnected"));
            if (!inside || disconnected)
                content += line(a, second);
            content += line(PxuSampleRows(QStringLiteral("0B")), second);
        }
        return content;
    };
    QTest::newRow("disconnected") << log(200, 260, true, false) << QVector<int>{198, 260};
    QTest::newRow("silent alone") << log(200, 260, false, false) << QVector<int>{198, 260};
    // An appended run after a stop shorter than a gap: still a break.
    QTest::newRow("appended run") << log(200, 206, false, true) << QVector<int>{198, 206};
    QTest::newRow("pause within the rhythm") << log(200, 204, false, false) << QVector<int>();
    QTest::newRow("disconnected to the end") << log(200, 400, true, false) << QVector<int>{198, 398};
}

void tst_LogAbsence::curvesBreakWherePxuWasAbsent()
{
    QFETCH(QByteArray, content);
    QFETCH(QVector<int>, absence);
    const QString path = dir.filePath(QStringLiteral("absent.csv"));
    QVERIFY(write(path, content));
    const auto index = LogFileWriting::index({path});
    QVERIFY(index);
    const int a = index->pxuIndex(QStringLiteral("0A"));
    const LogIndex::Pxu &pxu = index->pxus.at(a);
    const qint64 start = index->firstMs;

    QVector<int> found;
    for (const LogIndex::Absence &gap : pxu.absences)
        found << int((gap.fromMs - start) / 1000) << int((gap.toMs - start) / 1000);
    QCOMPARE(found, absence);
    // 0B went on throughout, but for the stop between the runs.
    const bool stopped = QByteArray(QTest::currentDataTag()) == "appended run";
    QCOMPARE(index->pxus.at(index->pxuIndex(QStringLiteral("0B"))).absences.size(), stopped ? 1 : 0);

    // From the summaries (a few columns) and from the rows (many): no zero,
    // and one break exactly where the absence is.
    LogRangeReader reader(index);
    const auto samples = reader.samples(index->firstMs, index->lastMs, {a});
    for (int columns : {20, 4000}) {
        const QVector<QPointF> points =
            columns < 100 ? LogCurveReducer::fromBuckets(pxu.buckets, pxu.absences, LogIndex::PrimaryVolts,
                                                         index->firstMs, index->lastMs, columns)
                          : LogCurveReducer::fromSamples(samples.at(a), pxu.absences, LogIndex::PrimaryVolts,
                                                         index->firstMs, index->lastMs, columns);
        QVERIFY(!points.isEmpty());
        int breaks = 0;
        for (int i = 0; i < points.size(); ++i) {
            if (LogCurveReducer::isBreak(points.at(i))) {
                ++breaks;
                QVERIFY(i > 0);
                if (i + 1 < points.size()) {
                    QVERIFY(points.at(i - 1).x() <= start + absence.value(0) * 1000.0);
                    QVERIFY(points.at(i + 1).x() >= start + absence.value(1) * 1000.0);
                }
            } else {
                QCOMPARE(points.at(i).y(), 24.0);
            }
        }
        const bool toTheEnd = !absence.isEmpty() && absence.last() == 398;
        QCOMPARE(breaks, absence.isEmpty() || toTheEnd ? 0 : 1);
    }
}

QTEST_GUILESS_MAIN(tst_LogAbsence)
#include "tst_LogAbsence.moc"
