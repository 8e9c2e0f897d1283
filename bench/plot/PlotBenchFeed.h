#pragma once

#include "Plot.h"

#include <QApplication>
#include <QDateTime>

#include <cmath>

// Four curves set up like the main window's chart (fixed y scales, legend),
// fed one device sample at a time: four values with one time stamp.
class PlotBenchFeed
{
public:
    explicit PlotBenchFeed(Plot &plot)
        : plot(plot)
    {
        plot.setAxisScale(QwtPlot::yLeft, 0.0, 32.0, 10.0);
        plot.setAxisScale(QwtPlot::yRight, -30.0, 140.0, 30.0);
        plot.setAxisTitle(QwtPlot::yLeft, QStringLiteral("V"));
        plot.setAxisTitle(QwtPlot::yRight, QStringLiteral("mA"));
        plot.setLegendVisible(true);
        const char *names[] = {"VPri", "IPri", "VSec", "ISec"};
        const char *colors[] = {"red", "magenta", "orange", "lime"};
        for (int i = 0; i < 4; ++i)
            curves[i] = plot.addCurve(names[i], colors[i], i % 2 ? QwtPlot::yRight : QwtPlot::yLeft);
    }

    // One addData of the next value; every fourth call starts a new sample 200 ms later.
    void addOne()
    {
        const int curve = calls % 4;
        if (curve == 0)
            time += 200.0;
        const double phase = calls / 40.0;
        const double value = curve % 2 ? 60.0 + 40.0 * std::sin(phase) : 24.0 + 2.0 * std::cos(phase);
        plot.addData(curves[curve], value, time);
        ++calls;
    }

    // Up to the cap (30000 stamps), painting now and then as a live window would.
    void fillToCap(int stamps = 30000)
    {
        while (plot.sampleCount() < stamps) {
            addOne();
            if (calls % 400 == 0)
                QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
    }

    Plot &plot;
    int curves[4] = {-1, -1, -1, -1};
    long calls = 0;
    double time = double(QDateTime::currentMSecsSinceEpoch());
};
