/*
 * Checks the chart of one selected PXU by feeding MainWindowPlot poll results and reading back the
 * curves, scales and note of its Plot. rows() and standIn() build the input of answered and
 * unanswered polls, processData() takes it in, and curveNamed(), lastPoint() and gapsIn() look at
 * what was drawn. Times start from START and are compared through plotted(), which relies on the
 * time zone set in initTestCase(). With the simulator built in, a last test sends samples through
 * the real engine instead of calling processData() itself.
 */
#include "DisconnectTracker.h"
#include "MainWindowPlot.h"
#include "Plot.h"
#include "PxuSampleRows.h"

#include <QDateTime>
#include <QGridLayout>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>

#include <cmath>

#include <qwt_legend.h>
#include <qwt_legend_label.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_magnifier.h>
#include <qwt_scale_div.h>

#ifdef OPD_WITH_SIMULATOR
#include "EngineHarness.h"
#include "SimulatorFixture.h"
#endif

namespace {
// The 250 ms make the comparisons of plotted times notice a lost millisecond part.
const QDateTime START = QDateTime(QDate(2026, 12, 18), QTime(10, 0, 0, 250));

// Values of one poll in the order the tests' brace lists use: {24.1, 12.0, 23.9, 11.5} is primary
// volts and milliamps, then secondary volts and milliamps.
struct Reading
{
    double primaryVolts;
    double primaryMilliamps;
    double secondaryVolts;
    double secondaryMilliamps;
};

// The eleven data rows of one PXU poll, as the engine broadcasts them.
QList<QStringList> rows(const QString &hexId, const Reading &r, const QDateTime &time, bool primaryShort = false)
{
    PxuSampleRows sample(hexId);
    sample.name(QStringLiteral("Loop %1").arg(hexId))
        .primary(r.primaryVolts, r.primaryMilliamps)
        .secondary(r.secondaryVolts, r.secondaryMilliamps)
        .at(time);
    // Set after the readings, so the short replaces the primary values; shortSentinelRows() then
    // finds -40000 on both primary curves while the secondary ones keep their numbers.
    if (primaryShort)
        sample.primaryShort();
    return sample.rows();
}

// The x value expected for a time: milliseconds since the epoch, moved by the local offset so that
// the axis reads as local time. At three hours ahead of UTC that adds 10800000. The offset is
// today's, not that of the given time, so the two agree only in a zone without daylight saving,
// such as the one initTestCase() sets.
double plotted(const QDateTime &time)
{
    return time.toMSecsSinceEpoch() + QDateTime::currentDateTime().offsetFromUtc() * 1000.0;
}

const QwtPlotCurve *curveNamed(Plot *plot, const QString &name)
{
    // Looks up a curve by its title, so callers need not know the numbering. Numbers without a
    // curve give null and are passed over; an unknown name gives null in the end.
    for (int number = 0; number < 10; ++number) {
        const QwtPlotCurve *curve = plot->curve(number);
        if (curve && curve->title().text() == name)
            return curve;
    }
    return nullptr;
}

// The engine's stand-in for a PXU that did not answer (sent with answered false).
QList<QStringList> standIn(const QString &hexId, const QDateTime &time)
{
    return PxuSampleRows(hexId).status(DisconnectTracker::disconnectedStatus()).name("Disconnected").at(time).rows();
}

// Runs of points without a value between points with one: where the line breaks.
int gapsIn(Plot *plot, const QString &name)
{
    // An unknown curve skips the loop and counts as no gap.
    const QwtPlotCurve *curve = curveNamed(plot, name);
    int gaps = 0;
    bool inGap = false;
    bool begun = false;
    for (size_t i = 0; curve && i < curve->dataSize(); ++i) {
        const bool none = std::isnan(curve->sample(i).y());
        // A gap counts only when a value follows it and another came before. The points 24, NaN,
        // NaN, 25 give one gap; NaN, 24, NaN gives none, since the first NaN has no value before
        // it and the last none after it.
        if (!none && inGap && begun)
            ++gaps;
        // Updated after the check, so the first value of a curve does not close a run of NaN at
        // its start.
        begun = begun || !none;
        inGap = none;
    }
    return gaps;
}

QPointF lastPoint(Plot *plot, const QString &name)
{
    const QwtPlotCurve *curve = curveNamed(plot, name);
    // A curve that is unknown or empty gives (-1, -1), which matches none of the points the tests
    // expect, so they fail without reading past the end.
    return curve && curve->dataSize() ? curve->sample(curve->dataSize() - 1) : QPointF(-1, -1);
}
} // namespace

