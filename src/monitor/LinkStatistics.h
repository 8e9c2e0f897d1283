#pragma once

#include "ExchangeRecord.h"

#include <QMap>
#include <QString>
#include <QVector>

#include <deque>

// Counters of one PXU's link, as gathered from its exchange records.
struct PxuLinkCounters
{
    quint64 requests = 0; // every send, repeats included
    quint64 answers = 0;  // accepted replies
    quint64 timeOuts = 0;
    quint64 badChecks = 0;
    quint64 refusals = 0; // NAK
    quint64 retries = 0;  // sends that were repeats (retry > 0)
    quint64 implausible = 0;
    quint64 wrongAddress = 0;
    quint64 wrongKind = 0;
    // Latency from send to the first reply byte, over every reply that came
    // from the PXU itself (not for time-outs or another PXU's frame).
    qint64 latencyMinMs = -1; // -1: no reply yet
    qint64 latencyMaxMs = -1;
    double latencyMeanMs = -1;
    qint64 latencyP95Ms = -1; // over the most recent LatencySampleSize replies
};

// The bus as a whole.
struct BusLinkFigures
{
    quint64 exchanges = 0;
    qint64 lastPollCycleMs = -1; // the latest complete cycle; -1: none yet
    double meanPollCycleMs = -1; // over the cycles that began in the window
    // Share (0..1) of the recent window during which request or reply bytes
    // were on the wire, at 10 bits a byte and 9600 baud.
    double busLoad = 0;
};

// Link statistics gathered from exchange records: per PXU and for the bus.
// Plain value class without threads; the monitor feeds it in the GUI thread.
// All times come from the records' monotonic clock, so the figures do not
// depend on when the records are drained.
class LinkStatistics
{
public:
    static constexpr int LatencySampleSize = 1000;   // per PXU, for the p95
    static constexpr qint64 DefaultWindowMs = 10000; // bus load and cycle mean
    static constexpr int BitsPerByte = 10;           // start, 8 data, stop
    static constexpr int BaudRate = 9600;

    explicit LinkStatistics(qint64 windowMs = DefaultWindowMs);

    void add(const ExchangeRecord &record);
    void add(const QVector<ExchangeRecord> &records);
    void reset();

    // Addresses seen, ascending.
    QStringList addresses() const;
    PxuLinkCounters counters(const QString &address) const;
    // The same counters over every PXU together.
    PxuLinkCounters total() const;
    BusLinkFigures bus() const;

    // Milliseconds these bytes take on the wire.
    static double wireTimeMs(int byteCount);

private:
    struct PxuTally
    {
        PxuLinkCounters counters;
        double latencySumMs = 0;
        quint64 latencyCount = 0;
        QVector<qint64> latencySample; // ring of LatencySampleSize
        int sampleNext = 0;
    };
    struct WireSpan
    {
        qint64 sentAtMs;
        double wireMs;
    };

    static void countInto(PxuTally &tally, const ExchangeRecord &record);
    static void noteLatency(PxuTally &tally, qint64 latencyMs);
    static PxuLinkCounters summary(const PxuTally &tally);
    void trimWindow(qint64 nowMs);

    qint64 windowMs;
    QMap<QString, PxuTally> tallies;
    PxuTally busTally;
    quint64 exchanges = 0;
    std::deque<WireSpan> recentWire; // records sent within the window
    double recentWireMs = 0;         // their wire time summed
    qint64 firstSentAtMs = -1;       // since the last reset
    qint64 latestEndAtMs = -1;
    qint64 lastCycleStartMs = -1;
    qint64 lastPollCycleMs = -1;
    std::deque<std::pair<qint64, qint64>> recentCycles; // start, length
};
