#include "PxuEventTracker.h"

QList<PxuEventTracker::Event> PxuEventTracker::poll(const QString &hexId, bool answered, int state, const QString &mode)
{
    if (!answered)
        return disconnected(hexId);
    QList<Event> events;
    const auto found = known.find(hexId);
    if (found == known.end()) {
        known.insert(hexId, {true, true, state, mode});
        return events;
    }
    Known &k = found.value();
    if (!k.answering) {
        events.append(
            {QStringLiteral("reconnected"), {{QStringLiteral("state"), state}, {QStringLiteral("mode"), mode}}});
    } else if (k.state != state) {
        events.append({QStringLiteral("state"),
                       {{QStringLiteral("from"), k.state},
                        {QStringLiteral("fromMode"), k.mode},
                        {QStringLiteral("to"), state},
                        {QStringLiteral("toMode"), mode}}});
    }
    k = {true, true, state, mode};
    return events;
}

QList<PxuEventTracker::Event> PxuEventTracker::disconnected(const QString &hexId)
{
    QList<Event> events;
    const auto found = known.find(hexId);
    if (found == known.end()) {
        known.insert(hexId, {false, false, 0, QString()});
        events.append({QStringLiteral("disconnected"), {}});
        return events;
    }
    Known &k = found.value();
    if (!k.answering)
        return events;
    k.answering = false;
    QJsonObject details;
    if (k.everAnswered) {
        details.insert(QStringLiteral("lastState"), k.state);
        details.insert(QStringLiteral("lastMode"), k.mode);
    }
    events.append({QStringLiteral("disconnected"), details});
    return events;
}