class tst_MainWindowPlot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fourCurvesAndFixedScales();
    void placedInContainer_data();
    void placedInContainer();
    void plotsOnlyTheSelectedDevice_data();
    void plotsOnlyTheSelectedDevice();
    void fourValuesPerSample();
    void deviceChangeClears();
    void shortSentinelRows();
    void malformedSamplesIgnored_data();
    void malformedSamplesIgnored();
    void zoomOffRestoresView();
    void resetEmptiesAndLocks();
    void curvesBreakWhereThereIsNoReading_data();
    void curvesBreakWhereThereIsNoReading();
    void newSelectionShowsTheLatestSampleAtOnce();
#ifdef OPD_WITH_SIMULATOR
    void fedByTheEngine();
#endif
};

void tst_MainWindowPlot::initTestCase()
{
    // POSIX zone strings count westwards, so OPD-3 means three hours ahead of UTC. No daylight
    // rule is given, which keeps the offset the same on each day of the year. tzset() makes the C
    // library take up the new value.
    qputenv("TZ", "OPD-3");
    tzset();
}

void tst_MainWindowPlot::fourCurvesAndFixedScales()
{
    QWidget container;
    MainWindowPlot mainPlot(&container);
    Plot *plot = mainPlot.plot();
    QVERIFY(plot);
    QCOMPARE(plot->parentWidget(), &container);

    // The numbers put both voltages first and then both currents, while a Reading goes port by
    // port. The axis ties each pair to its unit: volts left, milliamps right.
    const struct
    {
        const char *name;
        const char *color;
        int axis;
        int number;
    } expected[] = {{"VPri", "red", QwtPlot::yLeft, 0},
                    {"VSec", "orange", QwtPlot::yLeft, 1},
                    {"IPri", "magenta", QwtPlot::yRight, 2},
                    {"ISec", "lime", QwtPlot::yRight, 3}};
    for (const auto &e : expected) {
        const QwtPlotCurve *curve = plot->curve(e.number);
        QVERIFY(curve);
        QCOMPARE(curve->title().text(), QString::fromLatin1(e.name));
        QCOMPARE(curve->pen().color(), QColor(QString::fromLatin1(e.color)));
        QCOMPARE(curve->yAxis(), e.axis);
    }
    // Numbers start at 0, so 4 is the first free one.
    QVERIFY(!plot->curve(4));

    QwtPlot *qwt = plot->qwtPlot();
    QCOMPARE(qwt->axisTitle(QwtPlot::yLeft).text(), QStringLiteral("V"));
    QCOMPARE(qwt->axisTitle(QwtPlot::yRight).text(), QStringLiteral("mA"));
    QVERIFY(qwt->axisEnabled(QwtPlot::yRight));
    QCOMPARE(qwt->axisScaleDiv(QwtPlot::yLeft).interval(), QwtInterval(0.0, 32.0));
    QCOMPARE(qwt->axisScaleDiv(QwtPlot::yRight).interval(), QwtInterval(-30.0, 140.0));
    // The ticks are set by hand: -30 is a labelled start, the steps of 30 begin at 0, and the
    // upper end of 140 has no major tick.
    QCOMPARE(qwt->axisScaleDiv(QwtPlot::yRight).ticks(QwtScaleDiv::MajorTick),
             (QList<double>{-30, 0, 30, 60, 90, 120}));
    auto *legend = qobject_cast<QwtLegend *>(qwt->legend());
    QVERIFY(legend);
    QCOMPARE(legend->contentsWidget()->findChildren<QwtLegendLabel *>().size(), 4);
}

void tst_MainWindowPlot::placedInContainer_data()
{
    QTest::addColumn<bool>("withLayout");
    QTest::newRow("container with a layout") << true;
    QTest::newRow("container without a layout") << false;
}

