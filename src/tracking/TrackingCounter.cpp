/*
 * Turns the polled samples of one PXU into a count of OBXs per side and a cause for the end of
 * each side. A sample first passes a factory reset and restart handshake. After that it feeds a
 * running mean per side, and a step above that mean counts one OBX. A side ends on a timeout, a
 * short or a loop that closed again; its end corrects the count, sets a status and, once no
 * tracked side is left, emits the sum. The two side records, the last loop state and the side that
 * faulted first are shared by these steps, so the order inside processData matters.
 */
#include "TrackingCounter.h"

#include "PxuDataRows.h"
#include "TrackingTimeScale.h"

#include <QDateTime>
#include <QTimer>

namespace {

bool isOneOf(int value, std::initializer_list<int> values)
{
    for (int v : values) {
        if (v == value)
            return true;
    }
    return false;
}

} // namespace

// The timers must all exist before initTimerSettings runs, because it dereferences the whole list
// from timers().
TrackingCounter::TrackingCounter(const QString &hexId, int shortDetectionCurrent, int primaryObxStartupCurrent,
                                 int secondaryObxStartupCurrent, const TrackingTimeScale &timeScale, QObject *parent)
    : QObject(parent)
    , m_hexId(hexId)
    , m_shortDetectionCurrent(shortDetectionCurrent)
    , m_primaryObxStartupCurrent(primaryObxStartupCurrent)
    , m_secondaryObxStartupCurrent(secondaryObxStartupCurrent)
    , m_timeScale(timeScale)
{
    m_startTrackingTimer = createTimer(&TrackingCounter::startTracking);
    m_loopClosedTimer = createTimer(&TrackingCounter::loopClosed);

    m_primary.spacingTimer = createTimer(nullptr);
    m_primary.blankingTimer = createTimer(nullptr);
    m_primary.consecutiveCountTimer = createTimer(&TrackingCounter::primaryConsecutiveCountTimeout);
    m_primary.shortResetTimer = createTimer(&TrackingCounter::primaryShortResetTimeout);

    m_secondary.spacingTimer = createTimer(nullptr);
    m_secondary.blankingTimer = createTimer(nullptr);
    m_secondary.consecutiveCountTimer = createTimer(&TrackingCounter::secondaryConsecutiveCountTimeout);
    m_secondary.firstModuleTimer = createTimer(nullptr);
    m_secondary.shortResetTimer = createTimer(&TrackingCounter::secondaryShortResetTimeout);

    initTimerSettings();
    initVariables();
}

// With a null slot the timer is a plain time window: nothing happens when it runs out, and the
// code asks isActive() when the next sample arrives. The counter is the parent and so owns the
// timer.
QTimer *TrackingCounter::createTimer(void (TrackingCounter::*slot)())
{
    auto *timer = new QTimer(this);
    if (slot)
        connect(timer, &QTimer::timeout, this, slot);
    return timer;
}

void TrackingCounter::initTimerSettings()
{
    for (QTimer *timer : timers())
        timer->setSingleShot(true);
}

// A new timer has to be added here as well. Left out, it would repeat, which is the QTimer
// default, and would keep running after stopAllTimers().
QList<QTimer *> TrackingCounter::timers() const
{
    return {m_startTrackingTimer,
            m_loopClosedTimer,
            m_primary.spacingTimer,
            m_primary.blankingTimer,
            m_primary.consecutiveCountTimer,
            m_primary.shortResetTimer,
            m_secondary.spacingTimer,
            m_secondary.blankingTimer,
            m_secondary.consecutiveCountTimer,
            m_secondary.firstModuleTimer,
            m_secondary.shortResetTimer};
}

// Starting a timer that is already running begins its interval anew; increaseCount relies on this
// to extend the windows after a count.
void TrackingCounter::startTimer(QTimer *timer, int productionMs)
{
    timer->start(m_timeScale.interval(productionMs));
}

const SideCounter &TrackingCounter::side(int pxuPort) const
{
    return pxuPort == SecondaryPort ? m_secondary : m_primary;
}

// A port other than SecondaryPort falls through to the primary record, which is why the methods
// that change a side check the port first.
SideCounter &TrackingCounter::sideRef(int pxuPort)
{
    return pxuPort == SecondaryPort ? m_secondary : m_primary;
}

