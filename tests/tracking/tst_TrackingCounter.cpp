// The counting rules, fed with data rows directly. Timers run with their
// real intervals here, so none of them expires during a test unless the
// test stops it (a timer without action) or calls its slot; one test runs
// the timers on a compressed time scale to see each one reach its slot.

#include "PxuDecoding.h"
#include "TrackingCounter.h"
#include "TrackingScript.h"
#include "TrackingTimeScale.h"

#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

// The tests share the script's PXU id, so rows built here by hand and rows fed by a script reach
// the same counter.
const QString DEVICE = TrackingScript::DEVICE;
const int QUIESCENT = TrackingScript::QUIESCENT;

// Turns the recorded commands into plain numbers in the order they were emitted, so one list
// comparison checks order, repeats and missing commands together.
QList<int> commandsOf(const QSignalSpy &spy)
{
    QList<int> commands;
    for (const QList<QVariant> &args : spy)
        commands << args.at(0).toInt();
    return commands;
}

} // namespace

// Each test works on a fresh, running counter made by init(). It feeds the counter through
// processData(), through the short steps of a TrackingScript, or by calling a method directly, and
// then reads the side state and the recorded signals. The scripts and direct calls are
// synchronous, so a timer can only fire where a test spins the event loop with a QTRY_ macro.
class tst_TrackingCounter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    // Qt Test pairs a slot ending in _data with the slot of the same name: the first fills the
    // table, the second runs once per row. init() runs before every row, so no count or flag
    // carries over between rows.
    void ignoresOtherDevices_data();
    void ignoresOtherDevices();
    void handshake_data();
    void handshake();
    void endingStateStopsProcessing_data();
    void endingStateStopsProcessing();
    void startTrackingCommandsInOrder();

    void averaging_data();
    void averaging();
    void startupTest_data();
    void startupTest();
    void eachSideHasItsOwnThreshold_data();
    void eachSideHasItsOwnThreshold();
    void countsRiseOverMeanIncludingSample_data();
    void countsRiseOverMeanIncludingSample();
    void blanking();
    void productionIntervals();

    void finishing_data();
    void finishing();
    void finishingTwiceChangesNothing();
    void faultFindingIgnoresSecondarySide();
    void loopClosedTimer_data();
    void loopClosedTimer();

    void position_data();
    void position();
    void leakageReportedOnce_data();
    void leakageReportedOnce();
    void plotFeed();

    void timersReachTheirSlots();

private:
    // Replaces the current counter. Pointers and references taken from the old one, such as a
    // side, dangle afterwards.
    void createCounter(const TrackingTimeScale &timeScale);

    // Owned by the test object as QObject parent, so the last counter is deleted with it; earlier
    // ones are deleted by createCounter().
    TrackingCounter *counter = nullptr;
};

void tst_TrackingCounter::initTestCase()
{
    // QSignalSpy stores signal arguments as QVariants, which needs both enum types known to the
    // meta-type system before the first spy is created.
    qRegisterMetaType<TrackingCounter::Command>();
    qRegisterMetaType<TrackingCounter::Leakage>();
}

void tst_TrackingCounter::init()
{
    createCounter(TrackingTimeScale());
}

void tst_TrackingCounter::createCounter(const TrackingTimeScale &timeScale)
{
    // Deleting the null pointer of the first call does nothing.
    delete counter;
    // The two equal numbers are the start-up thresholds of the primary and the secondary side;
    // most expected counts below depend on this 11.
    counter = new TrackingCounter(DEVICE, 220, 11, 11, timeScale, this);
    // Without this the counter ignores even its own device's rows, as the "run not live" row
    // shows.
    counter->setRunning(true);
}

void tst_TrackingCounter::ignoresOtherDevices_data()
{
    QTest::addColumn<QString>("hexId");
    QTest::addColumn<bool>("live");
    // The id is compared exactly: the same id in lower case counts as another device.
    QTest::newRow("lower case") << "1a" << true;
    QTest::newRow("other device") << "1B" << true;
    QTest::newRow("empty") << "" << true;
    // The id matches here, so only the stopped run keeps the sample out.
    QTest::newRow("run not live") << DEVICE << false;
}

void tst_TrackingCounter::ignoresOtherDevices()
{
    QFETCH(QString, hexId);
    QFETCH(bool, live);
    counter->setRunning(live);
    QSignalSpy info(counter, &TrackingCounter::deviceInformationUpdated);
    QSignalSpy commands(counter, &TrackingCounter::commandRequested);
    // A quiescent sample from the tracked PXU in a live run would request the factory reset at
    // once, so silence on all three checks means the row was dropped before the handshake saw it.
    counter->processData(hexId, makeRows(hexId, QUIESCENT, 0, 1000, 1000, 0, ""));
    QCOMPARE(info.count(), 0);
    QCOMPARE(commands.count(), 0);
    QVERIFY(!counter->factoryResetRequested());
}

