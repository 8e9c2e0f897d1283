/*
 * Measures how late a timer fires on a thread and how much processor time that thread uses. start
 * resets the figures, each tick records its delay and then calls tickHandler if set, and stop
 * turns the samples into percentiles.
 */
#include "LatencyProbe.h"

#include <algorithm>
#include <ctime>

LatencyProbe::LatencyProbe(int tickMs)
    : tickMs(tickMs)
{
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(tickMs);
    QObject::connect(&tick, &QTimer::timeout, [this] {
        const qint64 now = clock.nsecsElapsed();
        lateness.push_back(std::max<qint64>(0, now - expectedNs) / 1e6);
        // Counted from now, so one late tick is not charged to the next ones as well.
        expectedNs = now + qint64(this->tickMs) * 1000000;
        if (tickHandler)
            tickHandler();
    });
}

void LatencyProbe::start()
{
    lateness.clear();
    // The clock is per thread, so stop must run on the thread that called start.
    cpuStart = threadCpuSeconds();
    clock.start();
    expectedNs = qint64(tickMs) * 1000000;
    tick.start();
}

LatencyProbe::Figures LatencyProbe::stop()
{
    tick.stop();
    const double wall = clock.nsecsElapsed() / 1e9;
    return {percentile(lateness, 0.5), percentile(lateness, 0.99), percentile(lateness, 1.0),
            (threadCpuSeconds() - cpuStart) / wall * 100.0, wall};
}

double LatencyProbe::threadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

double LatencyProbe::percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    // Nearest rank: five values at 0.5 give 2.5, cut to index 2, the third smallest.
    const size_t index = std::min(values.size() - 1, size_t(p * (values.size() - 1) + 0.5));
    return values[index];
}