// Run-start values. The mode falls back to Fault Finding, so setCommissioning has to come after
// this call. Timers and the running flag are left as they are; a timer still pending from an
// earlier run could end a side of the new one unless stopAllTimers() is called too.
void TrackingCounter::initVariables()
{
    m_commissioning = false;
    m_trackingReady = false;
    m_factoryResetRequested = false;
    m_factoryResetStarted = false;
    m_factoryResetDone = false;
    m_lastLoopState = 0;
    m_firstFaultSide = 0;
    m_earthLeakageReported = false;
    m_loopLeakageReported = false;
    m_primaryShortSeen = false;
    m_loopOpened = false;
    m_primary.reset();
    m_secondary.reset();
}

void TrackingCounter::setCommissioning(bool commissioning)
{
    m_commissioning = commissioning;
}

void TrackingCounter::setRunning(bool running)
{
    m_running = running;
}

// Stopping emits no timeout, so the sides are not finished and no result appears. The initial
// timers start again only after initVariables() has set their pending flags.
void TrackingCounter::stopAllTimers()
{
    for (QTimer *timer : timers())
        timer->stop();
}

void TrackingCounter::processData(QString hexId, QList<QStringList> dataList)
{
    if (!m_running || hexId != m_hexId)
        return;

    // The device texts are passed on even while the reset handshake still holds back the counting.
    const PxuDataRows rows(dataList);
    emit deviceInformationUpdated(rows.name(), rows.text(PxuDataRows::ModeRow), rows.text(PxuDataRows::LoopRow),
                                  rows.text(PxuDataRows::EarthRow));

    // A missing or unreadable cell counts as 0.
    if (!processPxuState(rows.code(PxuDataRows::ModeRow).value_or(0)))
        return;

    // The counter works in the raw hundredths of a milliampere.
    const double primaryCurrent = rows.cell(PxuDataRows::PrimaryCurrentRow, PxuDataRows::RawColumn).toDouble();
    const double secondaryCurrent = rows.cell(PxuDataRows::SecondaryCurrentRow, PxuDataRows::RawColumn).toDouble();
    const int loopState = rows.code(PxuDataRows::LoopRow).value_or(0);
    const int earthState = rows.code(PxuDataRows::EarthRow).value_or(0);
    // Stored before processCurrent, because that call can already end the secondary side, whose
    // status depends on this loop state.
    m_lastLoopState = loopState;

    // Currents go first so that the means used by processShort include this sample. processShort
    // precedes processLoopClosed, which is where the opening of the loop is noted: the sample that
    // first shows an open loop is therefore not yet examined for shorts.
    processCurrent(primaryCurrent, secondaryCurrent);
    processPlotData(primaryCurrent, secondaryCurrent, rows.preciseTime());
    if (m_loopOpened)
        processShort(loopState, primaryCurrent, secondaryCurrent);
    processLoopClosed(loopState);
    processEarthFault(earthState);
    processLoopLeakageFault(loopState);
}

// Handshake that must complete before samples are counted: reset requested, reset seen executing
// or done, then booting. The result stays true for later samples of the run, whatever state they
// report, apart from the two states that end it.
bool TrackingCounter::processPxuState(int state)
{
    if (state == STATE_FACTORY_RESET_FAILED || state == STATE_DISCONNECTED) {
        // The run ends here. No factory reset goes out after that: the user
        // would see a stopped run while the device loses its settings.
        emit stopRequested();
        return false;
    }

    if (state == STATE_FACTORY_RESET_EXECUTING && m_factoryResetRequested) {
        m_factoryResetStarted = true;
        emit factoryResetCountdownVisibilityRequested(true);
    }

    // A device that reports the finished reset in its first sample skips the request: both earlier
    // flags are set here, so the last check below sends no command. The done flag keeps repeated
    // samples in this state from restarting the timer.
    if (state == STATE_FACTORY_RESET_DONE && !m_factoryResetDone) {
        m_factoryResetDone = true;
        m_factoryResetRequested = true;
        m_factoryResetStarted = true;
        emit factoryResetCountdownVisibilityRequested(false);
        emit countingInformationVisibilityRequested(true);
        startTimer(m_startTrackingTimer, START_TRACKING_MS);
    }

    // A boot seen before the reset has started does not count as the restart that opens the
    // tracking.
    if (state == STATE_BOOTING && m_factoryResetRequested && m_factoryResetStarted)
        m_trackingReady = true;

    if (state != STATE_FACTORY_RESET_DONE && !m_factoryResetRequested) {
        m_factoryResetRequested = true;
        emit commandRequested(FactoryResetCommand);
    }

    return m_trackingReady;
}

