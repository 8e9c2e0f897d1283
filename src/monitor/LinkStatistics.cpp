/*
 * Turns exchange records into counters and latencies per PXU and for the bus, plus poll cycle
 * times and a bus load over a sliding window. add() tallies a record under its address and in
 * busTally, unless it is an empty-address probe or was interrupted, then books its wire time and
 * any cycle start, and finally trims the window. Mean, percentile and load are derived from the
 * sums when asked for. Time moves only with the records, so without new ones the window stands
 * still.
 */
#include "LinkStatistics.h"

#include "EmptyAddressProbe.h"

#include <algorithm>

namespace {

// Replies that came from the addressed PXU, so their delay is its latency.
// A frame of another address or the bytes before a time-out say nothing
// about this PXU.
bool replyIsFromPxu(ExchangeRecord::Outcome outcome)
{
    using O = ExchangeRecord::Outcome;
    return outcome == O::Accepted || outcome == O::Refused || outcome == O::BadCheck || outcome == O::WrongKind
           || outcome == O::Implausible;
}

} // namespace

LinkStatistics::LinkStatistics(qint64 windowMs)
    : windowMs(windowMs)
{
}

double LinkStatistics::wireTimeMs(int byteCount)
{
    // 24 bytes give 24 * 10 * 1000 / 9600 = 25 ms. The cast to double keeps fractions: one byte
    // takes about 1.04 ms.
    return byteCount * double(BitsPerByte) * 1000.0 / BaudRate;
}

void LinkStatistics::add(const QVector<ExchangeRecord> &records)
{
    for (const ExchangeRecord &record : records)
        add(record);
}

void LinkStatistics::countInto(PxuTally &tally, const ExchangeRecord &record)
{
    using O = ExchangeRecord::Outcome;
    PxuLinkCounters &c = tally.counters;
    ++c.requests;
    if (record.retry > 0)
        ++c.retries;
    switch (record.outcome) {
    case O::Accepted:
        ++c.answers;
        break;
    case O::Refused:
        ++c.refusals;
        break;
    case O::BadCheck:
        ++c.badChecks;
        break;
    case O::WrongAddress:
        ++c.wrongAddress;
        break;
    case O::WrongKind:
        ++c.wrongKind;
        break;
    case O::Implausible:
        ++c.implausible;
        break;
    case O::TimeOut:
        ++c.timeOuts;
        break;
    // Adds to the requests alone, so the outcome counters need not sum up to them.
    case O::NoReplyExpected:
        break;
    case O::Interrupted:
        break;
    }
    if (record.repliedAtMs >= 0 && replyIsFromPxu(record.outcome))
        noteLatency(tally, record.latencyMs());
}

void LinkStatistics::add(const ExchangeRecord &record)
{
    ++exchanges;
    const bool emptyAddress = isEmptyAddressProbe(record.purpose, record.outcome);
    // Cut short by a stop: says nothing about the PXU either.
    const bool interrupted = record.outcome == ExchangeRecord::Outcome::Interrupted;
    if (!emptyAddress && !interrupted) {
        // The [] creates the tally on first use, so an address where probes found nobody stays out
        // of addresses() until something else is counted for it.
        countInto(tallies[record.address], record);
        countInto(busTally, record);
    }

    if (firstSentAtMs < 0)
        firstSentAtMs = record.sentAtMs;
    latestEndAtMs = std::max(latestEndAtMs, std::max(record.endedAtMs, record.sentAtMs));
    const double wireMs = wireTimeMs(record.request.size() + record.reply.size());
    recentWire.push_back({record.sentAtMs, wireMs});
    recentWireMs += wireMs;

    if (record.startsPollCycle) {
        // A cycle runs from one start to the next: starts at 1000 and 3500 store the pair 1000,
        // 2500. The first start, or one earlier than the last, only sets the mark.
        if (lastCycleStartMs >= 0 && record.sentAtMs >= lastCycleStartMs) {
            lastPollCycleMs = record.sentAtMs - lastCycleStartMs;
            recentCycles.emplace_back(lastCycleStartMs, lastPollCycleMs);
        }
        lastCycleStartMs = record.sentAtMs;
    }
    trimWindow(latestEndAtMs);
}

