// Heap held by the chart at its cap, and what another cap's worth of samples
// adds to it (should be nothing: the buffers stop growing).
#include "PlotBenchFeed.h"

#include <malloc.h>

#include <cstdio>

namespace {
double heapKiB()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / 1024.0;
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Plot plot;
    plot.resize(900, 420);
    plot.show();
    PlotBenchFeed feed(plot);
    QCoreApplication::processEvents();
    const double empty = heapKiB();

    feed.fillToCap();
    const double atCap = heapKiB();
    for (int i = 0; i < 30000; ++i) {
        feed.addOne();
        if (i % 400 == 0)
            QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    const double afterMore = heapKiB();

    std::printf("bench_plot_memory: %.0f KiB above the empty chart at the cap (%d stamps, 4 curves; "
                "raw buffers %.0f KiB), %+.0f KiB after 30000 more stamps\n",
                atCap - empty, plot.sampleCount(), 5 * 30001 * sizeof(double) / 1024.0, afterMore - atCap);
    return 0;
}