void TrackingCounter::processCurrent(double primaryCurrent, double secondaryCurrent)
{
    // The short sentinel is no current: kept out of the mean, it would turn
    // the first real sample after it into a huge "start-up".
    if (!m_primary.finished) {
        // Comes before the sentinel test, so the deadlines run even when the port reports a short
        // from the first sample on.
        checkAndStartIntialTimer(PrimaryPort);
        if (primaryCurrent != PxuDataRows::ShortSentinelValue) {
            const double mean = updateAverageCurrent(PrimaryPort, primaryCurrent);
            if (isStartupDetected(PrimaryPort, primaryCurrent, mean, m_primary.blankingTimer->isActive())) {
                // A short step seen before the first OBX must not cost one OBX when the side later
                // ends as open.
                if (m_primary.count == 0)
                    m_primaryShortSeen = false;
                // Has to be read before increaseCount, which restarts spacingTimer and would make
                // this true for every count.
                m_primary.countInSpacingWindow = m_primary.spacingTimer->isActive();
                increaseCount(PrimaryPort, true);
            }
        }
    }

    if (!m_secondary.finished && m_commissioning) {
        // Also starts firstModuleTimer, which the check below needs: without it the very first
        // sample would find the timer inactive and end the side with a count of 0.
        checkAndStartIntialTimer(SecondaryPort);
        const bool valid = secondaryCurrent != PxuDataRows::ShortSentinelValue;
        const double mean = valid ? updateAverageCurrent(SecondaryPort, secondaryCurrent) : 0.0;
        // No OBX answered on the secondary side in time: nothing to count there.
        if (!m_secondary.firstModuleTimer->isActive() && m_secondary.count == 0) {
            secondaryConsecutiveCountTimeout();
            return;
        }
        if (valid && isStartupDetected(SecondaryPort, secondaryCurrent, mean, m_secondary.blankingTimer->isActive())) {
            m_secondary.countInSpacingWindow = m_secondary.spacingTimer->isActive();
            increaseCount(SecondaryPort, true);
        }
    }
}

void TrackingCounter::processPlotData(double primaryCurrent, double secondaryCurrent, const QDateTime &time)
{
    if (!time.isValid())
        return;
    const double t = double(time.toMSecsSinceEpoch());
    // A sentinel would draw as -400 mA and squash the real curve.
    if (!m_primary.finished && primaryCurrent != PxuDataRows::ShortSentinelValue)
        emit plotPointReady(PrimaryPort, primaryCurrent / 100.0, t);
    if (!m_secondary.finished && m_commissioning && secondaryCurrent != PxuDataRows::ShortSentinelValue)
        emit plotPointReady(SecondaryPort, secondaryCurrent / 100.0, t);
}

