/*
 * Drives the Plot form through its public calls and checks what ends up in the Qwt plot inside it.
 * Samples go in through addData with a time in milliseconds and come out as curve points whose x
 * is that time moved to local wall-clock time, which shifted() reproduces. The curves share one
 * sample buffer, so many tests compare sampleCount(), the entries stored, with dataSize(), the
 * points drawn. With skip 0 the first stamp is hidden once a later one exists, so expected points
 * often begin at the second stamp. initTestCase() must fix the time zone first.
 */
#include "Plot.h"

#include <QDateTime>
#include <QTranslator>
#include <QtTest>

#include <qwt_legend.h>
#include <qwt_legend_label.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_panner.h>
#include <qwt_scale_div.h>
#include <qwt_scale_draw.h>

#include <cmath>

#include "MyQwtPlotMagnifier.h"

namespace {
// A fixed stamp well after the epoch (2026-12-18 10:00:00 UTC).
const double T0 = 1797588000000.0;

// Gives the x coordinate expected for a UTC stamp: with the test zone, 3 hours or 10800000 ms are
// added. It uses the offset of the present moment rather than that of t, which comes to the same
// only because the zone has no daylight saving.
double shifted(double t)
{
    return t + QDateTime::currentDateTime().offsetFromUtc() * 1000.0;
}

// Finds the legend entry of a curve by asking the legend for the widgets that belong to the plot
// item. Returns null without a legend, or when the curve has no entry or more than one, so callers
// check the result before using it.
QwtLegendLabel *legendLabel(Plot &plot, int curveNumber)
{
    auto *legend = qobject_cast<QwtLegend *>(plot.qwtPlot()->legend());
    if (!legend)
        return nullptr;
    // itemToInfo() takes a non-const item, while curve() hands out a const one; the item is only
    // used as a key here.
    auto *item = const_cast<QwtPlotCurve *>(plot.curve(curveNumber));
    const QList<QWidget *> widgets = legend->legendWidgets(plot.qwtPlot()->itemToInfo(item));
    return widgets.size() == 1 ? qobject_cast<QwtLegendLabel *>(widgets.first()) : nullptr;
}

// Answers one text of the form, so a language switch can be seen without .qm files.
class FormTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override
    {
        Q_UNUSED(disambiguation)
        Q_UNUSED(n)
        if (qstrcmp(context, "Plot") == 0 && qstrcmp(sourceText, "Form") == 0)
            return QStringLiteral("Formulier");
        // A null string tells Qt that this translator has no answer, so other texts keep their
        // source wording.
        return QString();
    }
    // A QTranslator without a loaded file counts as empty, and installTranslator() then returns
    // false without sending a language change.
    bool isEmpty() const override { return false; }
};

// Reads the interval in use on the axis, as of the last time the plot updated its scales.
QwtInterval scaleOf(Plot &plot, int axis)
{
    return plot.qwtPlot()->axisScaleDiv(axis).interval();
}
} // namespace

class tst_Plot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void curveNumbers();
    void eleventhCurveRefused();
    void sharedTimeBuffer();
    void lateCurveDrawnAtItsOwnStamps();
    void skipRules_data();
    void skipRules();
    void skipTruncatesToWholeMilliseconds();
    void capAtMaxNumberOfSamples_data();
    void capAtMaxNumberOfSamples();
    void refusedData_data();
    void refusedData();
    void wallClockTimeAxis();
    void restoreAxisScale_data();
    void restoreAxisScale();
    void xBottomIgnoredByAxisCalls();
    void timeAxisBeforeDataAndEveryMinute();
    void checkableLegend();
    void clearKeepsConfiguration();
    void zoomSwitchesPannerAndMagnifier();
    void formTitle();
    void gapsBreakTheLine();
};

void tst_Plot::initTestCase()
{
    // A zone east of UTC without daylight saving, so the wall-clock shift is visible and stable.
    qputenv("TZ", "OPD-3");
    tzset();
    // Stops the run early if the zone did not take effect; the expected x values and clock labels
    // depend on it.
    QCOMPARE(QDateTime::currentDateTime().offsetFromUtc(), 3 * 3600);
}

