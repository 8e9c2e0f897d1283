#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// A site's data log as the logger writes it, of any size: every PXU logged
// once per cycle, port readings drifting, and now and then an episode of
// trouble for one PXU at a time: a loop open, an earth leakage, the
// Disconnected record, or no rows at all while the others go on. Runs
// appended to the same file after a stop (a header line between them) and a
// last line cut by a crash, as on site. Every line is one that
// FileLogger::dataLine wrote for rows the engine's row builder made; only
// the time field (fixed width, last) is put in per cycle.
class SyntheticSiteLog
{
public:
    struct Shape
    {
        int pxus = 128;
        qint64 cycles = 1000;
        int intervalSeconds = 1;
        // Each PXU has an episode every so many cycles, lasting so many.
        qint64 episodeEveryCycles = 3000;
        qint64 episodeCycles = 15;
        int appendedRuns = 2;
        int stopSeconds = 15 * 60; // before each appended run
        bool cutLastLine = true;
    };

    // What write() put in the file.
    struct Written
    {
        qint64 rows = 0;
        qint64 episodes = 0;
        qint64 spanSeconds = 0;
    };

    explicit SyntheticSiteLog(int pxus);
    // A month of this many bytes: the cycle interval stretched to fit 29 days.
    Shape month(qint64 bytes) const;
    bool write(const QString &path, const Shape &shape, Written *written = nullptr) const;

private:
    static constexpr int Variants = 16;
    enum Kind { Healthy, LoopFault, EarthFault, Disconnected, Silent, KindCount };
    int pxus;
    // Per PXU, kind and variant: lines with their time cut off (the last 21 bytes).
    QVector<QVector<QByteArray>> lines;
    qint64 lineBytes = 0; // of a healthy line with its time
};
