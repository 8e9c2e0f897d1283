/*
 * Keeps one deque in two parts, split at inFlight: with A and B sent and C waiting, inFlight is 2
 * and C is at index 2. Sending, acknowledging and requeueing move that split, so messages never
 * need sorting again.
 */
#include "PublishQueue.h"

PublishQueue::PublishQueue(int capacity)
    : limit(qMax(1, capacity))
{
}

void PublishQueue::push(const PublishMessage &message)
{
    if (size() >= limit) {
        ++dropped;
        // Everything is in flight: the new message is the one that goes.
        if (!hasWaiting())
            return;
        // The first entry behind the split is the oldest waiting one. With limit 3 and A in
        // flight, pushing D onto A, B, C leaves A, C, D.
        entries.erase(entries.begin() + inFlight);
    }
    entries.push_back({message, 0});
}

void PublishQueue::markSent(int id)
{
    entries.at(size_t(inFlight)).id = id;
    ++inFlight;
}

bool PublishQueue::acknowledge(int id)
{
    for (int i = 0; i < inFlight; ++i) {
        if (entries.at(size_t(i)).id != id)
            continue;
        // Acknowledgements may come in any order; the others in flight keep theirs.
        entries.erase(entries.begin() + i);
        --inFlight;
        ++delivered;
        return true;
    }
    return false;
}

void PublishQueue::requeueInFlight()
{
    for (int i = 0; i < inFlight; ++i)
        entries.at(size_t(i)).id = 0;
    inFlight = 0;
}