void tst_Plot::curveNumbers()
{
    Plot plot;
    for (int i = 0; i < 6; ++i)
        QCOMPARE(plot.addCurve(QStringLiteral("c%1").arg(i), QStringLiteral("red"), QwtPlot::yLeft), i);
    // The same name hands back the same curve and adds nothing.
    QCOMPARE(plot.addCurve(QStringLiteral("c2"), QStringLiteral("blue"), QwtPlot::yRight), 2);
    QCOMPARE(plot.qwtPlot()->itemList(QwtPlotItem::Rtti_PlotCurve).size(), 6);

    // Only the first removal succeeds. A number already freed and one never given out are both
    // refused, and the five other curves stay.
    QVERIFY(plot.removeCurve(3));
    QVERIFY(!plot.removeCurve(3));
    QVERIFY(!plot.removeCurve(42));
    QVERIFY(!plot.curve(3));
    QCOMPARE(plot.qwtPlot()->itemList(QwtPlotItem::Rtti_PlotCurve).size(), 5);
    // The smallest free number is reused first.
    QVERIFY(plot.removeCurve(1));
    QCOMPARE(plot.addCurve(QStringLiteral("new"), QStringLiteral("lime"), QwtPlot::yRight), 1);
    QCOMPARE(plot.addCurve(QStringLiteral("newer"), QStringLiteral("lime"), QwtPlot::yRight), 3);
    // Numbers 0, 2, 4 and 5 were left after the removals. The two holes, 1 and 3, are filled
    // first, so the third new curve gets 6.
    QCOMPARE(plot.addCurve(QStringLiteral("newest"), QStringLiteral("lime"), QwtPlot::yRight), 6);

    // Curve 1 used to be a red curve on the left axis. Title, pen and axis must now come from the
    // new call, with nothing left of the old curve.
    const QwtPlotCurve *curve = plot.curve(1);
    QVERIFY(curve);
    QCOMPARE(curve->title().text(), QStringLiteral("new"));
    QCOMPARE(curve->pen().color(), QColor(QStringLiteral("lime")));
    QCOMPARE(curve->yAxis(), int(QwtPlot::yRight));
    QCOMPARE(curve->xAxis(), int(QwtPlot::xBottom));
    QVERIFY(curve->testRenderHint(QwtPlotItem::RenderAntialiased));
    QVERIFY(!curve->testLegendAttribute(QwtPlotCurve::LegendShowLine));
}

void tst_Plot::eleventhCurveRefused()
{
    Plot plot;
    for (int i = 0; i < 10; ++i)
        QCOMPARE(plot.addCurve(QString::number(i), QStringLiteral("red"), QwtPlot::yLeft), i);
    // Ten curves take the numbers 0 to 9; with none free, addCurve reports -1 instead of a number.
    QCOMPARE(plot.addCurve(QStringLiteral("eleventh"), QStringLiteral("red"), QwtPlot::yLeft), -1);
    // An existing name still resolves when full.
    QCOMPARE(plot.addCurve(QStringLiteral("9"), QStringLiteral("red"), QwtPlot::yLeft), 9);
    QVERIFY(plot.removeCurve(7));
    // The name refused above is accepted once a place is free, so a refusal leaves no trace of the
    // name behind.
    QCOMPARE(plot.addCurve(QStringLiteral("eleventh"), QStringLiteral("red"), QwtPlot::yLeft), 7);
}

void tst_Plot::sharedTimeBuffer()
{
    Plot plot;
    int numbers[4];
    for (int i = 0; i < 4; ++i)
        numbers[i] = plot.addCurve(QStringLiteral("c%1").arg(i), QStringLiteral("red"), QwtPlot::yLeft);

    const int sets = 3;
    for (int s = 0; s < sets; ++s) {
        const double t = T0 + s * 1000.0;
        for (int i = 0; i < 4; ++i)
            QVERIFY(plot.addData(numbers[i], 10.0 * s + i, t));
        // Each addData call stores an entry of its own even when the stamp equals the previous
        // one, so a set of four curves adds four entries: 4, 8, 12.
        QCOMPARE(plot.sampleCount(), 4 * (s + 1));
    }

    // Skip 0 hides every entry with the first stamp: each curve starts at the second set.
    for (int i = 0; i < 4; ++i) {
        const QwtPlotCurve *curve = plot.curve(numbers[i]);
        QVERIFY(curve->dataSize() > 0);
        QCOMPARE(curve->sample(0).x(), shifted(T0 + 1000.0));
        // Every point carries the curve's own value of that set or the one it holds from before.
        for (size_t p = 0; p < curve->dataSize(); ++p) {
            const QPointF point = curve->sample(p);
            // Works back from the x coordinate to the set number; rounding absorbs floating point
            // error in the division.
            const int set = int(std::lround((point.x() - shifted(T0)) / 1000.0));
            const double own = 10.0 * set + i;
            // While a set is being filled, curves not yet fed still hold their value of the set
            // before. For curve 1 at set 2 the choice is 21 for its own value or 11 for the held
            // one.
            const double held = 10.0 * (set - 1) + i;
            QVERIFY2(point.y() == own || point.y() == held, qPrintable(QString::number(point.y())));
        }
        // The last point of every curve is its newest value, at the newest stamp.
        const QPointF last = curve->sample(curve->dataSize() - 1);
        QCOMPARE(last.x(), shifted(T0 + 2000.0));
        QCOMPARE(last.y(), 20.0 + i);
    }
}