void tst_TrackingCounter::handshake_data()
{
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<QList<int>>("commands");
    QTest::addColumn<QList<bool>>("countdown"); // visibility requests in order
    QTest::addColumn<bool>("ready");
    QTest::addColumn<bool>("startTimer");

    const int reset = TrackingCounter::FactoryResetCommand;
    // The first sample requests the reset, each 50 shows the countdown, the first 52 hides it and
    // makes the counter ready, and the final 0 starts the tracking timer. The second 52 adds no
    // further hide request.
    QTest::newRow("full sequence") << QList<int>{10, 50, 50, 52, 52, 0} << QList<int>{reset}
                                   << QList<bool>{true, true, false} << true << true;
    // The first 50 only triggers the counter's own reset request. The countdown appears with the
    // second 50, once that request is out.
    QTest::newRow("executing before request shows nothing")
        << QList<int>{50, 50} << QList<int>{reset} << QList<bool>{true} << false << false;
    // Booting counts as the end of a reset only if the reset was seen executing; otherwise the
    // counter stays unready.
    QTest::newRow("booting before reset seen")
        << QList<int>{0, 0} << QList<int>{reset} << QList<bool>{} << false << false;
    // Booting straight after 50 makes the counter ready, but that same sample does not start the
    // timer yet, and the countdown gets no hide request.
    QTest::newRow("booting while executing")
        << QList<int>{10, 50, 0} << QList<int>{reset} << QList<bool>{true} << true << false;
    // A reset already reported as done is accepted as it is: no command goes out, and the next
    // booting sample starts the timer.
    QTest::newRow("already done") << QList<int>{52, 0} << QList<int>{} << QList<bool>{false} << true << true;
    // The request is sent once, not with each quiescent sample.
    QTest::newRow("quiescent only") << QList<int>{10, 10, 10} << QList<int>{reset} << QList<bool>{} << false << false;
}

void tst_TrackingCounter::handshake()
{
    QFETCH(QList<int>, states);
    QFETCH(QList<int>, commands);
    QFETCH(QList<bool>, countdown);
    QFETCH(bool, ready);
    QFETCH(bool, startTimer);

    QSignalSpy commandSpy(counter, &TrackingCounter::commandRequested);
    QSignalSpy countdownSpy(counter, &TrackingCounter::factoryResetCountdownVisibilityRequested);
    QSignalSpy infoSpy(counter, &TrackingCounter::countingInformationVisibilityRequested);
    QSignalSpy infoRows(counter, &TrackingCounter::deviceInformationUpdated);
    for (int state : states)
        counter->processData(DEVICE, makeRows(DEVICE, state, 0, 1000, 1000, 0, ""));

    // Comparing the whole list also fails on a reset command sent twice.
    QCOMPARE(commandsOf(commandSpy), commands);
    QList<bool> shown;
    for (const QList<QVariant> &args : countdownSpy)
        shown << args.at(0).toBool();
    QCOMPARE(shown, countdown);
    QCOMPARE(counter->trackingReady(), ready);
    QCOMPARE(counter->startTrackingTimer()->isActive(), startTimer);
    // The counting information is shown in step with the start of the tracking timer, and once
    // only.
    QCOMPARE(infoSpy.count(), startTimer ? 1 : 0);
    // The device's texts go to the window for every sample, ready or not.
    QCOMPARE(infoRows.count(), states.size());
    QCOMPARE(infoRows.last().at(0).toString(), QString("Hall"));
    // The expected text comes from the same decoding function, so this checks that the state is
    // passed on, not how it is worded.
    QCOMPARE(infoRows.last().at(1).toString(), pxuStateText(PxuState(states.last())));
}

void tst_TrackingCounter::endingStateStopsProcessing_data()
{
    QTest::addColumn<QString>("before"); // script run before the ending state
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("factoryResets");

    QTest::newRow("disconnected first") << "" << 255 << 0;
    QTest::newRow("reset failed first") << "" << 51 << 0;
    // b0 stops the primary blanking timer, so only the ending state can hold the count back: with
    // 1000 and 5000 in the window the mean is 3000 and the rise 2000, far over the threshold of
    // 11.
    QTest::newRow("disconnected while counting") << "C x b0" << 255 << 0;
    QTest::newRow("reset failed while counting") << "C x b0" << 51 << 0;
}

void tst_TrackingCounter::endingStateStopsProcessing()
{
    QFETCH(QString, before);
    QFETCH(int, state);
    QFETCH(int, factoryResets);

    TrackingScript script(*counter);
    script.run(before);
    const int countBefore = counter->side(0).count;
    // The spies start after the script, so the commands and plot points of its handshake and
    // counting are not in the totals.
    QSignalSpy stop(counter, &TrackingCounter::stopRequested);
    QSignalSpy commands(counter, &TrackingCounter::commandRequested);
    QSignalSpy plot(counter, &TrackingCounter::plotPointReady);
    // A rise that would count if the sample were processed.
    counter->processData(DEVICE, makeRows(DEVICE, state, 0, 5000, 1000, 0, "2026-12-18: 09:00:00:000"));

    QCOMPARE(stop.count(), 1);
    // Zero in every row: an ending state does not set off the factory reset, even as the very
    // first sample.
    QCOMPARE(commands.count(), factoryResets);
    QCOMPARE(counter->side(0).count, countBefore);
    QCOMPARE(plot.count(), 0);
}

void tst_TrackingCounter::startTrackingCommandsInOrder()
{
    QSignalSpy commands(counter, &TrackingCounter::commandRequested);
    QSignalSpy started(counter, &TrackingCounter::trackingStarted);
    // Called on a counter that has had no handshake: the method itself does not ask whether the
    // PXU is ready; that is settled before its timer is started.
    counter->startTracking();
    // The order matters to the check: the PXU reset goes first, the mute after it.
    QCOMPARE(commandsOf(commands), (QList<int>{TrackingCounter::PxuResetCommand, TrackingCounter::AudioMuteOnCommand}));
    QCOMPARE(started.count(), 1);
}