// Has two stages. A current step is remembered for SHORT_RESET_MS; a side ends only when the loop
// state reports a short or a port shows the sentinel. The loop state does not tell which side is
// meant, so the remembered step picks it.
void TrackingCounter::processShort(int state, double primaryCurrent, double secondaryCurrent)
{
    if (!m_loopOpened)
        return;

    // The mean already contains this sample, so a full window dampens the step by a twentieth:
    // with a limit of 220, a jump of 230 above a steady current gives 218.5 and is not enough,
    // while 240 gives 228 and is.
    if (!m_primary.shortDetected && !m_primary.window.isEmpty()
        && primaryCurrent - m_primary.mean() > m_shortDetectionCurrent) {
        m_primary.shortDetected = true;
        m_primaryShortSeen = true;
        startTimer(m_primary.shortResetTimer, SHORT_RESET_MS);
    }
    if (!m_secondary.shortDetected && m_commissioning && !m_secondary.window.isEmpty()
        && secondaryCurrent - m_secondary.mean() > m_shortDetectionCurrent) {
        m_secondary.shortDetected = true;
        startTimer(m_secondary.shortResetTimer, SHORT_RESET_MS);
    }

    // In Fault Finding the secondary port is disconnected: what it reports
    // says nothing about the loop.
    const bool primaryFault = primaryCurrent == PxuDataRows::ShortSentinelValue;
    const bool secondaryFault = m_commissioning && secondaryCurrent == PxuDataRows::ShortSentinelValue;
    if (!isLoopShort(state) && !primaryFault && !secondaryFault)
        return;

    // A short overrules a pending closed-loop end, which would otherwise finish the sides later
    // on.
    m_loopClosedTimer->stop();

    if (!m_primary.finished && (primaryFault || m_primary.shortDetected)) {
        m_primary.shortResetTimer->stop();
        if (primaryFault)
            m_primary.portFault = true;
        // Must be set before the side is ended, as the end of the other side corrects its count by
        // it. When both sides qualify in the same sample, the primary is taken as first.
        if (m_firstFaultSide == 0)
            m_firstFaultSide = 1;
        primaryConsecutiveCountTimeout();
    }
    if (m_commissioning && !m_secondary.finished && (secondaryFault || m_secondary.shortDetected)) {
        m_secondary.shortResetTimer->stop();
        if (secondaryFault)
            m_secondary.portFault = true;
        if (m_firstFaultSide == 0)
            m_firstFaultSide = 2;
        secondaryConsecutiveCountTimeout();
    }
}

// Closing only matters after the loop was seen open. A running timer is not restarted, so repeated
// closed samples do not push the end back. If the loop opens again meanwhile, the timer runs on
// and the sides are judged by the latest loop state.
void TrackingCounter::processLoopClosed(int state)
{
    if (!m_loopOpened && isLoopOpen(state))
        m_loopOpened = true;
    if (m_loopOpened && isLoopClosedAgain(state) && !m_loopClosedTimer->isActive())
        startTimer(m_loopClosedTimer, LOOP_CLOSED_MS);
}

bool TrackingCounter::processEarthFault(int earthState)
{
    if (!isEarthLeakage(earthState) || m_earthLeakageReported)
        return false;
    // Set before anyone opens a modal box: samples keep coming meanwhile.
    m_earthLeakageReported = true;
    reportLeakage(EarthLeakage);
    return true;
}

bool TrackingCounter::processLoopLeakageFault(int loopState)
{
    if (!isLoopDcLeakage(loopState) || m_loopLeakageReported)
        return false;
    m_loopLeakageReported = true;
    reportLeakage(LoopLeakage);
    return true;
}

// A position of -1 marks a side that has ended or is not tracked, in contrast to 0, where no OBX
// has been counted yet.
void TrackingCounter::reportLeakage(Leakage kind)
{
    const int primaryPosition = m_primary.finished ? -1 : position(m_primary.count, m_firstFaultSide == 2);
    const int secondaryPosition =
        (m_secondary.finished || !m_commissioning) ? -1 : position(m_secondary.count, m_firstFaultSide == 1);
    emit leakageLocated(kind, primaryPosition, secondaryPosition);
}

// Normally points one past the last counted OBX: a count of 3 gives 4. If the other side failed
// first, one count is taken off beforehand: 3 gives 3, and 1 drops to 0 and stays there.
int TrackingCounter::position(int count, bool otherSideFailedFirst)
{
    int p = count;
    if (otherSideFailedFirst && p > 0)
        --p;
    if (p > 0)
        ++p;
    return p;
}

// Runs once per side and run, on the first sample that reaches the counting, so the time spent on
// the reset does not use up these deadlines.
void TrackingCounter::checkAndStartIntialTimer(int pxuPort)
{
    if (pxuPort == PrimaryPort && m_primary.initialTimersPending) {
        m_primary.initialTimersPending = false;
        startTimer(m_primary.blankingTimer, PRIMARY_INITIAL_BLANKING_MS);
        startTimer(m_primary.consecutiveCountTimer, PRIMARY_CONSECUTIVE_COUNT_MS);
    } else if (pxuPort == SecondaryPort && m_secondary.initialTimersPending) {
        m_secondary.initialTimersPending = false;
        startTimer(m_secondary.blankingTimer, SECONDARY_INITIAL_BLANKING_MS);
        startTimer(m_secondary.consecutiveCountTimer, SECONDARY_CONSECUTIVE_COUNT_MS);
        startTimer(m_secondary.firstModuleTimer, SECONDARY_FIRST_MODULE_MS);
    }
}