void tst_Plot::lateCurveDrawnAtItsOwnStamps()
{
    Plot plot;
    const int early = plot.addCurve(QStringLiteral("early"), QStringLiteral("red"), QwtPlot::yLeft);
    const int late = plot.addCurve(QStringLiteral("late"), QStringLiteral("blue"), QwtPlot::yLeft);
    // Five entries are stored before the late curve has a value. They must not become points of
    // that curve, nor shift its later values to earlier stamps.
    for (int s = 0; s < 5; ++s)
        QVERIFY(plot.addData(early, s, T0 + s * 1000.0));
    QVERIFY(plot.addData(late, 50.0, T0 + 5000.0));
    QVERIFY(plot.addData(late, 60.0, T0 + 6000.0));

    // The late curve's values sit at the times they were given, not at the oldest stamps.
    const QwtPlotCurve *curve = plot.curve(late);
    // Skip 0 hides only the stamp T0, where the late curve has no value anyway, so both of its
    // readings are drawn.
    QCOMPARE(curve->dataSize(), size_t(2));
    QCOMPARE(curve->sample(0), QPointF(shifted(T0 + 5000.0), 50.0));
    QCOMPARE(curve->sample(1), QPointF(shifted(T0 + 6000.0), 60.0));
    // The early curve holds its last value meanwhile.
    const QwtPlotCurve *first = plot.curve(early);
    QCOMPARE(first->sample(first->dataSize() - 1), QPointF(shifted(T0 + 6000.0), 4.0));

    // Through the cap the alignment holds while the late curve's lead is used up.
    plot.setMaxNumberOfSamples(4);
    for (int s = 7; s < 12; ++s) {
        QVERIFY(plot.addData(late, 10.0 * s, T0 + s * 1000.0));
        QCOMPARE(plot.sampleCount(), 5);
        for (size_t p = 0; p < curve->dataSize(); ++p) {
            const QPointF point = curve->sample(p);
            // The late curve's values are ten times their second, so 7 s after T0 gives 7000 / 100
            // = 70. The earlier 50 and 60 fit the same rule, and a value moved to another stamp
            // would break it.
            QCOMPARE(point.y(), (point.x() - shifted(T0)) / 100.0);
        }
    }
}

void tst_Plot::skipRules_data()
{
    QTest::addColumn<QVector<double>>("offsets"); // ms after T0, one curve
    QTest::addColumn<double>("skip");
    QTest::addColumn<QVector<double>>("drawn"); // offsets of the points drawn

    // The skip counts from the oldest stamp, and stamps up to and including that limit are hidden:
    // with 2000 only 3000 is left, with 1500 both 2000 and 3000. The newest stamp stays visible
    // however large the skip is, which also keeps a single point and a run of equal stamps on
    // screen.
    QTest::newRow("single point, skip 0") << QVector<double>{0} << 0.0 << QVector<double>{0};
    QTest::newRow("two points, skip 0 hides the first") << QVector<double>{0, 1000} << 0.0 << QVector<double>{1000};
    QTest::newRow("skip up to a stamp hides it")
        << QVector<double>{0, 1000, 2000, 3000} << 2000.0 << QVector<double>{3000};
    QTest::newRow("skip between stamps") << QVector<double>{0, 1000, 2000, 3000} << 1500.0
                                         << QVector<double>{2000, 3000};
    QTest::newRow("skip beyond the span shows the newest")
        << QVector<double>{0, 1000, 2000} << 10000.0 << QVector<double>{2000};
    QTest::newRow("equal stamps only") << QVector<double>{0, 0, 0} << 0.0 << QVector<double>{0, 0, 0};
}

void tst_Plot::skipRules()
{
    QFETCH(QVector<double>, offsets);
    QFETCH(double, skip);
    QFETCH(QVector<double>, drawn);

    Plot plot;
    const int number = plot.addCurve(QStringLiteral("c"), QStringLiteral("red"), QwtPlot::yLeft);
    // The skip is set before any data, so it has to be applied afresh as each sample arrives and
    // the span grows.
    plot.setSkipData(skip);
    for (double offset : offsets)
        QVERIFY(plot.addData(number, offset, T0 + offset));

    const QwtPlotCurve *curve = plot.curve(number);
    QCOMPARE(int(curve->dataSize()), drawn.size());
    // Each value equals its own offset, so a point with the right time but another sample's value
    // fails too.
    for (int i = 0; i < drawn.size(); ++i)
        QCOMPARE(curve->sample(i), QPointF(shifted(T0 + drawn[i]), drawn[i]));

    // Back to skip 0 from any skip.
    plot.setSkipData(0.0);
    // Skip 0 hides one entry when the stamps differ, so four stamps leave three points. With a
    // single entry or only equal stamps nothing is hidden.
    QCOMPARE(int(curve->dataSize()),
             offsets.size() > 1 && offsets.last() > offsets.first() ? offsets.size() - 1 : offsets.size());
}

