/*
 * Feeds samples of one PXU at a time into the indicators and checks the blink level and the
 * painted colour of the lamps. The first PXU seen becomes the marker: its samples close a cycle,
 * and only then do the levels gathered from all PXUs since the last close reach the lamps.
 * blinkOf() gives the level at once, while the colour on a label also depends on the blink phase,
 * which stepFast() and stepSlow() advance. Labels and indicators are rebuilt around each test and
 * each data row, so every case starts without a marker.
 */
#include "IndicatorColors.h"
#include "StatusIndicators.h"
#include "UnconfirmedRows.h"
#include "ViewTestData.h"

#include <QLabel>
#include <QTimer>
#include <QtTest>

#include <memory>

using Lamp = StatusIndicators::Lamp;
using Blink = StatusIndicators::Blink;
// addColumn and QFETCH carry the expected levels in QVariant, which needs this metatype.
Q_DECLARE_METATYPE(StatusIndicators::Blink)

// The four lamps on real labels, fed with hand-built data rows. Blink
// phases are stepped by invoking the blink slots, so no test depends on
// how fast the clock runs; the real timers run too but only flip phases.
class tst_StatusIndicators : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void lampsStartGrey();
    void conditionSets_data();
    void conditionSets();
    void fastWinsOverSlow_data();
    void fastWinsOverSlow();
    void levelsApplyWhenTheMarkerComesRound();
    void clearedConditionsTurnTheLampsGrey();
    void resetTurnsEverythingOffAtOnce();
    void blinkingShowsTheLampColours();
    void lampsFollowTheBusWhenTheMarkerLeaves();
    void silentPxuDoesNotSplitTheCycle();
    void unconfirmedFaultLightsNothing();

private:
    static QList<QStringList> sample(const QString &hexId, int state, int loop, int earth, int amplifier);
    static QColor shown(const QLabel &lamp);
    // The slot is looked up by name at run time, so a renamed slot shows up as a failed QVERIFY
    // and not as a compile error. The call runs directly in this thread, so the labels can be read
    // as soon as it returns.
    void stepFast() { QVERIFY(QMetaObject::invokeMethod(indicators.get(), "fastBlink")); }
    void stepSlow() { QVERIFY(QMetaObject::invokeMethod(indicators.get(), "slowBlink")); }

    // The indicators work on raw pointers to these labels. Members are destroyed in reverse order,
    // so the labels must stay declared before the indicators.
    std::unique_ptr<QLabel> service, openShort, earth, settings;
    std::unique_ptr<StatusIndicators> indicators;
};

QList<QStringList> tst_StatusIndicators::sample(const QString &hexId, int state, int loop, int earth, int amplifier)
{
    // The result is a list of rows whose cell 1 holds the value; conditionSets() relies on that
    // when it overwrites cells.
    return viewSample(hexId).state(state).loop(loop).earth(earth).amplifier(amplifier).rows();
}

QColor tst_StatusIndicators::shown(const QLabel &lamp)
{
    // Pixel (8, 8) is next to the centre of the 18 by 18 lamp, well inside the circle. A label
    // without a pixmap gives an invalid colour, which equals none of the lamp colours, so an
    // unpainted lamp cannot pass for a grey one.
    const QPixmap pixmap = lamp.pixmap(Qt::ReturnByValue);
    return pixmap.isNull() ? QColor() : pixmap.toImage().pixelColor(8, 8);
}

void tst_StatusIndicators::init()
{
    service = std::make_unique<QLabel>();
    openShort = std::make_unique<QLabel>();
    earth = std::make_unique<QLabel>();
    settings = std::make_unique<QLabel>();
    indicators = std::make_unique<StatusIndicators>(service.get(), openShort.get(), earth.get(), settings.get());
}

void tst_StatusIndicators::cleanup()
{
    // The indicators must go before the labels they paint. init() replaces the labels first, so
    // indicators left over from the previous test would be running on deleted ones.
    indicators.reset();
}