double TrackingCounter::updateAverageCurrent(int pxuPort, double newValue)
{
    if (pxuPort != PrimaryPort && pxuPort != SecondaryPort)
        return newValue;
    return sideRef(pxuPort).addSample(newValue);
}

double TrackingCounter::startupThreshold(int pxuPort) const
{
    return pxuPort == PrimaryPort ? m_primaryObxStartupCurrent : m_secondaryObxStartupCurrent;
}

// The mean includes the sample under test. With nineteen samples at 500 and a new one at 520 the
// mean is 501 and the step 19, which exceeds a threshold of 11. The first sample equals its own
// mean and can never trigger.
bool TrackingCounter::isStartupDetected(int pxuPort, double currentValue, double averageCurrent,
                                        bool measurementTimerActive)
{
    if (pxuPort != PrimaryPort && pxuPort != SecondaryPort)
        return false;
    return currentValue - averageCurrent > startupThreshold(pxuPort) && !measurementTimerActive;
}

// restartTimers is true for a detected OBX and false for the corrections at the end of a side,
// where restarting would set a new deadline for a side already finished.
void TrackingCounter::increaseCount(int pxuPort, bool restartTimers)
{
    if (pxuPort != PrimaryPort && pxuPort != SecondaryPort)
        return;
    SideCounter &s = sideRef(pxuPort);
    ++s.count;
    if (restartTimers) {
        const bool primary = pxuPort == PrimaryPort;
        startTimer(s.spacingTimer, primary ? PRIMARY_SPACING_MS : SECONDARY_SPACING_MS);
        startTimer(s.blankingTimer, COUNT_BLANKING_MS);
        startTimer(s.consecutiveCountTimer, primary ? PRIMARY_CONSECUTIVE_COUNT_MS : SECONDARY_CONSECUTIVE_COUNT_MS);
    }
    emit countChanged(pxuPort, s.count);
}

// Stops at 0, so several corrections in a row cannot make the count negative. The signal is
// emitted even when the number stays the same.
void TrackingCounter::decreaseCount(int pxuPort)
{
    if (pxuPort != PrimaryPort && pxuPort != SecondaryPort)
        return;
    SideCounter &s = sideRef(pxuPort);
    s.count = qMax(0, s.count - 1);
    emit countChanged(pxuPort, s.count);
}

// Ends the primary side, whether called by its timer, by a short or by the closed loop. Only the
// first call takes effect, so the corrections are applied once.
void TrackingCounter::primaryConsecutiveCountTimeout()
{
    if (m_primary.finished)
        return;
    m_primary.consecutiveCountTimer->stop();
    m_primary.finished = true;

    // A port fault rules out the connected result even when the loop state reads as connected.
    if (isLoopConnected(m_lastLoopState) && !m_primary.portFault) {
        m_primary.status = PrimaryConnected;
        if (m_primary.countInSpacingWindow)
            decreaseCount(PrimaryPort);
    } else if (m_primary.shortDetected) {
        m_primary.status = PrimaryShort;
        if (m_firstFaultSide == 2)
            decreaseCount(PrimaryPort);
    } else {
        // An open end adds one to a nonzero count, then takes one off for a secondary side that
        // failed first and one for a short step seen since the first OBX. A count of 5 becomes 6
        // without either, and 4 with both.
        m_primary.status = PrimaryOpen;
        if (m_primary.count > 0)
            increaseCount(PrimaryPort, false);
        if (m_firstFaultSide == 2)
            decreaseCount(PrimaryPort);
        if (m_primaryShortSeen)
            decreaseCount(PrimaryPort);
    }

    emit sideFinished(PrimaryPort, m_primary.status);
    showResults();
}