void tst_Plot::skipTruncatesToWholeMilliseconds()
{
    Plot plot;
    plot.setSkipData(10000.9);
    // The fraction is cut off, not rounded: 10000.9 becomes 10000, not 10001.
    QCOMPARE(plot.skipData(), 10000);

    // Several curves, one that started late and one never fed: a skip beyond the
    // span leaves the newest point of each fed curve and never a negative count.
    const int a = plot.addCurve(QStringLiteral("a"), QStringLiteral("red"), QwtPlot::yLeft);
    const int b = plot.addCurve(QStringLiteral("b"), QStringLiteral("red"), QwtPlot::yLeft);
    const int unfed = plot.addCurve(QStringLiteral("unfed"), QStringLiteral("red"), QwtPlot::yLeft);
    for (int s = 0; s < 4; ++s)
        QVERIFY(plot.addData(a, s, T0 + s * 1000.0));
    QVERIFY(plot.addData(b, 7.0, T0 + 4000.0));
    // The data span 4 s and the skip is 10 s, so only the newest stamp is left. Curve a still has
    // its one point there, although the last entry was added for b.
    QCOMPARE(plot.curve(a)->dataSize(), size_t(1));
    QCOMPARE(plot.curve(b)->dataSize(), size_t(1));
    QCOMPARE(plot.curve(b)->sample(0), QPointF(shifted(T0 + 4000.0), 7.0));
    QCOMPARE(plot.curve(unfed)->dataSize(), size_t(0));
}

void tst_Plot::capAtMaxNumberOfSamples_data()
{
    QTest::addColumn<int>("cap");
    QTest::addColumn<int>("curveCount");
    QTest::addColumn<int>("samples");

    QTest::newRow("default cap, one curve") << 0 << 1 << 30050;
    // With cap 8, nine entries remain, those of samples 191 to 199. Sample 191 is the oldest and
    // is skipped, which leaves eight points for each curve.
    QTest::newRow("small cap, four curves") << 8 << 4 << 200;
}

void tst_Plot::capAtMaxNumberOfSamples()
{
    QFETCH(int, cap);
    QFETCH(int, curveCount);
    QFETCH(int, samples);

    Plot plot;
    if (cap > 0)
        plot.setMaxNumberOfSamples(cap);
    else
        cap = 30000;
    QVector<int> numbers;
    for (int i = 0; i < curveCount; ++i)
        numbers.append(plot.addCurve(QStringLiteral("c%1").arg(i), QStringLiteral("red"), QwtPlot::yLeft));

    for (int s = 0; s < samples; ++s) {
        // Each value encodes its own stamp, so any misalignment shows.
        QVERIFY(plot.addData(numbers[s % curveCount], s, T0 + s * 10.0));
        QVERIFY(plot.sampleCount() <= cap + 1);
    }
    // The buffer keeps one entry above the cap. As skip 0 hides the oldest stamp, exactly cap
    // points can still be drawn.
    QCOMPARE(plot.sampleCount(), cap + 1);

    for (int i = 0; i < curveCount; ++i) {
        const QwtPlotCurve *curve = plot.curve(numbers[i]);
        QCOMPARE(int(curve->dataSize()), cap); // the oldest stamp is skipped
        const QPointF last = curve->sample(curve->dataSize() - 1);
        QCOMPARE(last.x(), shifted(T0 + (samples - 1) * 10.0));
        for (size_t p = 0; p < curve->dataSize(); ++p) {
            const QPointF point = curve->sample(p);
            // Samples are 10 ms apart, so this is the number of the sample that created the entry.
            // In the four-curve row, curve 1 shows 197 at stamp 199: a lag of 2, below the 4
            // samples of one round.
            const double stamp = (point.x() - shifted(T0)) / 10.0;
            // The value is the curve's own sample at or before this stamp.
            QVERIFY(point.y() <= stamp && stamp - point.y() < curveCount);
            // The remainder names the curve a sample was meant for, so a value taken from a
            // neighbouring curve is caught.
            QCOMPARE(int(point.y()) % curveCount, i);
        }
    }

    // Lowering the cap takes effect at the next sample.
    plot.setMaxNumberOfSamples(3);
    QVERIFY(plot.addData(numbers[0], samples, T0 + samples * 10.0));
    // The buffer goes from cap + 1 entries to 4 in a single call, so trimming must be able to drop
    // many entries at once.
    QCOMPARE(plot.sampleCount(), 4);
}

void tst_Plot::refusedData_data()
{
    QTest::addColumn<int>("curveNumber");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("time");

    // A time counts only when it is finite and above 1.0, so 1.0 itself is refused. In these rows
    // the value and the curve number are valid, which leaves the time as the one reason for
    // refusal.
    QTest::newRow("time 0") << 0 << 1.0 << 0.0;
    QTest::newRow("time 1.0") << 0 << 1.0 << 1.0;
    QTest::newRow("negative time") << 0 << 1.0 << -5000.0;
    QTest::newRow("time NaN") << 0 << 1.0 << qQNaN();
    QTest::newRow("time infinite") << 0 << 1.0 << qInf();
    QTest::newRow("value NaN") << 0 << qQNaN() << T0;
    QTest::newRow("curve not in use") << 5 << 1.0 << T0;
    QTest::newRow("negative curve") << -1 << 1.0 << T0;
}

