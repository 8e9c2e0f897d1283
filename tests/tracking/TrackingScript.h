#pragma once

#include "TrackingCounter.h"
#include "TrackingRows.h"

#include <QDateTime>
#include <QTimer>
#include <QtTest>

// Drives a counter through a small script of whitespace-separated steps:
//   C / F        start a Commissioning / Fault Finding run and make it ready
//   st=N         set the PxuState of the next samples (default Quiescent)
//   p=N s=N      set the raw primary / secondary current of the next samples
//   l=N e=N      set the loop / earth state of the next samples
//   x / xN       feed one / N samples
//   b0 b1        the primary / secondary blanking timer expires
//   w0 w1        the primary / secondary spacing timer expires
//   m            the secondary first-module timer expires
//   r0 r1        the primary / secondary short reset timer expires
//   t0 t1        the primary / secondary consecutive count timer expires
//   lc           the loop-closed timer expires
class TrackingScript
{
public:
    static inline const QString DEVICE = QStringLiteral("1A");
    static constexpr int QUIESCENT = 10;

    explicit TrackingScript(TrackingCounter &c)
        : counter(c)
    {
    }

    void run(const QString &script)
    {
        const QStringList steps = script.split(' ', Qt::SkipEmptyParts);
        for (const QString &step : steps)
            runStep(step);
    }

    void feed()
    {
        const QString ts = QDateTime::fromMSecsSinceEpoch(time).toString("yyyy-MM-dd: hh:mm:ss:zzz");
        time += 250;
        counter.processData(DEVICE, makeRows(DEVICE, state, loop, primary, secondary, earth, ts));
    }

    double primary = 1000;
    double secondary = 1000;
    int state = QUIESCENT;
    int loop = 0;
    int earth = 0;

private:
    void runStep(const QString &step)
    {
        const SideCounter &p = counter.side(0);
        const SideCounter &s = counter.side(1);
        if (step == "C" || step == "F") {
            counter.initVariables();
            counter.setCommissioning(step == "C");
            counter.setRunning(true);
            counter.processPxuState(TrackingCounter::STATE_FACTORY_RESET_DONE);
            counter.processPxuState(TrackingCounter::STATE_BOOTING);
            QVERIFY(counter.trackingReady());
        } else if (step.startsWith("st=")) {
            state = step.mid(3).toInt();
        } else if (step.startsWith("p=")) {
            primary = step.mid(2).toDouble();
        } else if (step.startsWith("s=")) {
            secondary = step.mid(2).toDouble();
        } else if (step.startsWith("l=")) {
            loop = step.mid(2).toInt();
        } else if (step.startsWith("e=")) {
            earth = step.mid(2).toInt();
        } else if (step.startsWith('x')) {
            const int n = step.size() > 1 ? step.mid(1).toInt() : 1;
            for (int i = 0; i < n; ++i)
                feed();
        } else if (step == "b0") {
            p.blankingTimer->stop();
        } else if (step == "b1") {
            s.blankingTimer->stop();
        } else if (step == "w0") {
            p.spacingTimer->stop();
        } else if (step == "w1") {
            s.spacingTimer->stop();
        } else if (step == "m") {
            s.firstModuleTimer->stop();
        } else if (step == "r0") {
            p.shortResetTimer->stop();
            counter.primaryShortResetTimeout();
        } else if (step == "r1") {
            s.shortResetTimer->stop();
            counter.secondaryShortResetTimeout();
        } else if (step == "t0") {
            counter.primaryConsecutiveCountTimeout();
        } else if (step == "t1") {
            counter.secondaryConsecutiveCountTimeout();
        } else if (step == "lc") {
            counter.loopClosed();
        } else {
            QFAIL(qPrintable("unknown script step " + step));
        }
    }

    TrackingCounter &counter;
    qint64 time = QDateTime(QDate(2026, 12, 18), QTime(9, 0)).toMSecsSinceEpoch();
};