void tst_TrackingCounter::averaging_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("samples"); // values 1, 2, ... samples
    QTest::addColumn<double>("mean");
    QTest::addColumn<int>("windowSize");

    QTest::newRow("one sample") << 0 << 1 << 1.0 << 1;
    // The mean of 1 to 20 is 21 / 2 = 10.5, with the window just full.
    QTest::newRow("twenty samples") << 1 << 20 << 10.5 << 20;
    // Samples 1 to 5 have dropped out, leaving 6 to 25 with a mean of 31 / 2 = 15.5.
    QTest::newRow("twenty-five keep the last twenty") << 0 << 25 << 15.5 << 20;
    // For a port other than 0 and 1 the sample itself comes back as the mean, here the last value
    // 5, and neither window grows.
    QTest::newRow("unknown port keeps nothing") << 2 << 5 << 5.0 << 0;
}

void tst_TrackingCounter::averaging()
{
    QFETCH(int, port);
    QFETCH(int, samples);
    QFETCH(double, mean);
    QFETCH(int, windowSize);

    double last = 0;
    for (int i = 1; i <= samples; ++i)
        last = counter->updateAverageCurrent(port, i);
    QCOMPARE(last, mean);
    // Adding both windows shows that an unknown port left no sample on either side.
    const int kept = counter->side(0).window.size() + counter->side(1).window.size();
    QCOMPARE(kept, windowSize);
}

void tst_TrackingCounter::startupTest_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<double>("current");
    QTest::addColumn<bool>("blanking");
    QTest::addColumn<bool>("detected");

    // The rise must be greater than the threshold: 111 - 100 = 11 is not enough, 112 - 100 = 12
    // is.
    QTest::newRow("primary exactly threshold") << 0 << 111.0 << false << false;
    QTest::newRow("primary one hundredth more") << 0 << 112.0 << false << true;
    QTest::newRow("secondary exactly threshold") << 1 << 111.0 << false << false;
    QTest::newRow("secondary one hundredth more") << 1 << 112.0 << false << true;
    // Running blanking overrules a rise of any size, here 400.
    QTest::newRow("blanking running") << 0 << 500.0 << true << false;
    QTest::newRow("fall") << 0 << 50.0 << false << false;
    QTest::newRow("unknown port") << 2 << 500.0 << false << false;
}

void tst_TrackingCounter::startupTest()
{
    QFETCH(int, port);
    QFETCH(double, current);
    QFETCH(bool, blanking);
    QFETCH(bool, detected);
    QCOMPARE(counter->isStartupDetected(port, current, 100.0, blanking), detected);
}

void tst_TrackingCounter::eachSideHasItsOwnThreshold_data()
{
    QTest::addColumn<int>("primaryThreshold");
    QTest::addColumn<int>("secondaryThreshold");
    QTest::addColumn<int>("port");
    QTest::addColumn<double>("current");
    QTest::addColumn<bool>("detected");

    // Mean 100 throughout.
    QTest::newRow("primary 11: rise of 12 counts") << 11 << 30 << 0 << 112.0 << true;
    QTest::newRow("secondary 30: rise of 12 does not") << 11 << 30 << 1 << 112.0 << false;
    QTest::newRow("secondary 30: rise of 30 does not") << 11 << 30 << 1 << 130.0 << false;
    QTest::newRow("secondary 30: rise of 31 counts") << 11 << 30 << 1 << 131.0 << true;
    QTest::newRow("primary 30: rise of 12 does not") << 30 << 11 << 0 << 112.0 << false;
    QTest::newRow("secondary 11: rise of 12 counts") << 30 << 11 << 1 << 112.0 << true;
}

void tst_TrackingCounter::eachSideHasItsOwnThreshold()
{
    QFETCH(int, primaryThreshold);
    QFETCH(int, secondaryThreshold);
    QFETCH(int, port);
    QFETCH(double, current);
    QFETCH(bool, detected);
    // A counter of its own, because the one from init() has 11 on both sides. It needs no
    // setRunning(), since isStartupDetected() answers from its arguments and the thresholds alone.
    TrackingCounter own(DEVICE, 220, primaryThreshold, secondaryThreshold, TrackingTimeScale());
    QCOMPARE(own.isStartupDetected(port, current, 100.0, false), detected);
}

void tst_TrackingCounter::countsRiseOverMeanIncludingSample_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("primaryCount");
    QTest::addColumn<int>("secondaryCount");

    // With one earlier sample the mean is halfway: a step of 22 is a rise of
    // exactly 11 over the mean, a step of 23 one of 11.5.
    QTest::newRow("exactly threshold") << "C x b0 b1 p=1022 s=1022 x" << 0 << 0;
    QTest::newRow("just above") << "C x b0 b1 p=1023 s=1023 x" << 1 << 1;
    QTest::newRow("only primary above") << "C x b0 b1 p=1023 s=1022 x" << 1 << 0;
    // 20 samples at 1000 then 1012: the mean holds 19 old values, the rise
    // is 11.4; the same step after 25 samples counts alike (last 20 only).
    QTest::newRow("window of twenty") << "C x20 b0 p=1012 x" << 1 << 0;
    // The five samples at 2000 have left the window, so the mean is 1000.6 and 1012 counts. Had
    // they stayed, the mean would be about 1192 and the step would be lost.
    QTest::newRow("twenty-five samples") << "C p=2000 x5 p=1000 x20 b0 p=1012 x" << 1 << 0;
    // The mean becomes 1000.55, so the rise is 10.45 and stays under the threshold although the
    // raw step is 11.
    QTest::newRow("small step in full window") << "C x20 b0 p=1011 x" << 0 << 0;
    QTest::newRow("fall is no start-up") << "C x b0 b1 p=900 s=900 x" << 0 << 0;
    // With three values of -40000 in the window, the mean on the return to 1000 would be -23600,
    // and the return would look like a huge rise.
    QTest::newRow("sentinel does not spoil the mean") << "C x b0 p=-40000 x3 p=1000 x" << 0 << 0;
}