void tst_Plot::refusedData()
{
    QFETCH(int, curveNumber);
    QFETCH(double, value);
    QFETCH(double, time);

    Plot plot;
    const int number = plot.addCurve(QStringLiteral("c"), QStringLiteral("red"), QwtPlot::yLeft);
    // One good sample comes first, so the test can see that a refused call neither adds an entry
    // nor changes the value on screen.
    QVERIFY(plot.addData(number, 3.0, T0 - 1000.0));
    QVERIFY(!plot.addData(curveNumber, value, time));
    QCOMPARE(plot.sampleCount(), 1);
    QCOMPARE(plot.curve(number)->dataSize(), size_t(1));
    QCOMPARE(plot.curve(number)->sample(0).y(), 3.0);
    QVERIFY(plot.addData(number, 1.01, 1.01)); // just above 1.0 is a time
}

void tst_Plot::wallClockTimeAxis()
{
    Plot plot;
    plot.resize(600, 300);
    const int number = plot.addCurve(QStringLiteral("c"), QStringLiteral("red"), QwtPlot::yLeft);
    // T0 is 10:00:00 UTC, so 123 s later is 10:02:03 UTC, or 13:02:03 on the axis of the test
    // zone.
    const double t = T0 + 123000.0;
    QVERIFY(plot.addData(number, 1.0, T0));
    QVERIFY(plot.addData(number, 2.0, t));

    // The window ends at the newest stamp, ten minutes wide. The date engine
    // takes the one-minute step as a hint and ticks on whole minutes.
    const QwtScaleDiv &div = plot.qwtPlot()->axisScaleDiv(QwtPlot::xBottom);
    QCOMPARE(div.upperBound(), shifted(t));
    QCOMPARE(div.lowerBound(), shifted(t) - 600000.0);
    const QList<double> majors = div.ticks(QwtScaleDiv::MajorTick);
    QVERIFY(majors.size() >= 4);
    for (double tick : majors)
        QCOMPARE(std::fmod(tick, 60000.0), 0.0);

    // Labels read local wall-clock time.
    const QString label = plot.qwtPlot()->axisScaleDraw(QwtPlot::xBottom)->label(shifted(t)).text();
    QCOMPARE(label, QDateTime::fromMSecsSinceEpoch(qint64(t)).toString(QStringLiteral("hh:mm:ss")));
    QCOMPARE(label, QStringLiteral("13:02:03"));

    // Narrows the window to two minutes with a step hint of 30 s. The scale is read after the next
    // sample, when the window ends one second later than before.
    plot.setMaxWindowTime(120000);
    plot.setWindowIntervalTime(30000);
    QVERIFY(plot.addData(number, 3.0, t + 1000.0));
    QCOMPARE(scaleOf(plot, QwtPlot::xBottom).minValue(), shifted(t + 1000.0) - 120000.0);
    const QList<double> steps = plot.qwtPlot()->axisScaleDiv(QwtPlot::xBottom).ticks(QwtScaleDiv::MajorTick);
    QVERIFY(steps.size() >= 2);
    // The step is only a hint, so a spacing of up to a minute is accepted as long as each tick
    // falls on a multiple of 30 s.
    QVERIFY(steps.at(1) - steps.at(0) <= 60000.0);
    for (double tick : steps)
        QCOMPARE(std::fmod(tick, 30000.0), 0.0);
}

void tst_Plot::timeAxisBeforeDataAndEveryMinute()
{
    const auto nowOnAxis = [] {
        const QDateTime now = QDateTime::currentDateTime();
        return now.toMSecsSinceEpoch() + now.offsetFromUtc() * 1000.0;
    };
    // A label at least every minute over the whole ten-minute window.
    const auto checkMinuteLabels = [](Plot &plot) {
        const QwtScaleDiv &div = plot.qwtPlot()->axisScaleDiv(QwtPlot::xBottom);
        const QList<double> majors = div.ticks(QwtScaleDiv::MajorTick);
        // A ten-minute window with a tick on each minute holds at least ten. The two checks below
        // also rule out a bare stretch at either end, which a count alone would miss.
        QVERIFY(majors.size() >= 10);
        QVERIFY(majors.first() - div.lowerBound() < 60000.0);
        QVERIFY(div.upperBound() - majors.last() < 60000.0);
        for (int i = 1; i < majors.size(); ++i)
            QVERIFY2(majors.at(i) - majors.at(i - 1) <= 60000.0,
                     qPrintable(QString::number(majors.at(i) - majors.at(i - 1))));
    };

    Plot plot;
    plot.resize(600, 300);
    // Before any data: the window that ends now, not the epoch.
    const double before = nowOnAxis();
    const QwtInterval empty = scaleOf(plot, QwtPlot::xBottom);
    // The plot set its axis when it was built, slightly before the clock was read into before. The
    // second of slack allows for that delay.
    QVERIFY(empty.maxValue() <= nowOnAxis() && empty.maxValue() >= before - 1000.0);
    QCOMPARE(empty.width(), 600000.0);
    checkMinuteLabels(plot);

    const int number = plot.addCurve(QStringLiteral("c"), QStringLiteral("red"), QwtPlot::yLeft);
    // Thirteen readings cover twelve minutes, more than the window shows, so the labels are also
    // checked after the window has moved along with the data.
    for (int i = 0; i <= 12; ++i)
        QVERIFY(plot.addData(number, i, T0 + i * 60000.0));
    checkMinuteLabels(plot);

    // Cleared for a new run: back to the present.
    const double cleared = nowOnAxis();
    plot.clear();
    // The data ended at T0 + 12 min. If that time lies behind the clock, a window still held by
    // the old data would fail here.
    QVERIFY(scaleOf(plot, QwtPlot::xBottom).maxValue() >= cleared - 1000.0);
    checkMinuteLabels(plot);
}

