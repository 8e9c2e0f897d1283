#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// A night on a site as the data logger writes it, of any size: eight PXUs
// logged every second, port readings drifting, now and then a loop fault,
// an earth fault and a PXU that stops answering for a while. Every line is
// one that FileLogger::dataLine wrote for rows the engine's row builder
// made; only the time field (fixed width, last) is put in per second.
class SyntheticSiteLog
{
public:
    SyntheticSiteLog();
    // Writes header and lines until the file holds at least bytes.
    bool write(const QString &path, qint64 bytes) const;

private:
    static constexpr int Pxus = 8;
    static constexpr int Variants = 64;
    enum Kind { Healthy, LoopFault, EarthFault, Silent, KindCount };
    // Per PXU and kind: lines with their time cut off (the last 21 bytes).
    QVector<QByteArray> lines[Pxus][KindCount];
};