void tst_TrackingCounter::countsRiseOverMeanIncludingSample()
{
    QFETCH(QString, script);
    QFETCH(int, primaryCount);
    QFETCH(int, secondaryCount);
    QSignalSpy counts(counter, &TrackingCounter::countChanged);
    TrackingScript(*counter).run(script);
    QCOMPARE(counter->side(0).count, primaryCount);
    QCOMPARE(counter->side(1).count, secondaryCount);
    // One signal per counted OBX: samples that count nothing emit nothing.
    QCOMPARE(counts.count(), primaryCount + secondaryCount);
    // When one sample raises both sides, the primary is handled first; the signal carries the port
    // and its new count.
    if (primaryCount > 0)
        QCOMPARE(counts.first(), (QList<QVariant>{0, 1}));
}

void tst_TrackingCounter::blanking()
{
    TrackingScript script(*counter);
    script.run("C x");
    // These references follow the live sides, so the checks below see the effect of each later
    // script step.
    const SideCounter &p = counter->side(0);
    const SideCounter &s = counter->side(1);
    QVERIFY(p.blankingTimer->isActive());
    QVERIFY(s.blankingTimer->isActive());

    // Rises during the first blanking are not counted.
    script.run("p=1500 s=1500 x");
    // The rise was large, 1500 against a mean of 1250, so only blanking can have suppressed it.
    QCOMPARE(p.count, 0);
    QCOMPARE(s.count, 0);

    // Once it has expired a rise counts, and the count restarts blanking.
    script.run("b0 b1 p=2000 s=2000 x");
    QCOMPARE(p.count, 1);
    QCOMPARE(s.count, 1);
    QVERIFY(p.blankingTimer->isActive());
    // 2500 lies 750 over the mean of 1750, yet it falls into the blanking that the last count
    // restarted.
    script.run("p=2500 s=2500 x");
    QCOMPARE(p.count, 1);
    QCOMPARE(s.count, 1);
}

void tst_TrackingCounter::productionIntervals()
{
    TrackingScript script(*counter);
    QSignalSpy started(counter, &TrackingCounter::countingInformationVisibilityRequested);
    script.run("C");
    QCOMPARE(counter->startTrackingTimer()->interval(), 15000);

    // The first sample after the start of tracking starts these five timers; spacing timers only
    // come into play with a count.
    script.run("x");
    const SideCounter &p = counter->side(0);
    const SideCounter &s = counter->side(1);
    QCOMPARE(p.blankingTimer->interval(), 22000);
    QCOMPARE(p.consecutiveCountTimer->interval(), 70000);
    QCOMPARE(s.blankingTimer->interval(), 24000);
    QCOMPARE(s.consecutiveCountTimer->interval(), 100000);
    QCOMPARE(s.firstModuleTimer->interval(), 50000);

    script.run("b0 b1 p=1100 s=1100 x");
    QCOMPARE(p.spacingTimer->interval(), 23000);
    // Blanking after a count is shorter than the first one: 16 s instead of 22 s on the primary
    // and 24 s on the secondary side.
    QCOMPARE(p.blankingTimer->interval(), 16000);
    QCOMPARE(p.consecutiveCountTimer->interval(), 70000);
    QCOMPARE(s.spacingTimer->interval(), 33000);
    QCOMPARE(s.blankingTimer->interval(), 16000);
    QCOMPARE(s.consecutiveCountTimer->interval(), 100000);

    // A short step after the loop was opened, and the loop closing again.
    script.run("l=1 x p=1500 s=1500 x");
    QVERIFY(p.shortResetTimer->isActive());
    QCOMPARE(p.shortResetTimer->interval(), 4000);
    QCOMPARE(s.shortResetTimer->interval(), 4000);
    script.run("l=2 x");
    QCOMPARE(counter->loopClosedTimer()->interval(), 4000);

    // Each timer marks one deadline; a repeating one would call its slot again until stopped.
    for (QTimer *timer : counter->timers())
        QVERIFY(timer->isSingleShot());
    // The start and loop-closed timers, four on each side (blanking, spacing, consecutive count,
    // short reset) and the secondary's first-module timer make eleven. This number has to follow
    // when timers() changes.
    QCOMPARE(counter->timers().size(), 11);
    counter->stopAllTimers();
    for (QTimer *timer : counter->timers())
        QVERIFY(!timer->isActive());
}