void tst_Plot::restoreAxisScale_data()
{
    QTest::addColumn<int>("axis");
    QTest::addColumn<bool>("fixed");

    QTest::newRow("yLeft fixed") << int(QwtPlot::yLeft) << true;
    QTest::newRow("yLeft auto") << int(QwtPlot::yLeft) << false;
    QTest::newRow("yRight fixed") << int(QwtPlot::yRight) << true;
    QTest::newRow("yRight auto") << int(QwtPlot::yRight) << false;
}

void tst_Plot::restoreAxisScale()
{
    QFETCH(int, axis);
    QFETCH(bool, fixed);
    const auto yAxis = QwtPlot::Axis(axis);

    Plot plot;
    const int number = plot.addCurve(QStringLiteral("c"), QStringLiteral("red"), yAxis);
    // The fixed scale is set in both cases, so the auto rows also prove that auto scaling replaces
    // an earlier fixed range.
    plot.setAxisScale(yAxis, 0.0, 32.0, 10.0);
    if (!fixed)
        plot.setAxisScale(yAxis, true);
    for (int s = 0; s < 5; ++s)
        QVERIFY(plot.addData(number, 200.0 + s, T0 + s * 1000.0));

    // What a pan or a wheel zoom does to the scales.
    plot.qwtPlot()->setAxisScale(yAxis, -500.0, 500.0, 100.0);
    plot.qwtPlot()->setAxisScale(QwtPlot::xBottom, 0.0, 1000.0);
    plot.qwtPlot()->replot();

    plot.restoreAxisScale();
    QCOMPARE(plot.qwtPlot()->axisAutoScale(yAxis), !fixed);
    const QwtScaleDiv &div = plot.qwtPlot()->axisScaleDiv(yAxis);
    if (fixed) {
        // The readings lie near 200, far outside 0 to 32, so a fixed range that gave way to the
        // data would show.
        QCOMPARE(div.lowerBound(), 0.0);
        QCOMPARE(div.upperBound(), 32.0);
        const QList<double> majors = div.ticks(QwtScaleDiv::MajorTick);
        // The step of 10 must come back as well as the range. The next tick would be 40, beyond
        // the end at 32.
        QCOMPARE(majors, (QList<double>{0.0, 10.0, 20.0, 30.0}));
    } else {
        // Auto scale covers the drawn data again (the first point is skipped).
        QVERIFY(div.lowerBound() <= 201.0 && div.upperBound() >= 204.0);
        // Tells the restored auto scale apart from the panned one, whose range of -500 to 500 also
        // covers the readings.
        QVERIFY(div.upperBound() < 500.0);
    }
    QCOMPARE(scaleOf(plot, QwtPlot::xBottom).maxValue(), shifted(T0 + 4000.0));
    QCOMPARE(scaleOf(plot, QwtPlot::xBottom).minValue(), shifted(T0 + 4000.0) - 600000.0);
}

void tst_Plot::xBottomIgnoredByAxisCalls()
{
    Plot plot;
    const int number = plot.addCurve(QStringLiteral("c"), QStringLiteral("red"), QwtPlot::yLeft);
    QVERIFY(plot.addData(number, 1.0, T0));
    const QwtInterval before = scaleOf(plot, QwtPlot::xBottom);

    plot.setAxisScale(QwtPlot::xBottom, 0.0, 10.0, 1.0);
    plot.setAxisScale(QwtPlot::xBottom, true);
    plot.setAxisTitleVisible(QwtPlot::xBottom, false);
    plot.qwtPlot()->replot();
    // The time axis belongs to the window logic: neither a fixed range, nor auto scaling, nor
    // hiding it through the form may change it.
    QCOMPARE(scaleOf(plot, QwtPlot::xBottom), before);
    QVERIFY(!plot.qwtPlot()->axisAutoScale(QwtPlot::xBottom));
    QVERIFY(plot.qwtPlot()->axisEnabled(QwtPlot::xBottom));

    plot.setAxisTitle(QwtPlot::yRight, QStringLiteral("mA"));
    // Setting a title also switches the axis on, and hiding the title switches the whole axis off,
    // not just its text.
    QVERIFY(plot.qwtPlot()->axisEnabled(QwtPlot::yRight));
    QCOMPARE(plot.qwtPlot()->axisTitle(QwtPlot::yRight).text(), QStringLiteral("mA"));
    plot.setAxisTitleVisible(QwtPlot::yRight, false);
    QVERIFY(!plot.qwtPlot()->axisEnabled(QwtPlot::yRight));
}