void tst_StatusIndicators::lampsStartGrey()
{
    for (QLabel *lamp : {service.get(), openShort.get(), earth.get(), settings.get()}) {
        QCOMPARE(lamp->pixmap(Qt::ReturnByValue).size(), QSize(18, 18));
        QCOMPARE(shown(*lamp), INDICATOR_GREY);
        // Outside the circle the lamp is transparent.
        QCOMPARE(lamp->pixmap(Qt::ReturnByValue).toImage().pixelColor(17, 17).alpha(), 0);
    }
    QList<int> intervals;
    // Both timers run from construction on, even while no lamp blinks.
    for (const QTimer *timer : indicators->findChildren<QTimer *>()) {
        QVERIFY(timer->isActive());
        intervals << timer->interval();
    }
    // Sorted so that the comparison does not depend on the order in which findChildren() returns
    // the timers.
    std::sort(intervals.begin(), intervals.end());
    QCOMPARE(intervals, (QList<int>{125, 500}));
}

void tst_StatusIndicators::conditionSets_data()
{
    // The first four columns are the values of one sample, the last four the level expected from
    // each lamp. The values streamed into a row must follow this order.
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("loop");
    QTest::addColumn<int>("earth");
    QTest::addColumn<int>("amplifier");
    QTest::addColumn<Blink>("serviceBlink");
    QTest::addColumn<Blink>("openShortBlink");
    QTest::addColumn<Blink>("earthBlink");
    QTest::addColumn<Blink>("settingsBlink");

    QTest::newRow("all well") << 10 << 0 << 0 << 0 << Blink::Off << Blink::Off << Blink::Off << Blink::Off;
    QTest::newRow("service mode") << 30 << 0 << 0 << 0 << Blink::Fast << Blink::Off << Blink::Off << Blink::Off;
    QTest::newRow("check settings") << 253 << 0 << 0 << 0 << Blink::Off << Blink::Off << Blink::Off << Blink::Fast;
    QTest::newRow("fault state alone lights nothing")
        << 254 << 0 << 0 << 0 << Blink::Off << Blink::Off << Blink::Off << Blink::Off;
    // Loop, earth and amplifier carry values of their own here, and still no lamp may light.
    QTest::newRow("disconnected lights nothing")
        << 255 << 127 << 31 << 255 << Blink::Off << Blink::Off << Blink::Off << Blink::Off;

    // Every loop value: live conditions fast, latched-only slow, others none.
    const QList<int> liveLoop{1, 4, 6, 9, 16, 17, 18, 20, 22, 24, 25, 26, 33, 36, 38, 41};
    // The two lists share no value, so it does not matter which one is asked first. Values on
    // neither list, such as 0, 5 or 64, expect Off.
    const QList<int> memoryLoop{2, 3, 8, 10, 32, 34, 40, 42};
    // The range runs on past 42, the highest listed value, to catch a lamp lit by a value that
    // should mean nothing.
    for (int loop = 0; loop <= 64; ++loop) {
        const Blink expected = liveLoop.contains(loop)     ? Blink::Fast
                               : memoryLoop.contains(loop) ? Blink::Slow
                                                           : Blink::Off;
        // Each value becomes a row of its own, so a failure names the value and the remaining ones
        // still run.
        QTest::addRow("loop %d", loop) << 10 << loop << 0 << 0 << Blink::Off << expected << Blink::Off << Blink::Off;
    }
    // Every earth value: 12 and 15 are "Ok", 13 live, 14 latched.
    const QList<int> liveEarth{1, 4, 5, 6, 7, 9, 13};
    const QList<int> memoryEarth{2, 8, 10, 11, 14};
    // Of the 17 values, 0, 3, 12, 15 and 16 are on neither list and expect Off.
    for (int value = 0; value <= 16; ++value) {
        const Blink expected = liveEarth.contains(value)     ? Blink::Fast
                               : memoryEarth.contains(value) ? Blink::Slow
                                                             : Blink::Off;
        QTest::addRow("earth %d", value) << 10 << 0 << value << 0 << Blink::Off << Blink::Off << expected << Blink::Off;
    }
    // The amplifier link feeds the OPEN/SHORT/LEAK lamp.
    QTest::newRow("amplifier polling") << 10 << 0 << 0 << 1 << Blink::Off << Blink::Off << Blink::Off << Blink::Off;
    // Loop stays 0 in the amplifier rows, so the level seen on this lamp can only come from the
    // link: 2 gives Fast, 3 gives Slow, and 1 and 254 give Off.
    QTest::newRow("amplifier disconnected")
        << 10 << 0 << 0 << 2 << Blink::Off << Blink::Fast << Blink::Off << Blink::Off;
    QTest::newRow("amplifier reconnected")
        << 10 << 0 << 0 << 3 << Blink::Off << Blink::Slow << Blink::Off << Blink::Off;
    QTest::newRow("amplifier not supported")
        << 10 << 0 << 0 << 254 << Blink::Off << Blink::Off << Blink::Off << Blink::Off;
    // The -1 values are a signal to conditionSets(), which puts text in place of the numbers.
    QTest::newRow("unreadable cells light nothing")
        << -1 << -1 << -1 << -1 << Blink::Off << Blink::Off << Blink::Off << Blink::Off;
}