void tst_TrackingCounter::finishing_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("primaryCount");
    QTest::addColumn<int>("primaryStatus"); // -1: not finished
    QTest::addColumn<int>("secondaryCount");
    QTest::addColumn<int>("secondaryStatus"); // -1: not finished
    // The sum of the side statuses. The primary uses 0 connected, 1 open, 2 short, the secondary
    // 0, 4 and 8, so each sum stands for one pair: 6 is primary short with secondary open.
    QTest::addColumn<int>("resultSum");       // -1: no result yet
    QTest::addColumn<int>("firstFaultSide");

    // Counting three OBXs on a side, well apart (spacing expired) or close
    // together (the third inside the spacing window).
    const QString p3 = " b0 w0 p=1100 x b0 w0 p=1200 x b0 w0 p=1300 x";
    // Each value clears the mean including itself: 1100 against 1050, 1200 against 1100, 1300
    // against 1150. b0 comes first in every step because the count before it restarted blanking.
    const QString p3close = " b0 w0 p=1100 x b0 w0 p=1200 x b0 p=1300 x";
    const QString s2 = " b1 w1 s=1100 x b1 w1 s=1200 x";

    QTest::newRow("primary connected") << "C x" + p3 + " t0" << 3 << 0 << 0 << -1 << -1 << 0;
    // Three rises were counted, but the last came while the spacing timer was still running, so
    // the finish takes it back: 3 - 1 = 2.
    QTest::newRow("primary connected, last in spacing window")
        << "C x" + p3close + " t0" << 2 << 0 << 0 << -1 << -1 << 0;
    QTest::newRow("primary open adds the far module") << "C x" + p3 + " l=1 x t0" << 4 << 1 << 0 << -1 << -1 << 0;
    // With nothing counted no far module is added, so the side ends at 0.
    QTest::newRow("primary open without modules") << "C x l=1 x t0" << 0 << 1 << 0 << -1 << -1 << 0;
    // The rise to 1600 after the loop opened is a short step. r0 lets it lapse, so the side ends
    // open, but without the far module: 3, not 4.
    QTest::newRow("primary open after a short step")
        << "C x" + p3 + " l=1 x p=1600 x r0 t0" << 3 << 1 << 0 << -1 << -1 << 0;
    QTest::newRow("primary short") << "C x" + p3 + " l=1 x p=1600 l=4 x" << 3 << 2 << 0 << -1 << -1 << 1;
    // A port fault finishes the side at once, without t0, and makes it the first fault side. With
    // no short step before it, it is treated as open and the far module is added: 3 + 1 = 4.
    QTest::newRow("primary port fault without short step is open")
        << "C x" + p3 + " l=1 x p=-40000 x" << 4 << 1 << 0 << -1 << -1 << 1;
    QTest::newRow("primary port fault after short step is short")
        << "C x" + p3 + " l=1 x p=1600 x p=-40000 x" << 3 << 2 << 0 << -1 << -1 << 1;
    // The secondary side fails first with nothing counted and status 4. The primary then finishes
    // open but gets no far module, so it stays at 3, and the sum is 1 + 4 = 5.
    QTest::newRow("primary open after secondary failed first")
        << "C x" + p3 + " l=1 x s=-40000 x t0" << 3 << 1 << 0 << 4 << 5 << 2;
    // The secondary ends open at 2 + 1 = 3. The primary's short comes second and costs it one OBX:
    // 3 - 1 = 2.
    QTest::newRow("primary short after secondary failed first")
        << "C x" + p3 + s2 + " l=1 x s=-40000 x p=1600 l=4 x" << 2 << 2 << 3 << 4 << 6 << 2;

    // Unlike the primary, a connected secondary side gains one if its blanking has expired at the
    // finish: 2 + 1 = 3.
    QTest::newRow("secondary connected adds one") << "C x" + s2 + " b1 t1" << 0 << -1 << 3 << 0 << -1 << 0;
    // Both corrections apply and cancel out: one off for the spacing window, one on for expired
    // blanking, so 2 - 1 + 1 = 2.
    QTest::newRow("secondary connected, last in spacing window")
        << "C x b1 w1 s=1100 x b1 s=1200 x b1 t1" << 0 << -1 << 2 << 0 << -1 << 0;
    QTest::newRow("secondary connected while blanking") << "C x" + s2 + " t1" << 0 << -1 << 2 << 0 << -1 << 0;
    // Only the spacing correction is left, as blanking still runs: 2 - 1 = 1.
    QTest::newRow("secondary connected, spacing and blanking")
        << "C x b1 w1 s=1100 x b1 s=1200 x t1" << 0 << -1 << 1 << 0 << -1 << 0;
    QTest::newRow("secondary open") << "C x" + s2 + " l=1 x t1" << 0 << -1 << 3 << 4 << -1 << 0;
    QTest::newRow("secondary short") << "C x" + s2 + " l=1 x s=1600 l=4 x" << 0 << -1 << 2 << 8 << -1 << 2;
    // The primary fails first without modules and ends at 0, open. The secondary short then loses
    // one, 2 - 1 = 1, and the sum is 1 + 8 = 9.
    QTest::newRow("secondary short after primary failed first")
        << "C x" + s2 + " l=1 x p=-40000 x s=1600 l=4 x" << 0 << 1 << 1 << 8 << 9 << 1;
    QTest::newRow("secondary open after primary failed first")
        << "C x" + s2 + " l=1 x p=-40000 x t1" << 0 << 1 << 2 << 4 << 5 << 1;
    // A single OBX is dropped when the other side failed first, whereas two stay two in the row
    // above. position() gives the same numbers for these counts.
    QTest::newRow("secondary open after primary failed first, one left")
        << "C x b1 w1 s=1100 x l=1 x p=-40000 x t1" << 0 << 1 << 0 << 4 << 5 << 1;
    // If no module has been counted when the first-module time is over, the next sample finishes
    // the secondary side as connected with 0.
    QTest::newRow("secondary first-module rule") << "C x m x" << 0 << -1 << 0 << 0 << -1 << 0;
    QTest::newRow("first-module rule waits for a module") << "C x b1 s=1100 x m x" << 0 << -1 << 1 << -1 << -1 << 0;

    QTest::newRow("both connected") << "C x" + p3 + s2 + " b1 t0 t1" << 3 << 0 << 3 << 0 << 0 << 0;
    // lc finishes both sides by the present loop state. The loop has closed again, so the earlier
    // opening leaves no trace in counts or statuses.
    QTest::newRow("loop closed again finishes both")
        << "C x" + p3 + s2 + " l=1 x l=2 x b1 lc" << 3 << 0 << 3 << 0 << 0 << 0;
    // One sample shorts both sides, and the primary is handled first: it keeps its 3 and becomes
    // the first fault side, while the secondary drops to 2 - 1 = 1. The sum is 2 + 8 = 10.
    QTest::newRow("loop short finishes both")
        << "C x" + p3 + s2 + " l=1 x p=1600 s=1600 l=4 x" << 3 << 2 << 1 << 8 << 10 << 1;
    // In fault finding the result is ready as soon as the primary side has finished, and the sum
    // is its status alone.
    QTest::newRow("fault finding needs primary only") << "F x" + p3 + " t0" << 3 << 0 << 0 << -1 << 0 << 0;
    // The loop is still open when lc runs, so the side finishes as open, with the far module
    // added, not as connected.
    QTest::newRow("fault finding open") << "F x" + p3 + " l=1 x lc" << 4 << 1 << 0 << -1 << 1 << 0;
}