void tst_Plot::checkableLegend()
{
    Plot plot;
    plot.resize(600, 300);
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    const int a = plot.addCurve(QStringLiteral("a"), QStringLiteral("red"), QwtPlot::yLeft);
    QVERIFY(!plot.qwtPlot()->legend());

    plot.setLegendVisible(true);
    QVERIFY(plot.qwtPlot()->legend());
    // One curve is added before the legend exists and one after, as entries must appear and be
    // checked in both orders.
    const int b = plot.addCurve(QStringLiteral("b"), QStringLiteral("blue"), QwtPlot::yLeft);
    for (int number : {a, b}) {
        QwtLegendLabel *label = legendLabel(plot, number);
        QVERIFY(label);
        QCOMPARE(label->itemMode(), QwtLegendData::Checkable);
        QVERIFY(label->isChecked());
        QVERIFY(plot.curve(number)->isVisible());
    }

    // A click on the entry hides its curve; another shows it again.
    QwtLegendLabel *label = legendLabel(plot, b);
    // The legend gets its place in the layout through the event loop, and the click needs a label
    // that is on screen.
    QTRY_VERIFY(label->isVisible());
    QTest::mouseClick(label, Qt::LeftButton);
    QVERIFY(!label->isChecked());
    QVERIFY(!plot.curve(b)->isVisible());
    QVERIFY(plot.curve(a)->isVisible());
    QTest::mouseClick(label, Qt::LeftButton);
    QVERIFY(label->isChecked());
    QVERIFY(plot.curve(b)->isVisible());

    // Hidden, re-shown: every curve visible and checked again.
    QTest::mouseClick(legendLabel(plot, a), Qt::LeftButton);
    QVERIFY(!plot.curve(a)->isVisible());
    plot.setLegendVisible(false);
    QVERIFY(!plot.qwtPlot()->legend());
    // Hiding a legend that is already gone must do no harm.
    plot.setLegendVisible(false);
    plot.setLegendVisible(true);
    QVERIFY(plot.curve(a)->isVisible());
    // The label is looked up again because the earlier one belonged to the legend that was taken
    // down. Without the reset, curve a would stay hidden from the click above.
    QVERIFY(legendLabel(plot, a)->isChecked());

    // A removed curve leaves the legend.
    QVERIFY(plot.removeCurve(a));
    auto *legend = qobject_cast<QwtLegend *>(plot.qwtPlot()->legend());
    // The legend may delete the label only once events are processed, so the count is polled
    // instead of compared at once.
    QTRY_COMPARE(legend->contentsWidget()->findChildren<QwtLegendLabel *>().size(), 1);
}

void tst_Plot::clearKeepsConfiguration()
{
    Plot plot;
    plot.setLegendVisible(true);
    plot.setAxisScale(QwtPlot::yLeft, 0.0, 32.0, 10.0);
    const int a = plot.addCurve(QStringLiteral("a"), QStringLiteral("red"), QwtPlot::yLeft);
    const int b = plot.addCurve(QStringLiteral("b"), QStringLiteral("blue"), QwtPlot::yLeft);
    plot.setSkipData(5000.0);
    for (int s = 0; s < 10; ++s)
        QVERIFY(plot.addData(s % 2 ? b : a, s, T0 + s * 1000.0));

    plot.clear();
    QCOMPARE(plot.sampleCount(), 0);
    // The skip belongs to the run and goes back to 0, unlike the curves, the legend and the fixed
    // scale, which stay.
    QCOMPARE(plot.skipData(), 0);
    QCOMPARE(plot.curve(a)->dataSize(), size_t(0));
    QCOMPARE(plot.curve(b)->dataSize(), size_t(0));
    QVERIFY(plot.qwtPlot()->legend());
    // An existing name returns its number, which shows that the curves themselves survived the
    // clear.
    QCOMPARE(plot.addCurve(QStringLiteral("b"), QString(), QwtPlot::yLeft), b);
    QCOMPARE(scaleOf(plot, QwtPlot::yLeft), QwtInterval(0.0, 32.0));

    // A new run starts cleanly, with b first this time.
    QVERIFY(plot.addData(b, 1.0, T0 + 60000.0));
    QVERIFY(plot.addData(a, 2.0, T0 + 61000.0));
    QCOMPARE(plot.curve(a)->dataSize(), size_t(1));
    QCOMPARE(plot.curve(a)->sample(0), QPointF(shifted(T0 + 61000.0), 2.0));
    // The order of feeding is reversed from the first run. The stamp at 60 s is hidden by skip 0,
    // so b is seen at 61 s with the value it holds, while a has its own reading there.
    QCOMPARE(plot.curve(b)->sample(0), QPointF(shifted(T0 + 61000.0), 1.0));
}