void TrackingCounter::secondaryConsecutiveCountTimeout()
{
    // Fault Finding does not track the secondary side, so it never finishes.
    if (!m_commissioning || m_secondary.finished)
        return;
    m_secondary.consecutiveCountTimer->stop();
    m_secondary.finished = true;
    // Tells whether the latest count, or the start of the side, is so recent that the blanking
    // still runs; in a connected loop this costs one more OBX.
    const bool blanking = m_secondary.blankingTimer->isActive();

    // With a count of 4 the connected case gives 5, less one if the last OBX came within the
    // spacing window and less one during blanking, so 3 at the lowest.
    if (isLoopConnected(m_lastLoopState) && !m_secondary.portFault) {
        m_secondary.status = SecondaryConnected;
        if (m_secondary.count > 0)
            increaseCount(SecondaryPort, false);
        if (m_secondary.countInSpacingWindow)
            decreaseCount(SecondaryPort);
        if (blanking)
            decreaseCount(SecondaryPort);
    } else if (m_secondary.shortDetected) {
        m_secondary.status = SecondaryShort;
        if (m_firstFaultSide == 1)
            decreaseCount(SecondaryPort);
    } else {
        m_secondary.status = SecondaryOpen;
        if (m_secondary.count > 0)
            increaseCount(SecondaryPort, false);
        // After a primary fault a lone OBX is dropped: 1 goes to 2, back to 1 and then to 0. A
        // count of 2 goes to 3 and back to 2, and stays.
        if (m_firstFaultSide == 1) {
            decreaseCount(SecondaryPort);
            if (m_secondary.count == 1)
                decreaseCount(SecondaryPort);
        }
    }

    emit sideFinished(SecondaryPort, m_secondary.status);
    showResults();
}

// Called at the end of either side, but emits only when the last tracked side is done. In Fault
// Finding the secondary record keeps its reset zeros and adds nothing. The status ranges 0/1/2 and
// 0/4/8 do not overlap in the sum, so 9 can only be 1 plus 8.
void TrackingCounter::showResults()
{
    if (!m_primary.finished || (m_commissioning && !m_secondary.finished))
        return;
    emit resultsReady(m_primary.count + m_secondary.count, m_primary.status + m_secondary.status);
}

void TrackingCounter::primaryShortResetTimeout()
{
    m_primary.shortDetected = false;
}

// Without this expiry an old current step would be blamed for a loop short that is reported much
// later.
void TrackingCounter::secondaryShortResetTimeout()
{
    m_secondary.shortDetected = false;
}

// The timer may fire again while closed samples keep coming; both calls then return at once
// because the sides are finished.
void TrackingCounter::loopClosed()
{
    primaryConsecutiveCountTimeout();
    secondaryConsecutiveCountTimeout();
}

// Runs START_TRACKING_MS after the finished reset was seen. Counting still waits for a later
// sample that reports booting.
void TrackingCounter::startTracking()
{
    emit commandRequested(PxuResetCommand);
    emit commandRequested(AudioMuteOnCommand);
    emit trackingStarted();
}

bool TrackingCounter::isLoopOpen(int loopState)
{
    return isOneOf(loopState, {1, 9, 17, 25, 33, 41});
}

// These are the values from 2 to 42 in steps of 8, as the open states run from 1 to 41. Some also
// appear in the leakage list: 18 is both closed again and leaking, so one sample can start the
// closing timer and report a leakage.
bool TrackingCounter::isLoopClosedAgain(int loopState)
{
    return isOneOf(loopState, {2, 10, 18, 26, 34, 42});
}

// 0 counts as connected, and so does a missing or unreadable loop cell, which processData turns
// into 0.
bool TrackingCounter::isLoopConnected(int loopState)
{
    return loopState == 0 || isLoopClosedAgain(loopState);
}

bool TrackingCounter::isLoopShort(int loopState)
{
    return isOneOf(loopState, {4, 6});
}

bool TrackingCounter::isLoopDcLeakage(int loopState)
{
    return isOneOf(loopState, {16, 17, 18, 20, 22, 24, 25, 26});
}

bool TrackingCounter::isEarthLeakage(int earthState)
{
    return earthState >= 4 && earthState <= 7;
}