void tst_TrackingCounter::finishing()
{
    QFETCH(QString, script);
    QFETCH(int, primaryCount);
    QFETCH(int, primaryStatus);
    QFETCH(int, secondaryCount);
    QFETCH(int, secondaryStatus);
    QFETCH(int, resultSum);
    QFETCH(int, firstFaultSide);

    QSignalSpy finished(counter, &TrackingCounter::sideFinished);
    QSignalSpy results(counter, &TrackingCounter::resultsReady);
    QSignalSpy counts(counter, &TrackingCounter::countChanged);
    TrackingScript(*counter).run(script);

    const SideCounter &p = counter->side(0);
    const SideCounter &s = counter->side(1);
    QCOMPARE(p.count, primaryCount);
    QCOMPARE(p.finished, primaryStatus >= 0);
    // The status means something only on a finished side, so it is not compared otherwise.
    if (primaryStatus >= 0)
        QCOMPARE(p.status, primaryStatus);
    QCOMPARE(s.count, secondaryCount);
    QCOMPARE(s.finished, secondaryStatus >= 0);
    if (secondaryStatus >= 0)
        QCOMPARE(s.status, secondaryStatus);
    // 0 means no fault, 1 the primary side, 2 the secondary. The first failure decides it, and a
    // later one on the other side does not change it.
    QCOMPARE(counter->firstFaultSide(), firstFaultSide);

    // One finish signal per finished side, carrying its status.
    QCOMPARE(finished.count(), int(primaryStatus >= 0) + int(secondaryStatus >= 0));
    for (const QList<QVariant> &args : finished)
        QCOMPARE(args.at(1).toInt(), args.at(0).toInt() == 0 ? primaryStatus : secondaryStatus);
    // The labels always show the final counts.
    for (int port = 0; port < 2; ++port) {
        // A side that emits no count signal is taken to show 0. Otherwise the last signal per port
        // must match the final count, which catches a correction made at the finish without
        // telling the window.
        int shown = 0;
        for (const QList<QVariant> &args : counts) {
            if (args.at(0).toInt() == port)
                shown = args.at(1).toInt();
        }
        QCOMPARE(shown, port == 0 ? primaryCount : secondaryCount);
    }
    QCOMPARE(results.count(), resultSum >= 0 ? 1 : 0);
    if (resultSum >= 0) {
        QCOMPARE(results.first().at(0).toInt(), primaryCount + secondaryCount);
        QCOMPARE(results.first().at(1).toInt(), resultSum);
    }
}

void tst_TrackingCounter::finishingTwiceChangesNothing()
{
    TrackingScript script(*counter);
    // One counted OBX plus the far module of an open loop gives 2.
    script.run("C x b0 p=1100 x l=1 x t0");
    QCOMPARE(counter->side(0).count, 2);
    QSignalSpy finished(counter, &TrackingCounter::sideFinished);
    QSignalSpy counts(counter, &TrackingCounter::countChanged);
    QSignalSpy plot(counter, &TrackingCounter::plotPointReady);
    script.run("t0 lc b0 p=1500 x p=-40000 x");
    QCOMPARE(finished.count(), 1); // only the secondary, through loopClosed
    QCOMPARE(finished.first().at(0).toInt(), 1);
    QCOMPARE(counter->side(0).count, 2);
    QCOMPARE(counts.count(), 0);
    // With both sides finished, not even the plot gets the later samples.
    QCOMPARE(plot.count(), 0);

    // decreaseCount never goes below 0 and still rewrites the label.
    QSignalSpy zero(counter, &TrackingCounter::countChanged);
    counter->decreaseCount(1);
    counter->decreaseCount(1);
    QCOMPARE(counter->side(1).count, 0);
    QCOMPARE(zero.count(), 2);
    QCOMPARE(zero.last(), (QList<QVariant>{1, 0}));
    // Ports outside 0 and 1 are ignored without a signal, so the total stays at 2.
    counter->increaseCount(5);
    counter->decreaseCount(-1);
    QCOMPARE(zero.count(), 2);
}

