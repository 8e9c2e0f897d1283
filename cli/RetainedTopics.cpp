/*
 * Tracks which topics still owe the broker their latest payload. markSent() moves the first
 * waiting topic to inFlight under its id, and acknowledge() releases it, queueing it again if
 * set() changed it meanwhile.
 */
#include "RetainedTopics.h"

#include <algorithm>

void RetainedTopics::set(const QString &topic, const QByteArray &payload)
{
    const auto found = entries.find(topic);
    if (found == entries.end()) {
        entries.insert(topic, {payload, false});
        order << topic;
        waiting << topic;
        return;
    }
    if (found->payload == payload)
        return;
    found->payload = payload;
    const bool sending = std::any_of(inFlight.cbegin(), inFlight.cend(), [&](const QString &t) { return t == topic; });
    // Not queued yet, so two payloads of one topic are not in flight together; acknowledge()
    // queues it.
    if (sending)
        found->again = true;
    else if (!waiting.contains(topic))
        waiting << topic;
}

void RetainedTopics::markSent(int id)
{
    inFlight.insert(id, waiting.takeFirst());
}

bool RetainedTopics::acknowledge(int id)
{
    const auto found = inFlight.find(id);
    if (found == inFlight.end())
        return false;
    const QString topic = found.value();
    inFlight.erase(found);
    Entry &entry = entries[topic];
    if (entry.again) {
        entry.again = false;
        if (!waiting.contains(topic))
            waiting << topic;
    }
    return true;
}

void RetainedTopics::resendAll()
{
    // Forgetting the old ids makes a late acknowledgement return false instead of releasing a
    // topic.
    inFlight.clear();
    waiting = order;
    for (Entry &entry : entries)
        entry.again = false;
}