void tst_StatusIndicators::conditionSets()
{
    QFETCH(int, state);
    QFETCH(int, loop);
    QFETCH(int, earth);
    QFETCH(int, amplifier);
    QFETCH(Blink, serviceBlink);
    QFETCH(Blink, openShortBlink);
    QFETCH(Blink, earthBlink);
    QFETCH(Blink, settingsBlink);

    QList<QStringList> rows = sample("01", state, loop, earth, amplifier);
    if (state < 0) {
        // Text that does not parse as a number must count as no condition, not as some default
        // value that lights a lamp.
        for (int row : {2, 3, 8, 9})
            rows[row][1] = QStringLiteral("n/a");
    }
    // One call is enough: the first sample makes 01 the marker and also closes a cycle, so its
    // levels apply at once.
    indicators->processData("01", rows);
    QCOMPARE(indicators->blinkOf(Lamp::ServiceMode), serviceBlink);
    QCOMPARE(indicators->blinkOf(Lamp::OpenShort), openShortBlink);
    QCOMPARE(indicators->blinkOf(Lamp::EarthFault), earthBlink);
    QCOMPARE(indicators->blinkOf(Lamp::Settings), settingsBlink);
}

void tst_StatusIndicators::fastWinsOverSlow_data()
{
    QTest::addColumn<QList<QList<int>>>("samples"); // state, loop, earth, amplifier per PXU
    QTest::addColumn<Blink>("openShortBlink");
    QTest::addColumn<Blink>("earthBlink");

    // Both conditions sit in one sample and feed the same lamp: loop 2 alone would give Slow,
    // amplifier 2 gives Fast, and Fast must win.
    QTest::newRow("latched loop, amplifier disconnected, one PXU")
        << QList<QList<int>>{{10, 2, 0, 2}} << Blink::Fast << Blink::Off;
    // This row and the next use both orders, so neither keeping the first level nor keeping the
    // last one passes.
    QTest::newRow("latched then live on two PXUs")
        << QList<QList<int>>{{10, 8, 14, 0}, {10, 4, 13, 0}} << Blink::Fast << Blink::Fast;
    QTest::newRow("live then latched on two PXUs")
        << QList<QList<int>>{{10, 1, 5, 0}, {10, 42, 2, 0}} << Blink::Fast << Blink::Fast;
    // The second PXU is all well and comes later, yet it must not wipe out the Slow levels of the
    // first.
    QTest::newRow("latched only") << QList<QList<int>>{{10, 32, 11, 3}, {10, 0, 0, 0}} << Blink::Slow << Blink::Slow;
}