void tst_TrackingCounter::faultFindingIgnoresSecondarySide()
{
    QSignalSpy finished(counter, &TrackingCounter::sideFinished);
    QSignalSpy plot(counter, &TrackingCounter::plotPointReady);
    QSignalSpy leak(counter, &TrackingCounter::leakageLocated);
    TrackingScript script(*counter);
    // Secondary rises, a secondary port fault, the first-module time passing
    // and a closed loop: none of it touches the secondary side.
    script.run("F x b0 p=1100 s=1500 x s=2000 x l=1 s=-40000 x e=4 x l=2 x");
    const SideCounter &s = counter->side(1);
    QCOMPARE(s.count, 0);
    QVERIFY(!s.finished);
    // The secondary's samples are not even averaged, so its values cannot linger in the window.
    QVERIFY(s.window.isEmpty());
    QVERIFY(!s.blankingTimer->isActive());
    QVERIFY(!s.firstModuleTimer->isActive());
    // The -40000 on the secondary port is no fault in this mode; otherwise the primary's positions
    // would be worked out as if the other side had failed first.
    QCOMPARE(counter->firstFaultSide(), 0);
    QVERIFY(!counter->side(0).finished);
    for (const QList<QVariant> &args : plot)
        QCOMPARE(args.at(0).toInt(), 0);
    QCOMPARE(leak.count(), 1);
    QCOMPARE(leak.first().at(1).toInt(), 2); // one counted, the leak lies beyond it
    // -1 marks a side for which no position is reported.
    QCOMPARE(leak.first().at(2).toInt(), -1);

    counter->loopClosed();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first(), (QList<QVariant>{0, 0}));
    QVERIFY(!s.finished);
}

void tst_TrackingCounter::loopClosedTimer_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("loopOpened");
    QTest::addColumn<bool>("running");

    // Going from open to 0 is not the closed-again state, so the timer stays off, while the memory
    // of the opening remains.
    QTest::newRow("ok never starts it") << "C x l=1 x l=0 x" << true << false;
    QTest::newRow("closed again without open first") << "C x l=2 x" << false << false;
    QTest::newRow("open then closed again") << "C x l=1 x l=2 x" << true << true;
    // The leakage value 16 on top changes nothing: 17 still counts as open and 18 as closed again.
    QTest::newRow("open memory with leakage") << "C x l=17 x l=18 x" << true << true;
    QTest::newRow("short inside its time stops it") << "C x l=1 x l=2 x l=4 x" << true << false;
    // Here the loop state is 0 in the same sample, so nothing restarts the timer after the port
    // fault has stopped it.
    QTest::newRow("sentinel inside its time stops it") << "C x l=1 x l=2 x l=0 p=-40000 x" << true << false;
    // The same sample's loop state, still closed again, starts it anew.
    QTest::newRow("sentinel with loop still closed again") << "C x l=1 x l=2 x p=-40000 x" << true << true;
    QTest::newRow("open memory is not open") << "C x l=2 x l=10 x" << false << false;
}

void tst_TrackingCounter::loopClosedTimer()
{
    QFETCH(QString, script);
    QFETCH(bool, loopOpened);
    QFETCH(bool, running);
    TrackingScript(*counter).run(script);
    // Once set, this stays true after the loop has closed again, which is how a state of 2 can be
    // told from one with no opening before it.
    QCOMPARE(counter->loopOpened(), loopOpened);
    QCOMPARE(counter->loopClosedTimer()->isActive(), running);
}

void tst_TrackingCounter::position_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("otherFirst");
    QTest::addColumn<int>("position");
    QTest::newRow("none") << 0 << false << 0;
    // Normally the fault lies one beyond the last counted OBX, hence 1 + 1 = 2; with none counted
    // the position stays 0.
    QTest::newRow("one") << 1 << false << 2;
    QTest::newRow("three") << 3 << false << 4;
    QTest::newRow("none, other first") << 0 << true << 0;
    // After the other side failed first, nothing is added: a single OBX gives 0, and from two on
    // the count itself is the position.
    QTest::newRow("one, other first") << 1 << true << 0;
    QTest::newRow("two, other first") << 2 << true << 2;
    QTest::newRow("three, other first") << 3 << true << 3;
}

void tst_TrackingCounter::position()
{
    QFETCH(int, count);
    QFETCH(bool, otherFirst);
    QFETCH(int, position);
    QCOMPARE(TrackingCounter::position(count, otherFirst), position);
}

void tst_TrackingCounter::leakageReportedOnce_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("primaryPosition");
    QTest::addColumn<int>("secondaryPosition");

    // Leaves two OBXs counted on the primary side and one on the secondary, so the usual positions
    // are 2 + 1 = 3 and 1 + 1 = 2.
    const QString counted = "C x b0 w0 p=1100 x b0 w0 p=1200 x b1 s=1100 x";
    QTest::newRow("earth leakage") << counted + " e=4 x e=5 x e=4 x" << int(TrackingCounter::EarthLeakage) << 3 << 2;
    QTest::newRow("earth leakage plus open")
        << counted + " e=6 x2 e=7 x" << int(TrackingCounter::EarthLeakage) << 3 << 2;
    QTest::newRow("loop dc leakage") << counted + " l=16 x l=20 x" << int(TrackingCounter::LoopLeakage) << 3 << 2;
    QTest::newRow("no modules yet") << "C x l=16 x2" << int(TrackingCounter::LoopLeakage) << 0 << 0;
    QTest::newRow("finished side not reported")
        << counted + " t0 e=4 x" << int(TrackingCounter::EarthLeakage) << -1 << 2;
    // The port fault finishes the primary side, hence -1. The secondary has one OBX and the other
    // side failed first, so position(1, true) gives 0.
    QTest::newRow("after primary failed first")
        << counted + " l=1 x p=-40000 x l=16 x" << int(TrackingCounter::LoopLeakage) << -1 << 0;
    QTest::newRow("fault finding") << "F x b0 p=1100 x e=4 x" << int(TrackingCounter::EarthLeakage) << 2 << -1;
}