void tst_MainWindowPlot::placedInContainer()
{
    QFETCH(bool, withLayout);
    QWidget container;
    // The container owns the layout through its parent, so the test does not delete it.
    QVBoxLayout *existing = withLayout ? new QVBoxLayout(&container) : nullptr;
    MainWindowPlot mainPlot(&container);
    QVERIFY(container.layout());
    // A layout already there must be kept and used; only a bare container is given a new grid
    // layout.
    if (withLayout)
        QCOMPARE(container.layout(), existing);
    else
        QVERIFY(qobject_cast<QGridLayout *>(container.layout()));
    QVERIFY(container.layout()->indexOf(mainPlot.plot()) >= 0);
}

void tst_MainWindowPlot::plotsOnlyTheSelectedDevice_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<bool>("plotted");

    QTest::newRow("nothing selected") << QString() << QStringLiteral("01") << false;
    QTest::newRow("other device") << QStringLiteral("01") << QStringLiteral("02") << false;
    // Hex addresses are compared as text, case included, so 0a does not select 0A.
    QTest::newRow("case differs") << QStringLiteral("0a") << QStringLiteral("0A") << false;
    QTest::newRow("selected device") << QStringLiteral("0A") << QStringLiteral("0A") << true;
}

void tst_MainWindowPlot::plotsOnlyTheSelectedDevice()
{
    QFETCH(QString, selected);
    QFETCH(QString, sender);
    QFETCH(bool, plotted);

    QWidget container;
    MainWindowPlot mainPlot(&container);
    mainPlot.setDevice(selected);
    mainPlot.processData(sender, rows(sender, {24.0, 12.5, 23.5, 11.0}, START), true);
    // sampleCount() adds up the four curves, so one poll counts as 4.
    QCOMPARE(mainPlot.plot()->sampleCount(), plotted ? 4 : 0);
}

void tst_MainWindowPlot::fourValuesPerSample()
{
    QWidget container;
    MainWindowPlot mainPlot(&container);
    Plot *plot = mainPlot.plot();
    mainPlot.setDevice(QStringLiteral("05"));

    const QDateTime second = START.addSecs(2);
    // All four values differ, here and in the next sample, so a value landing on the wrong curve
    // is noticed.
    mainPlot.processData(QStringLiteral("05"), rows(QStringLiteral("05"), {24.1, 12.0, 23.9, 11.5}, START), true);
    QCOMPARE(plot->sampleCount(), 4);
    // Alone, the first sample is drawn.
    QCOMPARE(lastPoint(plot, QStringLiteral("VPri")), QPointF(plotted(START), 24.1));
    QCOMPARE(lastPoint(plot, QStringLiteral("ISec")), QPointF(plotted(START), 11.5));

    mainPlot.processData(QStringLiteral("05"), rows(QStringLiteral("05"), {23.528, -1.5, 22.0, 130.25}, second), true);
    // The first sample still counts although the curves no longer show it, so this number does not
    // tell how many points are visible.
    QCOMPARE(plot->sampleCount(), 8);
    const struct
    {
        const char *name;
        double value;
    } newest[] = {{"VPri", 23.528}, {"IPri", -1.5}, {"VSec", 22.0}, {"ISec", 130.25}};
    for (const auto &e : newest) {
        const QwtPlotCurve *curve = curveNamed(plot, QString::fromLatin1(e.name));
        QCOMPARE(curve->sample(curve->dataSize() - 1), QPointF(plotted(second), e.value));
        // From the second sample on the curves begin there: the first sample's stamps are skipped.
        for (size_t p = 0; p < curve->dataSize(); ++p)
            QCOMPARE(curve->sample(p).x(), plotted(second));
    }
    // The time window ends at the newest sample.
    QCOMPARE(plot->qwtPlot()->axisScaleDiv(QwtPlot::xBottom).upperBound(), plotted(second));
}

