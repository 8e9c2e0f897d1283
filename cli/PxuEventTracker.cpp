/*
 * Compares each poll with what is remembered for the same hexId and returns the differences as
 * events. A PXU is either answering or silent; passing from one to the other gives a single event,
 * and conditions are compared only between two answered polls in a row. Silent polls go through
 * disconnected(), which shares the same memory.
 */
#include "PxuEventTracker.h"

namespace {

PxuEventTracker::Event change(const char *kind, const PxuEventTracker::Condition &from,
                              const PxuEventTracker::Condition &to)
{
    return {QString::fromLatin1(kind),
            {{QStringLiteral("from"), from.code},
             {QStringLiteral("fromText"), from.text},
             {QStringLiteral("to"), to.code},
             {QStringLiteral("toText"), to.text}}};
}

} // namespace

QList<PxuEventTracker::Event> PxuEventTracker::poll(const QString &hexId, bool answered, const Conditions &now)
{
    if (!answered)
        return disconnected(hexId);
    QList<Event> events;
    const auto found = known.find(hexId);
    if (found == known.end()) {
        // A first answered poll is only the baseline: there is nothing to compare it with, so it
        // gives no event.
        known.insert(hexId, {true, true, now});
        return events;
    }
    Known &k = found.value();
    // Changes that happened during the silence are not reported one by one; the event carries the
    // state found now.
    if (!k.answering) {
        events.append({QStringLiteral("reconnected"),
                       {{QStringLiteral("state"), now.state.code}, {QStringLiteral("mode"), now.state.text}}});
    } else {
        const Conditions &was = k.last;
        if (was.state != now.state) {
            events.append({QStringLiteral("state"),
                           {{QStringLiteral("from"), was.state.code},
                            {QStringLiteral("fromMode"), was.state.text},
                            {QStringLiteral("to"), now.state.code},
                            {QStringLiteral("toMode"), now.state.text}}});
        }
        if (was.loop != now.loop)
            events.append(change("loop", was.loop, now.loop));
        if (was.earth != now.earth)
            events.append(change("earth", was.earth, now.earth));
        if (was.amplifier != now.amplifier)
            events.append(change("amplifier", was.amplifier, now.amplifier));
    }
    // Stored only after the comparisons, since was refers to k.last and would otherwise already
    // show the new values.
    k = {true, true, now};
    return events;
}

QList<PxuEventTracker::Event> PxuEventTracker::disconnected(const QString &hexId)
{
    QList<Event> events;
    const auto found = known.find(hexId);
    if (found == known.end()) {
        // Remembered as silent, so its first answer later gives "reconnected" although it never
        // answered before.
        known.insert(hexId, {false, false, {}});
        events.append({QStringLiteral("disconnected"), {}});
        return events;
    }
    Known &k = found.value();
    // Already reported: further silent polls add nothing until it answers again.
    if (!k.answering)
        return events;
    k.answering = false;
    QJsonObject details;
    // Without an earlier answer k.last holds only defaults, and its code 0 would pass for a real
    // state.
    if (k.everAnswered) {
        details.insert(QStringLiteral("lastState"), k.last.state.code);
        details.insert(QStringLiteral("lastMode"), k.last.state.text);
    }
    events.append({QStringLiteral("disconnected"), details});
    return events;
}
