#pragma once

// What a reader of the engine's samples remembers of each PXU, so that
// silence shows as silence: the last values the PXU itself sent, whether
// its latest sample was the engine's stand-in for a PXU that did not
// answer and since when it has been silent, and how many poll cycles lie
// between its samples. Feed it every sample of every PXU in the order the
// engine emits them (generalInformationUpdated and its answered flag).
//
// Cycles are counted by the samples' timestamps: every sample of one poll
// cycle carries the cycle's time, so each new time seen is a new cycle.
//
// Plain value type; use it from one thread (the reader's).

#include "PxuDataRows.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class LatestSamples
{
public:
    struct Latest
    {
        // The latest sample the PXU answered; empty when none came.
        PxuDataRows answered;
        // The latest sample was the engine's stand-in: the PXU is silent.
        bool silent = false;
        // While silent: the time of the last answered sample, or of the
        // first stand-in when none was answered.
        QDateTime silentSince;
        // take(): poll cycles from the PXU's previous sample to this one (1:
        // the next cycle; more: cycles passed without a sample of it; 0: no
        // previous sample). latest(): cycles from its latest sample to the
        // newest cycle seen (0: it is in the newest cycle).
        int cycles = 0;

        bool isKnown() const { return silent || !answered.rows().isEmpty(); }
        // A cycle passed in which this PXU sent nothing: its latest sample
        // is older than one cycle.
        bool olderThanOneCycle() const { return cycles > 1; }
    };

    // One sample of hexId; returns what is now known of it.
    Latest take(const QString &hexId, const QList<QStringList> &rows, bool answered);
    // What is known of hexId; isKnown() false when nothing is.
    Latest latest(const QString &hexId) const;
    void forget(const QString &hexId) { entries.remove(hexId); }
    void clear();

private:
    struct Entry
    {
        QList<QStringList> answered;
        bool silent = false;
        QDateTime silentSince;
        qint64 cycle = 0;
    };
    Latest describe(const Entry &entry, qint64 cycles) const;

    QHash<QString, Entry> entries;
    QString newestStamp;
    qint64 cycle = 0;
};