void tst_MainWindowPlot::deviceChangeClears()
{
    QWidget container;
    MainWindowPlot mainPlot(&container);
    Plot *plot = mainPlot.plot();
    mainPlot.setDevice(QStringLiteral("01"));
    for (int s = 0; s < 3; ++s)
        mainPlot.processData(QStringLiteral("01"), rows(QStringLiteral("01"), {24, 12, 24, 12}, START.addSecs(s)),
                             true);
    // Three samples on four curves.
    QCOMPARE(plot->sampleCount(), 12);

    // Choosing the device already selected must not clear the chart.
    mainPlot.setDevice(QStringLiteral("01"));
    QCOMPARE(plot->sampleCount(), 12);

    mainPlot.setZoomEnabled(true);
    mainPlot.setDevice(QStringLiteral("02"));
    // 02 has sent nothing so far, so there is no earlier sample to show.
    // newSelectionShowsTheLatestSampleAtOnce() covers a device that has.
    QCOMPARE(plot->sampleCount(), 0);
    QCOMPARE(curveNamed(plot, QStringLiteral("VPri"))->dataSize(), size_t(0));
    // The zoom state asked for survives the device change.
    QVERIFY(plot->findChild<QwtPlotMagnifier *>()->isEnabled());

    // The device selected before must no longer reach the chart.
    mainPlot.processData(QStringLiteral("01"), rows(QStringLiteral("01"), {24, 12, 24, 12}, START.addSecs(5)), true);
    QCOMPARE(plot->sampleCount(), 0);
    mainPlot.processData(QStringLiteral("02"), rows(QStringLiteral("02"), {20, 10, 20, 10}, START.addSecs(5)), true);
    QCOMPARE(plot->sampleCount(), 4);
    QCOMPARE(lastPoint(plot, QStringLiteral("VPri")).y(), 20.0);
}

void tst_MainWindowPlot::shortSentinelRows()
{
    QWidget container;
    container.resize(640, 300);
    container.show();
    MainWindowPlot mainPlot(&container);
    // The window has to be on screen, or processEvents() in the loop would have nothing to paint.
    QVERIFY(QTest::qWaitForWindowExposed(&container));
    Plot *plot = mainPlot.plot();
    mainPlot.setDevice(QStringLiteral("07"));

    for (int s = 0; s < 6; ++s) {
        // Samples 2 and 3 are shorted, with normal ones on both sides, so the curves go down to
        // the sentinel and come back.
        const bool shorted = s >= 2 && s < 4;
        mainPlot.processData(QStringLiteral("07"),
                             rows(QStringLiteral("07"), {24, 12, 23, 11}, START.addSecs(s), shorted), true);
        // A shorted sample is still stored on all four curves; the sentinel is plotted as a value
        // and is not dropped.
        QCOMPARE(plot->sampleCount(), 4 * (s + 1));
        if (shorted) {
            QCOMPARE(lastPoint(plot, QStringLiteral("VPri")).y(), -40000.0);
            QCOMPARE(lastPoint(plot, QStringLiteral("IPri")).y(), -40000.0);
            QCOMPARE(lastPoint(plot, QStringLiteral("VSec")).y(), 23.0);
        }
        QCoreApplication::processEvents(); // paints, sentinel included
    }
    QCOMPARE(lastPoint(plot, QStringLiteral("VPri")).y(), 24.0);
    // The sentinel does not move the fixed scales.
    QCOMPARE(plot->qwtPlot()->axisScaleDiv(QwtPlot::yLeft).interval(), QwtInterval(0.0, 32.0));
    QCOMPARE(plot->qwtPlot()->axisScaleDiv(QwtPlot::yRight).interval(), QwtInterval(-30.0, 140.0));
    QVERIFY(!plot->grab().isNull());
}

void tst_MainWindowPlot::malformedSamplesIgnored_data()
{
    QTest::addColumn<QList<QStringList>>("dataList");
    QTest::addColumn<int>("stamps");

    // One good sample that each row below damages in a single place. The lists are copied before
    // they are changed, so good stays whole.
    const QList<QStringList> good = rows(QStringLiteral("01"), {24, 12, 24, 12}, START);
    QTest::newRow("no rows") << QList<QStringList>() << 0;
    // The timestamp is the eleventh row, index 10, so cutting the list to ten leaves the sample
    // without a time.
    QTest::newRow("ten rows") << good.mid(0, 10) << 0;
    QList<QStringList> noColumn = good;
    // In these rows column 1 holds what the plot reads. A row with column 0 alone must be turned
    // down before that column is accessed.
    noColumn[5] = QStringList{QStringLiteral("12.0 mA")};
    QTest::newRow("current row without its number") << noColumn << 0;
    QList<QStringList> noTime = good;
    noTime[10] = QStringList{QStringLiteral("2026-12-18: 10:00:00")};
    QTest::newRow("timestamp row without milliseconds") << noTime << 0;
    QList<QStringList> badTime = good;
    badTime[10][1] = QStringLiteral("not a time");
    QTest::newRow("unreadable timestamp") << badTime << 0;
    QList<QStringList> badValue = good;
    // Row 4 is the primary voltage. Unlike a bad time, text that is not a number does not discard
    // the sample: VPri gets 0 and all four points are stored.
    badValue[4][1] = QStringLiteral("n/a");
    QTest::newRow("unreadable value plots as 0") << badValue << 4;
}