void tst_TrackingCounter::leakageReportedOnce()
{
    QFETCH(QString, script);
    QFETCH(int, kind);
    QFETCH(int, primaryPosition);
    QFETCH(int, secondaryPosition);

    QSignalSpy leak(counter, &TrackingCounter::leakageLocated);
    TrackingScript(*counter).run(script);
    QCOMPARE(leak.count(), 1);
    QCOMPARE(leak.first().at(0).toInt(), kind);
    QCOMPARE(leak.first().at(1).toInt(), primaryPosition);
    QCOMPARE(leak.first().at(2).toInt(), secondaryPosition);
    QVERIFY(kind == TrackingCounter::EarthLeakage ? counter->earthLeakageReported() : counter->loopLeakageReported());
    // The same states again in this run change nothing; a new run reports again.
    QVERIFY(!counter->processEarthFault(4) || kind != TrackingCounter::EarthLeakage);
    // Each of these two checks binds only for the kind this row has reported; the other kind is
    // new to the run and may still be accepted.
    QVERIFY(!counter->processLoopLeakageFault(16) || kind != TrackingCounter::LoopLeakage);
    // Starts a new run in the counter's memory: both reported flags are cleared, so the same
    // states are accepted again.
    counter->initVariables();
    QVERIFY(counter->processEarthFault(4));
    QVERIFY(counter->processLoopLeakageFault(16));
    QVERIFY(!counter->processEarthFault(3));
    QVERIFY(!counter->processLoopLeakageFault(2));
}

void tst_TrackingCounter::plotFeed()
{
    QSignalSpy plot(counter, &TrackingCounter::plotPointReady);
    TrackingScript script(*counter);
    script.run("C p=1234 s=-150 x");
    // Only the sample after the handshake is drawn, one point per side; the handshake's own
    // samples draw nothing.
    QCOMPARE(plot.count(), 2);
    QCOMPARE(plot.at(0).at(0).toInt(), 0);
    // Currents arrive in hundredths, so 1234 is drawn as 12.34.
    QCOMPARE(plot.at(0).at(1).toDouble(), 12.34);
    QCOMPARE(plot.at(1).at(0).toInt(), 1);
    // Negative currents are drawn like others; it takes the -40000 of a port fault to leave a
    // point out.
    QCOMPARE(plot.at(1).at(1).toDouble(), -1.5);
    // The device's time stamp is read as local time, so the expected value is built from a local
    // QDateTime and holds in any time zone.
    const double expected = double(QDateTime(QDate(2026, 12, 18), QTime(9, 0)).toMSecsSinceEpoch());
    QCOMPARE(plot.at(0).at(2).toDouble(), expected);

    // A shorted port draws nothing; a broken time stamp draws nothing.
    script.run("p=-40000 x");
    QCOMPARE(plot.count(), 3);
    QCOMPARE(plot.last().at(0).toInt(), 1);
    counter->processData(DEVICE, makeRows(DEVICE, QUIESCENT, 0, 1000, 1000, 0, "yesterday"));
    // The stamp is shared by both sides, so neither gets a point.
    QCOMPARE(plot.count(), 3);
}

void tst_TrackingCounter::timersReachTheirSlots()
{
    // Shortest interval 16 ms (the short reset), a wait the tests only ever sit out.
    createCounter(TrackingTimeScale(250.0));
    QSignalSpy commands(counter, &TrackingCounter::commandRequested);
    QSignalSpy results(counter, &TrackingCounter::resultsReady);
    TrackingScript script(*counter);
    // The script leaves the tracking timer running, here 15000 / 250 = 60 ms, instead of calling
    // its slot.
    script.run("C");
    QTRY_COMPARE_WITH_TIMEOUT(commands.count(), 2, 10000); // startTracking

    script.run("x l=1 x p=1500 x");
    // Checked before the next line spins the event loop, as the reset timer can fire only there.
    QVERIFY(counter->side(0).shortDetected);
    QTRY_VERIFY_WITH_TIMEOUT(!counter->side(0).shortDetected, 10000);
    // Both consecutive count timers finish their sides (connected: loop 0).
    script.run("l=0 x");
    // The primary's time is 70000 / 250 = 280 ms and the secondary's at most 400 ms, so the limit
    // of 10 s only matters on failure.
    QTRY_COMPARE_WITH_TIMEOUT(results.count(), 1, 10000);
    QVERIFY(counter->side(0).finished);
    QVERIFY(counter->side(1).finished);

    // The loop-closed timer finishes both sides after the loop came back.
    script.run("C x l=1 x l=2 x");
    // C begins a new run on the same counter, so the second result shows that the finished sides
    // were reset.
    QTRY_COMPARE_WITH_TIMEOUT(results.count(), 2, 10000);
    QCOMPARE(results.last().at(1).toInt(), 0);
}

// Timers and signals need only a core application, so the test runs without a display.
QTEST_GUILESS_MAIN(tst_TrackingCounter)
#include "tst_TrackingCounter.moc"
