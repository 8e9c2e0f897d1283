#pragma once

#include "TrackingCounter.h"

#include <QList>
#include <QString>
#include <QStringList>

// The eleven data rows of one poll, as the engine builds them.
inline QList<QStringList> makeRows(const QString &hexId, int state, int loop, double primaryRaw,
                            double secondaryRaw, int earth, const QString &timestamp)
{
    auto current = [](double raw) {
        if (raw == TrackingCounter::SHORT_SENTINEL)
            return QStringList{"Short", "-40000", "-40000"};
        return QStringList{QString::number(raw / 100.0, 'f', 1) + " mA", QString::number(raw / 100.0),
                           QString::number(raw)};
    };
    auto voltage = [](double raw) {
        if (raw == TrackingCounter::SHORT_SENTINEL)
            return QStringList{"Short", "-40000", "-40000"};
        return QStringList{"23.5 V", "23.5", "23500", "0"};
    };
    return {{hexId, QString::number(hexId.toInt(nullptr, 16))},
            {"Hall", "0"},
            {QString("state %1").arg(state), QString::number(state)},
            {QString("loop %1").arg(loop), QString::number(loop)},
            voltage(primaryRaw),
            current(primaryRaw),
            voltage(secondaryRaw),
            current(secondaryRaw),
            {QString("earth %1").arg(earth), QString::number(earth)},
            {"Ok", "0"},
            {timestamp.left(20), timestamp}};
}
