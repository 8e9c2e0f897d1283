#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <functional>
#include <vector>

// How late the event loop of the calling thread serves a precise timer:
// between start() and stop() a tick fires every tickMs, and each time-out's
// delay past its due time is a sample. Lives in the thread it measures.
class LatencyProbe
{
public:
    struct Figures
    {
        double median, p99, max; // ms late
        double threadCpuPercent; // CPU of this thread over the wall time
        double seconds;          // wall time measured
    };

    explicit LatencyProbe(int tickMs = 10);

    // Runs after each sample, e.g. to end the measurement.
    void setOnTick(std::function<void()> onTick) { tickHandler = std::move(onTick); }
    void start();
    Figures stop();
    qint64 elapsedMs() const { return clock.elapsed(); }

    static double threadCpuSeconds();
    // values need not be sorted; 0 for none.
    static double percentile(std::vector<double> values, double p);

private:
    const int tickMs;
    QTimer tick;
    QElapsedTimer clock;
    qint64 expectedNs = 0;
    double cpuStart = 0;
    std::vector<double> lateness;
    std::function<void()> tickHandler;
};
