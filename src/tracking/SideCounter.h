#pragma once

#include <QVector>

class QTimer;

// The counting state of one side of the loop (primary or secondary) during
// one run. The timers belong to the TrackingCounter; the record only points
// at them. GUI thread only.
struct SideCounter
{
    // Mean over at most this many of the latest current samples.
    static constexpr int WINDOW_SIZE = 20;

    int count = 0;  // OBXs counted; never below 0
    int status = 0; // primary 0/1/2, secondary 0/4/8
    bool finished = false;
    bool initialTimersPending = true;
    bool countInSpacingWindow = false; // latest count came while spacingTimer ran
    bool shortDetected = false;        // a short step in the last 4 s
    bool portFault = false;            // the port reported the short sentinel
    QVector<double> window;            // latest raw current samples

    QTimer *spacingTimer = nullptr;
    QTimer *blankingTimer = nullptr;
    QTimer *consecutiveCountTimer = nullptr;
    QTimer *firstModuleTimer = nullptr; // secondary side only
    QTimer *shortResetTimer = nullptr;

    // Run-start values; the timers are left alone.
    void reset()
    {
        count = 0;
        status = 0;
        finished = false;
        initialTimersPending = true;
        countInSpacingWindow = false;
        shortDetected = false;
        portFault = false;
        window.clear();
    }

    // Appends a sample, keeps the latest WINDOW_SIZE and returns their mean.
    double addSample(double value)
    {
        window.append(value);
        if (window.size() > WINDOW_SIZE)
            window.removeFirst();
        return mean();
    }

    // Mean of the window; only meaningful when it is not empty.
    double mean() const
    {
        double sum = 0.0;
        for (double v : window)
            sum += v;
        return window.isEmpty() ? 0.0 : sum / window.size();
    }
};