void tst_Plot::zoomSwitchesPannerAndMagnifier()
{
    Plot plot;
    auto *panner = plot.findChild<QwtPlotPanner *>();
    auto *magnifier = plot.findChild<MyQwtPlotMagnifier *>();
    QVERIFY(panner);
    QVERIFY(magnifier);
    // Both start disabled, so dragging and the wheel leave the scales alone until zoom is switched
    // on.
    QVERIFY(!panner->isEnabled());
    QVERIFY(!magnifier->isEnabled());
    for (int axis : {QwtPlot::yLeft, QwtPlot::yRight}) {
        QVERIFY(panner->isAxisEnabled(axis));
        QVERIFY(magnifier->isAxisEnabled(axis));
    }
    plot.setZoom(true);
    QVERIFY(panner->isEnabled());
    QVERIFY(magnifier->isEnabled());
    plot.setZoom(false);
    QVERIFY(!panner->isEnabled());
    QVERIFY(!magnifier->isEnabled());
}

void tst_Plot::formTitle()
{
    Plot plot;
    QCOMPARE(plot.objectName(), QStringLiteral("Plot"));
    // The name Form is the window title only; the title inside the plot area stays empty.
    QCOMPARE(plot.windowTitle(), QStringLiteral("Form"));
    QCOMPARE(plot.qwtPlot()->title().text(), QString());
    QCOMPARE(plot.qwtPlot()->canvasBackground().color(), QColor(Qt::black));

    FormTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    QTRY_COMPARE(plot.windowTitle(), QStringLiteral("Formulier")); // the change event is posted
    // Removing the translator sends a language change too, so the title must return to its source
    // text.
    QVERIFY(QCoreApplication::removeTranslator(&translator));
    QTRY_COMPARE(plot.windowTitle(), QStringLiteral("Form"));
}

void tst_Plot::gapsBreakTheLine()
{
    // A flat red line at 5 on black, broken by a gap after its second point;
    // a lone point between two gaps is a dot.
    Plot plot;
    plot.resize(600, 300);
    const int number = plot.addCurve(QStringLiteral("c"), QStringLiteral("red"), QwtPlot::yLeft);
    plot.setAxisScale(QwtPlot::yLeft, 0.0, 10.0, 5.0);
    plot.setMaxWindowTime(10000);
    // A gap needs a reading before it, so on an empty plot the call is refused and returns false.
    QVERIFY(!plot.addGap(T0)); // nothing to break yet
    // Readings fall at 1, 2, 3, 5, 7 and 9 s and gaps at 4, 6 and 8 s. Skip 0 hides the one at 1
    // s, so the line runs from 2 to 3 s and the rest are single dots.
    for (int second = 1; second <= 9; ++second) {
        if (second == 4 || second == 6 || second == 8)
            QVERIFY(plot.addGap(T0 + second * 1000.0));
        else
            QVERIFY(plot.addData(number, 5.0, T0 + second * 1000.0));
    }
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    QwtPlot *qwt = plot.qwtPlot();
    // The maps used below depend on the canvas size, so picture and maps are both taken after the
    // window is shown and drawn again.
    qwt->replot();
    const QImage image = qwt->canvas()->grab().toImage();
    const QwtScaleMap x = qwt->canvasMap(QwtPlot::xBottom);
    const int y = qRound(qwt->canvasMap(QwtPlot::yLeft).transform(5.0));
    const auto red = [&](double second) {
        const int px = qRound(x.transform(shifted(T0 + second * 1000.0)));
        // The curve is pure red on a black canvas, so half intensity separates the two even where
        // antialiasing softens the edge.
        return image.pixelColor(px, y).red() > 128;
    };
    QVERIFY(red(2.5));  // between two readings
    QVERIFY(!red(4.5)); // across the gap
    QVERIFY(red(7.0));  // the lone reading
    QVERIFY(!red(6.5));
    QVERIFY(red(9.0));
    // The scales see the readings only.
    QCOMPARE(plot.curve(number)->boundingRect().top(), 5.0);
    // With only readings of 5 the rectangle has no height; a gap counted as a value would stretch
    // it and disturb auto scaling.
    QCOMPARE(plot.curve(number)->boundingRect().height(), 0.0);
}

QTEST_MAIN(tst_Plot)
#include "tst_Plot.moc"
