#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

// The tuning file's values (InstallLayout::tuningFile(), INI format), read in
// one go. The keys and their defaults stand side by side in Constants.h; a
// missing file or key gives the default. The engine, the tracking window
// and the tables each take one snapshot when they are built, so an edited
// file counts from the next one of them on.
//
// Plain value: read() from any thread; a snapshot is copied, never shared.
struct TuningValues
{
    // Misses before a PXU counts as disconnected. Not a number: the default.
    int disconnectedCount;
    // Reply time-out of the poll requests, ms. Not a number, zero or
    // negative: the default (a zero wait would spin the engine).
    int bytesReceivedWaitTime;
    // Between two background probes, ms; 0 (or negative): off. Not a
    // number: the default.
    int discoveryInterval;

    // Tracking thresholds; a value that is not a number reads as 0.
    int shortDetectionCurrent;
    int primaryObxStartupCurrent;
    int secondaryObxStartupCurrent;

    // The table colouring rules: one entry per "column" array element of
    // the table settings group, each holding that element's keys and values.
    QList<QVariantMap> tableColumns;

    // The defaults of every value, as with no tuning file.
    TuningValues();

    // The tuning file in use.
    static TuningValues read();
    static TuningValues read(const QString &fileName);
};
