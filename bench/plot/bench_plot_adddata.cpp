// Cost of addData() with the time buffer at its cap (30 000 stamps, four
// curves): alone (its replot() call included, which only schedules the paint)
// and per device sample as the window sees it, four addData() calls and the
// one paint the event loop then does.
#include "PlotBenchFeed.h"

#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Plot plot;
    plot.resize(900, 420);
    plot.show();
    PlotBenchFeed feed(plot);
    feed.fillToCap();

    const int calls = 8000;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < calls; ++i)
        feed.addOne();
    const double perCall = timer.nsecsElapsed() / 1000.0 / calls;
    QCoreApplication::processEvents();

    const int samples = 1000;
    timer.restart();
    for (int i = 0; i < samples; ++i) {
        for (int k = 0; k < 4; ++k)
            feed.addOne();
        QCoreApplication::processEvents(); // the paint the replots asked for
    }
    const double perSample = timer.nsecsElapsed() / 1e6 / samples;
    std::printf("bench_plot_adddata: %.1f us per addData at the cap (%d stamps, 4 curves, replot call included); "
                "%.2f ms per device sample with its paint (900x420)\n",
                perCall, plot.sampleCount(), perSample);
    return 0;
}