void tst_MainWindowPlot::malformedSamplesIgnored()
{
    QFETCH(QList<QStringList>, dataList);
    QFETCH(int, stamps);

    QWidget container;
    MainWindowPlot mainPlot(&container);
    mainPlot.setDevice(QStringLiteral("01"));
    mainPlot.processData(QStringLiteral("01"), dataList, true);
    QCOMPARE(mainPlot.plot()->sampleCount(), stamps);
    // Only the unreadable value leaves points behind; in the other rows there is no last point to
    // look at.
    if (stamps)
        QCOMPARE(lastPoint(mainPlot.plot(), QStringLiteral("VPri")).y(), 0.0);
}

void tst_MainWindowPlot::zoomOffRestoresView()
{
    QWidget container;
    MainWindowPlot mainPlot(&container);
    Plot *plot = mainPlot.plot();
    QwtPlot *qwt = plot->qwtPlot();
    mainPlot.setDevice(QStringLiteral("01"));
    for (int s = 0; s < 4; ++s)
        mainPlot.processData(QStringLiteral("01"), rows(QStringLiteral("01"), {24, 12, 24, 12}, START.addSecs(s)),
                             true);

    mainPlot.setZoomEnabled(true);
    QVERIFY(plot->findChild<QwtPlotMagnifier *>()->isEnabled());
    // What the user's panning and zooming does.
    qwt->setAxisScale(QwtPlot::yLeft, 5.0, 9.0);
    // The ranges are chosen far from the fixed scales, so a scale left as it was cannot pass for a
    // restored one.
    qwt->setAxisScale(QwtPlot::yRight, 50.0, 60.0);
    qwt->setAxisScale(QwtPlot::xBottom, 0.0, 1000.0);
    qwt->replot();

    mainPlot.setZoomEnabled(false);
    QVERIFY(!plot->findChild<QwtPlotMagnifier *>()->isEnabled());
    QCOMPARE(qwt->axisScaleDiv(QwtPlot::yLeft).interval(), QwtInterval(0.0, 32.0));
    // The ticks are checked as well as the range, because a scale set again by its limits alone
    // could bring back the right ends with other steps.
    QCOMPARE(qwt->axisScaleDiv(QwtPlot::yLeft).ticks(QwtScaleDiv::MajorTick), (QList<double>{0, 10, 20, 30}));
    QCOMPARE(qwt->axisScaleDiv(QwtPlot::yRight).interval(), QwtInterval(-30.0, 140.0));
    QCOMPARE(qwt->axisScaleDiv(QwtPlot::yRight).ticks(QwtScaleDiv::MajorTick),
             (QList<double>{-30, 0, 30, 60, 90, 120}));
    const double newest = plotted(START.addSecs(3));
    // The time window is 600000 ms wide, ten minutes, and ends at the newest sample, even though
    // the four samples here span only three seconds.
    QCOMPARE(qwt->axisScaleDiv(QwtPlot::xBottom).interval(), QwtInterval(newest - 600000.0, newest));
}

void tst_MainWindowPlot::resetEmptiesAndLocks()
{
    QWidget container;
    MainWindowPlot mainPlot(&container);
    Plot *plot = mainPlot.plot();
    mainPlot.setDevice(QStringLiteral("01"));
    mainPlot.processData(QStringLiteral("01"), rows(QStringLiteral("01"), {24, 12, 24, 12}, START), true);
    // Switched on first, so that the check after reset() proves it was switched off.
    mainPlot.setZoomEnabled(true);

    mainPlot.reset();
    QCOMPARE(plot->sampleCount(), 0);
    QVERIFY(!plot->findChild<QwtPlotMagnifier *>()->isEnabled());
    // The device stays selected: the next run plots it at once.
    mainPlot.processData(QStringLiteral("01"), rows(QStringLiteral("01"), {24, 12, 24, 12}, START.addSecs(9)), true);
    QCOMPARE(plot->sampleCount(), 4);
}