void tst_StatusIndicators::fastWinsOverSlow()
{
    QFETCH(QList<QList<int>>, samples);
    QFETCH(Blink, openShortBlink);
    QFETCH(Blink, earthBlink);

    // The marker PXU "00" opens and closes the cycle.
    indicators->processData("00", sample("00", 10, 0, 0, 0));
    for (int i = 0; i < samples.size(); ++i) {
        const QList<int> &s = samples.at(i);
        // Ids are padded to two digits and start at 01 for index 0, so no sample collides with the
        // marker 00.
        const QString id = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        indicators->processData(id, sample(id, s.at(0), s.at(1), s.at(2), s.at(3)));
    }
    // Until this sample arrives, the levels of the PXUs above are gathered but not shown.
    indicators->processData("00", sample("00", 10, 0, 0, 0));
    QCOMPARE(indicators->blinkOf(Lamp::OpenShort), openShortBlink);
    QCOMPARE(indicators->blinkOf(Lamp::EarthFault), earthBlink);
}

void tst_StatusIndicators::levelsApplyWhenTheMarkerComesRound()
{
    indicators->processData("01", sample("01", 10, 0, 0, 0)); // marker, all well
    indicators->processData("02", sample("02", 30, 0, 0, 0));
    indicators->processData("03", sample("03", 253, 1, 0, 0));
    // Not applied before the cycle closes.
    QCOMPARE(indicators->blinkOf(Lamp::ServiceMode), Blink::Off);
    QCOMPARE(indicators->blinkOf(Lamp::Settings), Blink::Off);

    // Closing merges the PXUs: 02 brings service mode with state 30, 03 brings settings with state
    // 253 and open/short with loop 1.
    indicators->processData("01", sample("01", 10, 0, 0, 0));
    QCOMPARE(indicators->blinkOf(Lamp::ServiceMode), Blink::Fast);
    QCOMPARE(indicators->blinkOf(Lamp::Settings), Blink::Fast);
    QCOMPARE(indicators->blinkOf(Lamp::OpenShort), Blink::Fast);

    // The marker's own sample counts in the cycle it closes.
    indicators->processData("02", sample("02", 10, 0, 0, 0));
    indicators->processData("03", sample("03", 10, 0, 0, 0));
    // Service mode goes Off because each cycle gathers from nothing, and the earth level Slow can
    // only come from the 14 in this very sample.
    indicators->processData("01", sample("01", 10, 0, 14, 0));
    QCOMPARE(indicators->blinkOf(Lamp::ServiceMode), Blink::Off);
    QCOMPARE(indicators->blinkOf(Lamp::EarthFault), Blink::Slow);
}

void tst_StatusIndicators::clearedConditionsTurnTheLampsGrey()
{
    indicators->processData("01", sample("01", 30, 1, 1, 0));
    indicators->processData("02", sample("02", 253, 0, 0, 0));
    indicators->processData("01", sample("01", 30, 1, 1, 0));
    stepFast();
    stepFast();
    // A lamp has to be lit at this point, otherwise the grey check further down would prove
    // nothing.
    QVERIFY(shown(*service) != INDICATOR_GREY || shown(*openShort) != INDICATOR_GREY);

    indicators->processData("02", sample("02", 10, 0, 0, 0));
    // No blink step follows before the colours are read, so a lamp must be repainted when its
    // level drops to Off and not at the next blink.
    indicators->processData("01", sample("01", 10, 0, 0, 0));
    for (const Lamp lamp : {Lamp::ServiceMode, Lamp::OpenShort, Lamp::EarthFault, Lamp::Settings})
        QCOMPARE(indicators->blinkOf(lamp), Blink::Off);
    for (QLabel *lamp : {service.get(), openShort.get(), earth.get(), settings.get()})
        QCOMPARE(shown(*lamp), INDICATOR_GREY);
    // Blink steps leave dark lamps dark.
    stepFast();
    // Each kind is stepped twice, so both phases are seen whichever one the lamps were in.
    stepSlow();
    stepFast();
    stepSlow();
    for (QLabel *lamp : {service.get(), openShort.get(), earth.get(), settings.get()})
        QCOMPARE(shown(*lamp), INDICATOR_GREY);
}

