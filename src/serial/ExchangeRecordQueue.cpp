/*
 * Keeps records in a deque under a mutex, while an atomic count of readers tells whether anyone
 * wants them.
 */
#include "ExchangeRecordQueue.h"

#include <utility>

ExchangeRecordQueue::ExchangeRecordQueue(int capacity)
    : limit(qMax(1, capacity))
{
}

void ExchangeRecordQueue::attachReader()
{
    readers.fetch_add(1, std::memory_order_relaxed);
}

void ExchangeRecordQueue::detachReader()
{
    // fetch_sub() returns the count before the subtraction, so 1 means the last reader has left.
    if (readers.fetch_sub(1, std::memory_order_relaxed) != 1)
        return;
    std::unique_lock<std::mutex> locker(mutex);
    records.clear();
    dropped = 0;
}

void ExchangeRecordQueue::push(ExchangeRecord record)
{
    std::unique_lock<std::mutex> locker(mutex);
    // With a limit of 3, a fourth push removes the oldest record and adds 1 to dropped.
    while (int(records.size()) >= limit) {
        records.pop_front();
        ++dropped;
    }
    records.push_back(std::move(record));
}

QVector<ExchangeRecord> ExchangeRecordQueue::takeAll()
{
    std::deque<ExchangeRecord> taken;
    {
        std::unique_lock<std::mutex> locker(mutex);
        // Only the swap needs the lock, so push() does not wait for the copying below.
        taken.swap(records);
    }
    QVector<ExchangeRecord> result;
    result.reserve(int(taken.size()));
    for (ExchangeRecord &record : taken)
        result.append(std::move(record));
    return result;
}

quint64 ExchangeRecordQueue::takeDroppedCount()
{
    std::unique_lock<std::mutex> locker(mutex);
    return std::exchange(dropped, 0);
}