void tst_MainWindowPlot::curvesBreakWhereThereIsNoReading_data()
{
    // What happens between the selected PXU's samples in cycles 0 and 3.
    QTest::addColumn<QString>("between");
    QTest::addColumn<int>("gaps");

    QTest::newRow("every cycle") << "answers" << 0;
    // Two cycles without a reading in a row still make one break, not two.
    QTest::newRow("a stand-in") << "stand-in" << 1;
    QTest::newRow("cycles without it") << "others only" << 1;
    QTest::newRow("the bus stopped") << "stop" << 1;
}

void tst_MainWindowPlot::curvesBreakWhereThereIsNoReading()
{
    QFETCH(QString, between);
    QFETCH(int, gaps);

    QWidget container;
    MainWindowPlot mainPlot(&container);
    Plot *plot = mainPlot.plot();
    mainPlot.setDevice(QStringLiteral("01"));
    // Cycles are 4 s apart: cycle -1 is at 09:59:56, cycle 0 at 10:00:00 and cycle 3 at 10:00:12.
    const auto cycle = [](int c) { return START.addSecs(4 * c); };
    const Reading reading{24, 12, 23, 11};
    // The plot hides its very first stamp once a later one comes.
    mainPlot.processData("01", rows("01", reading, cycle(-1)), true);
    // With cycle -1 taking the place of the hidden stamp, this sample stays visible as the value
    // before the gap. Without it the gap would open the curve and gapsIn() would not count it.
    mainPlot.processData("01", rows("01", reading, cycle(0)), true);
    mainPlot.processData("02", rows("02", reading, cycle(0)), true);
    for (int c = 1; c <= 2; ++c) {
        // 02 answers in cycles 1 and 2 whatever the row, so in "others only" polling visibly goes
        // on while 01 is absent.
        mainPlot.processData("02", rows("02", reading, cycle(c)), true);
        if (between == "answers" || between == "stop")
            mainPlot.processData("01", rows("01", reading, cycle(c)), true);
        else if (between == "stand-in")
            mainPlot.processData("01", standIn("01", cycle(c)), false);
    }
    // The note gives the time of the last answer, cycle 0, and not of the first poll that failed.
    if (between == "stand-in")
        QCOMPARE(plot->note(), QStringLiteral("No reply since %1").arg(cycle(0).toString("hh:mm:ss")));
    if (between == "stop") {
        // Consecutive cycles, but the bus was stopped between them.
        mainPlot.breakCurves();
        mainPlot.processData("02", rows("02", reading, cycle(3)), true);
    }
    mainPlot.processData("01", rows("01", {25, 13, 22, 10}, cycle(3)), true);

    // The four curves have to break together, since a sample without a reading lacks all four
    // values.
    for (const char *name : {"VPri", "IPri", "VSec", "ISec"})
        QVERIFY2(gapsIn(plot, name) == gaps, qPrintable(QString("%1: %2").arg(name).arg(gapsIn(plot, name))));
    QCOMPARE(lastPoint(plot, "VPri").y(), 25.0);
    // The answer in cycle 3 also takes away the note about the silence.
    QCOMPARE(plot->note(), QString());
}

void tst_MainWindowPlot::newSelectionShowsTheLatestSampleAtOnce()
{
    QWidget container;
    MainWindowPlot mainPlot(&container);
    Plot *plot = mainPlot.plot();
    mainPlot.setDevice(QStringLiteral("01"));
    // 02 is not selected yet, so this sample is kept for later and not drawn.
    mainPlot.processData("02", rows("02", {20, 10, 20, 10}, START), true);
    mainPlot.processData("01", rows("01", {24, 12, 24, 12}, START), true);
    mainPlot.processData("01", rows("01", {24, 12, 24, 12}, START.addSecs(4)), true);

    // 02's latest sample at once; it is from the cycle before: no age note.
    mainPlot.setDevice(QStringLiteral("02"));
    QCOMPARE(lastPoint(plot, "VPri"), QPointF(plotted(START), 20.0));
    QCOMPARE(plot->note(), QString());

    // A whole cycle without 02: its latest sample says how old it is.
    mainPlot.processData("01", rows("01", {24, 12, 24, 12}, START.addSecs(8)), true);
    // Away and back again, because selecting 02 while it is selected would change nothing.
    mainPlot.setDevice(QStringLiteral("01"));
    QCOMPARE(lastPoint(plot, "VPri").y(), 24.0);
    mainPlot.setDevice(QStringLiteral("02"));
    QCOMPARE(lastPoint(plot, "ISec").y(), 10.0);
    // The time is that of 02's own sample. The age is left open as any number of seconds.
    QVERIFY2(QRegularExpression("^Latest sample from 10:00:00, \\d+ s old$").match(plot->note()).hasMatch(),
             qPrintable(plot->note()));

    // A silent PXU: nothing plotted, and since when it is silent.
    mainPlot.processData("02", standIn("02", START.addSecs(12)), false);
    mainPlot.setDevice(QStringLiteral("01"));
    mainPlot.setDevice(QStringLiteral("02"));
    // The sample from 10:00:00 is still the last answer, but after a failed poll it is no longer
    // drawn; only its time is kept, for the note.
    QCOMPARE(plot->sampleCount(), 0);
    QCOMPARE(plot->note(), QStringLiteral("No reply since 10:00:00"));
}