void tst_StatusIndicators::resetTurnsEverythingOffAtOnce()
{
    indicators->processData("01", sample("01", 30, 2, 13, 0));
    indicators->processData("02", sample("02", 253, 0, 0, 0));
    indicators->processData("01", sample("01", 30, 2, 13, 0));
    QCOMPARE(indicators->blinkOf(Lamp::OpenShort), Blink::Slow);
    for (int i = 0; i < 3; ++i) {
        stepFast();
        stepSlow();
    }

    // The reset takes effect without waiting for a marker sample to close the cycle.
    indicators->resetIndicators();
    for (const Lamp lamp : {Lamp::ServiceMode, Lamp::OpenShort, Lamp::EarthFault, Lamp::Settings})
        QCOMPARE(indicators->blinkOf(lamp), Blink::Off);
    for (QLabel *lamp : {service.get(), openShort.get(), earth.get(), settings.get()})
        QCOMPARE(shown(*lamp), INDICATOR_GREY);

    // The next cycle lights them again (the marker is kept).
    indicators->processData("02", sample("02", 253, 0, 0, 0));
    // Had the reset dropped the marker, 02 would have taken its place above and this sample would
    // not close a cycle; service mode, which comes from 01 alone, would then still be Off.
    indicators->processData("01", sample("01", 30, 2, 13, 0));
    QCOMPARE(indicators->blinkOf(Lamp::ServiceMode), Blink::Fast);
    QCOMPARE(indicators->blinkOf(Lamp::Settings), Blink::Fast);
    QCOMPARE(indicators->blinkOf(Lamp::OpenShort), Blink::Slow);
    QCOMPARE(indicators->blinkOf(Lamp::EarthFault), Blink::Fast);
}

void tst_StatusIndicators::blinkingShowsTheLampColours()
{
    // Service and settings fast, open/short slow, earth fast.
    indicators->processData("01", sample("01", 30, 8, 4, 0));
    indicators->processData("02", sample("02", 253, 0, 0, 0));
    indicators->processData("01", sample("01", 30, 8, 4, 0));
    // There are exactly two timers, so first and last cover both. With them stopped, only the
    // explicit steps below change a phase.
    indicators->findChildren<QTimer *>().first()->stop();
    indicators->findChildren<QTimer *>().last()->stop();

    // Fast steps flip the fast lamps between lit and grey and leave the
    // slow one alone; slow steps do the opposite.
    QList<QColor> serviceSeen, settingsSeen, earthSeen;
    // The phase at this point is not fixed, so the colour is recorded and later compared with
    // itself.
    const QColor slowBefore = shown(*openShort);
    // Four steps make two full blinks, enough to see lit and grey from either starting phase.
    for (int i = 0; i < 4; ++i) {
        stepFast();
        serviceSeen << shown(*service);
        settingsSeen << shown(*settings);
        earthSeen << shown(*earth);
        QCOMPARE(shown(*openShort), slowBefore);
    }
    QVERIFY(serviceSeen.contains(INDICATOR_BLUE) && serviceSeen.contains(INDICATOR_GREY));
    QVERIFY(settingsSeen.contains(INDICATOR_RED) && settingsSeen.contains(INDICATOR_GREY));
    QVERIFY(earthSeen.contains(INDICATOR_AMBER) && earthSeen.contains(INDICATOR_GREY));
    // Two neighbouring steps must differ, so a lamp that changes only on every second step fails.
    QVERIFY(serviceSeen.at(0) != serviceSeen.at(1));

    QList<QColor> slowSeen;
    const QColor fastBefore = shown(*service);
    for (int i = 0; i < 4; ++i) {
        stepSlow();
        slowSeen << shown(*openShort);
        QCOMPARE(shown(*service), fastBefore);
    }
    QVERIFY(slowSeen.contains(INDICATOR_AMBER) && slowSeen.contains(INDICATOR_GREY));
}