void LinkStatistics::noteLatency(PxuTally &tally, qint64 latencyMs)
{
    PxuLinkCounters &c = tally.counters;
    // -1 stands for no value yet, and a plain minimum would keep it for good; the maximum needs no
    // such test.
    c.latencyMinMs = c.latencyMinMs < 0 ? latencyMs : std::min(c.latencyMinMs, latencyMs);
    c.latencyMaxMs = std::max(c.latencyMaxMs, latencyMs);
    tally.latencySumMs += latencyMs;
    ++tally.latencyCount;
    if (tally.latencySample.size() < LatencySampleSize) {
        tally.latencySample.append(latencyMs);
    } else {
        // Once the ring is full, sampleNext is the slot of the oldest value, so reply 1001
        // overwrites the first.
        tally.latencySample[tally.sampleNext] = latencyMs;
        tally.sampleNext = (tally.sampleNext + 1) % LatencySampleSize;
    }
}

void LinkStatistics::trimWindow(qint64 nowMs)
{
    const qint64 windowStart = nowMs - windowMs;
    // Stops at the first record inside the window, which relies on records being added in the
    // order they were sent.
    while (!recentWire.empty() && recentWire.front().sentAtMs < windowStart) {
        recentWireMs -= recentWire.front().wireMs;
        recentWire.pop_front();
    }
    if (recentWire.empty())
        recentWireMs = 0; // no drift from adding and subtracting
    while (!recentCycles.empty() && recentCycles.front().first < windowStart)
        recentCycles.pop_front();
}

void LinkStatistics::reset()
{
    *this = LinkStatistics(windowMs);
}

QStringList LinkStatistics::addresses() const
{
    return tallies.keys();
}

PxuLinkCounters LinkStatistics::counters(const QString &address) const
{
    const auto it = tallies.constFind(address);
    return it == tallies.constEnd() ? PxuLinkCounters() : summary(*it);
}

PxuLinkCounters LinkStatistics::total() const
{
    return summary(busTally);
}

PxuLinkCounters LinkStatistics::summary(const PxuTally &tally)
{
    PxuLinkCounters c = tally.counters;
    if (tally.latencyCount > 0) {
        c.latencyMeanMs = tally.latencySumMs / double(tally.latencyCount);
        QVector<qint64> sample = tally.latencySample;
        // Nearest rank: the smallest value with at least 95 % of the sample at or below it.
        const int rank = (sample.size() * 95 + 99) / 100 - 1;
        // Of 20 values the rank is (1900 + 99) / 100 - 1 = 18, the 19th smallest; a single value
        // gives 0. nth_element() reorders, hence the copy: the ring depends on its order.
        std::nth_element(sample.begin(), sample.begin() + rank, sample.end());
        c.latencyP95Ms = sample[rank];
    }
    return c;
}

BusLinkFigures LinkStatistics::bus() const
{
    BusLinkFigures figures;
    figures.exchanges = exchanges;
    figures.lastPollCycleMs = lastPollCycleMs;
    if (!recentCycles.empty()) {
        double sum = 0;
        for (const auto &cycle : recentCycles)
            sum += cycle.second;
        figures.meanPollCycleMs = sum / double(recentCycles.size());
    } else if (lastPollCycleMs >= 0) {
        figures.meanPollCycleMs = lastPollCycleMs; // a cycle longer than the window
    }
    if (latestEndAtMs >= 0) {
        // Before the window has filled, the span starts at the first send: with that at 2000, the
        // latest end at 5000 and a window of 10000, it is 3000, and 600 ms of wire time make a
        // load of 0.2.
        const qint64 windowStart = std::max(latestEndAtMs - windowMs, firstSentAtMs);
        const qint64 span = latestEndAtMs - windowStart;
        if (span > 0)
            figures.busLoad = std::min(1.0, recentWireMs / double(span));
    }
    return figures;
}
