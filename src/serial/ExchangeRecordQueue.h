#pragma once

#include "ExchangeRecord.h"

#include <QVector>

#include <atomic>
#include <deque>
#include <mutex>

// Hands exchange records from the engine thread to a reader that drains
// them on a timer. Bounded: when the reader falls behind, the oldest
// records are dropped and counted, so the engine never waits and memory
// stays flat. While no reader is attached the engine builds no records.
//
// Threads: push() is called in the engine thread; every other function may
// be called from any thread.
class ExchangeRecordQueue
{
public:
    static constexpr int DefaultCapacity = 20000;

    explicit ExchangeRecordQueue(int capacity = DefaultCapacity);

    // Any thread. A reader announces itself and leaves again; records are
    // built while at least one is attached. The last detach empties the queue.
    void attachReader();
    void detachReader();
    // Any thread; cheap enough for the engine to ask before every send.
    bool hasReader() const { return readers.load(std::memory_order_relaxed) > 0; }

    // Engine thread.
    void push(ExchangeRecord record);

    // Any thread. Everything queued, oldest first, and empties the queue.
    QVector<ExchangeRecord> takeAll();
    // Any thread. Records dropped because the queue was full, since the
    // last call; resets the count.
    quint64 takeDroppedCount();

    int capacity() const { return limit; }

private:
    const int limit;
    std::atomic<int> readers{0};
    mutable std::mutex mutex;
    std::deque<ExchangeRecord> records; // guarded by mutex
    quint64 dropped = 0;                // guarded by mutex
};