void tst_StatusIndicators::lampsFollowTheBusWhenTheMarkerLeaves()
{
    indicators->processData("01", sample("01", 10, 0, 0, 0)); // marker
    indicators->processData("02", sample("02", 10, 0, 0, 0));
    indicators->processData("01", sample("01", 10, 0, 0, 0));
    // 01 is gone (a rescan without it); 02 and 03 go on being polled. After
    // more than a full round without 01 the lamps follow the bus again.
    for (int round = 0; round < 5; ++round) {
        indicators->processData("02", sample("02", 10, 1, 0, 0));
        indicators->processData("03", sample("03", 30, 0, 0, 0));
    }
    QCOMPARE(indicators->blinkOf(Lamp::OpenShort), Blink::Fast);
    QCOMPARE(indicators->blinkOf(Lamp::ServiceMode), Blink::Fast);
    // One PXU now closes each cycle: a cleared condition shows within a round.
    for (int round = 0; round < 2; ++round) {
        // Two rounds are needed when 02 closes the cycle: its first all-well sample still closes
        // one that holds the old state 30 of 03, and only the next close contains all-well samples
        // alone.
        indicators->processData("02", sample("02", 10, 0, 0, 0));
        indicators->processData("03", sample("03", 10, 0, 0, 0));
    }
    QCOMPARE(indicators->blinkOf(Lamp::OpenShort), Blink::Off);
    QCOMPARE(indicators->blinkOf(Lamp::ServiceMode), Blink::Off);
}

void tst_StatusIndicators::silentPxuDoesNotSplitTheCycle()
{
    // 03 does not answer: every failed step of its poll yields a sample.
    // The lamps must keep showing 02's fault at every point of every round.
    for (int round = 0; round < 6; ++round) {
        indicators->processData("01", sample("01", 10, 0, 0, 0));
        // Round 0 is skipped because 02 has not yet reported its fault when 01 closes the first
        // cycle.
        if (round > 0)
            QCOMPARE(indicators->blinkOf(Lamp::OpenShort), Blink::Fast);
        indicators->processData("02", sample("02", 10, 4, 0, 0));
        for (int step = 0; step < 3; ++step) {
            // These values light nothing. If any repeated id closed a cycle, the second of these
            // samples would apply a cycle holding only 03 and switch the lamp Off.
            indicators->processData("03", sample("03", 255, 127, 31, 255));
            if (round > 0)
                QCOMPARE(indicators->blinkOf(Lamp::OpenShort), Blink::Fast);
        }
    }
}

void tst_StatusIndicators::unconfirmedFaultLightsNothing()
{
    indicators->processData("01", sample("01", 10, 0, 0, 0)); // marker
    // An open loop and an earth leakage that the line may have made up.
    indicators->processUnconfirmedRows("01", UnconfirmedRows::with(UnconfirmedRows::with(0, 3), 8));
    // The call above covers rows 3 and 8, loop and earth, for the sample that follows it. State
    // 254 lights nothing by itself, and 01 is the marker, so an unsuppressed fault would show at
    // once.
    indicators->processData("01", sample("01", 254, 1, 4, 0));
    QCOMPARE(indicators->blinkOf(Lamp::OpenShort), Blink::Off);
    QCOMPARE(indicators->blinkOf(Lamp::EarthFault), Blink::Off);
    // The next reply repeats them: now they count.
    indicators->processData("01", sample("01", 254, 1, 4, 0));
    // The same values without a new announcement count in full, so the mark must not outlast one
    // sample.
    QCOMPARE(indicators->blinkOf(Lamp::OpenShort), Blink::Fast);
    QCOMPARE(indicators->blinkOf(Lamp::EarthFault), Blink::Fast);
}

QTEST_MAIN(tst_StatusIndicators)
#include "tst_StatusIndicators.moc"