#ifdef OPD_WITH_SIMULATOR
// The whole path: simulated PXUs on a pty, the engine in its own thread, the
// rows queued to the plot in this thread.
void tst_MainWindowPlot::fedByTheEngine()
{
    SimulatorFixture sim;
    QVERIFY2(sim.start(QStringLiteral("05,1A")), qPrintable(sim.errorString()));

    QWidget container;
    container.resize(700, 320);
    container.show();
    MainWindowPlot mainPlot(&container);
    Plot *plot = mainPlot.plot();
    mainPlot.reset();
    mainPlot.setDevice(QStringLiteral("1A"));

    // Declared after the plot and the simulator, so it is destroyed before either of them.
    EngineHarness harness(sim.slavePath(), 20.0);
    SerialProcessor *engine = &harness.engine();
    QStringList senders;
    // Counted before the plot sees a sample: the two queued calls of one
    // sample may be split by the wait below, and the count must not lag.
    connect(engine, &SerialProcessor::generalInformationUpdated, this,
            [&senders](const QString &hexId) { senders.append(hexId); });
    connect(engine, &SerialProcessor::generalInformationUpdated, &mainPlot, &MainWindowPlot::processData);
    // Started only after both connections are made, so no early sample is missed by the count or
    // the plot.
    harness.start();

    // Both devices report; only 1A's samples reach the chart.
    QTRY_VERIFY_WITH_TIMEOUT(senders.count(QStringLiteral("1A")) >= 3 && senders.contains(QStringLiteral("05")), 30000);
    // A sample reaches all four curves or none, so the total is a multiple of four.
    QCOMPARE(plot->sampleCount() % 4, 0);
    QVERIFY(plot->sampleCount() >= 4 * 3);
    // senders hears of each sample before the plot does, so it may be ahead but not behind. Points
    // from 05 would push the total over this limit.
    QVERIFY(plot->sampleCount() <= 4 * senders.count(QStringLiteral("1A")));
    const SimDeviceSnapshot device = sim.device(QStringLiteral("1A"));
    QVERIFY(device.exists);
    // The simulator keeps millivolts and the plot shows volts. The reading may differ from this
    // later snapshot, hence the margin of 2 V.
    QVERIFY(qAbs(lastPoint(plot, QStringLiteral("VPri")).y() - device.primaryVoltage / 1000.0) < 2.0);

    // A short on the primary port arrives as the sentinel and is drawn without harm.
    QVERIFY(sim.bus().setPortShort(QStringLiteral("1A"), 1, -1));
    QTRY_COMPARE_WITH_TIMEOUT(lastPoint(plot, QStringLiteral("IPri")).y(), -40000.0, 30000);
    // Needs no wait of its own: both primary values come from the same sample, which processData()
    // stores in one call.
    QCOMPARE(lastPoint(plot, QStringLiteral("VPri")).y(), -40000.0);
    // The short is on port 1 only, so the secondary curve must keep a real reading.
    QVERIFY(lastPoint(plot, QStringLiteral("VSec")).y() > -40000.0);
    QVERIFY(!plot->grab().isNull());
}
#endif

QTEST_MAIN(tst_MainWindowPlot)
#include "tst_MainWindowPlot.moc"
