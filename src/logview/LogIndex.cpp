/*
 * Answers questions about a PXU's history and maps the index's enums to log rows and event groups.
 * The time lookups are binary searches, so they need changes and absences in time order.
 */
#include "LogIndex.h"

#include <algorithm>

PxuDataRows::Row LogIndex::valueRow(Value value)
{
    switch (value) {
    case PrimaryVolts:
        return PxuDataRows::PrimaryVoltageRow;
    case PrimaryMilliamperes:
        return PxuDataRows::PrimaryCurrentRow;
    case SecondaryVolts:
        return PxuDataRows::SecondaryVoltageRow;
    // Also takes any value without a case of its own.
    default:
        return PxuDataRows::SecondaryCurrentRow;
    }
}

PxuDataRows::Row LogIndex::stateRow(State state)
{
    switch (state) {
    case ModeState:
        return PxuDataRows::ModeRow;
    case LoopState:
        return PxuDataRows::LoopRow;
    case EarthState:
        return PxuDataRows::EarthRow;
    default:
        return PxuDataRows::AmplifierRow;
    }
}

int LogIndex::pxuIndex(const QString &hexId) const
{
    for (int i = 0; i < pxus.size(); ++i) {
        if (pxus.at(i).hexId.compare(hexId, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Takes the last change at or before ms. With changes at 1000 and 5000, 5000 gives the second,
// 4999 the first, and 999 returns false with states left untouched.
bool LogIndex::statesAt(int pxu, qint64 ms, StateChange *states) const
{
    if (pxu < 0 || pxu >= pxus.size())
        return false;
    const QVector<StateChange> &changes = pxus.at(pxu).changes;
    auto after = std::upper_bound(changes.cbegin(), changes.cend(), ms,
                                  [](qint64 time, const StateChange &change) { return time < change.ms; });
    if (after == changes.cbegin())
        return false;
    *states = *(after - 1);
    return true;
}

bool LogIndex::isDisconnectedText(quint16 id) const
{
    return disconnectedTextIds.contains(id);
}

// Looks only at the first absence that starts at or after fromMs. That is enough while absences do
// not overlap, since later ones end later still. With absences 100 to 200 and 300 to 400, asking
// for 100 to 250 gives true and 150 to 250 gives false.
bool LogIndex::absentBetween(const QVector<Absence> &absences, qint64 fromMs, qint64 toMs)
{
    auto it = std::lower_bound(absences.cbegin(), absences.cend(), fromMs,
                               [](const Absence &absence, qint64 ms) { return absence.fromMs < ms; });
    return it != absences.cend() && it->toMs <= toMs;
}

LogIndex::EventGroup LogIndex::groupOf(EventKind kind)
{
    switch (kind) {
    case EventKind::StateChanged:
        return EventGroup::State;
    case EventKind::LoopChanged:
        return EventGroup::Loop;
    case EventKind::EarthChanged:
        return EventGroup::Earth;
    case EventKind::AmplifierChanged:
        return EventGroup::Amplifier;
    case EventKind::Disconnected:
    case EventKind::Reconnected:
        return EventGroup::Connection;
    case EventKind::PxuSilent:
        return EventGroup::Silence;
    case EventKind::LogGap:
    case EventKind::LogRestarted:
    case EventKind::ClockSetBack:
        break;
    }
    // Reached by the kinds that concern the log as a whole.
    return EventGroup::Gap;
}
