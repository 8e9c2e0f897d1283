/*
 * Scales intervals by a divisor fixed at construction.
 */
#include "TrackingTimeScale.h"

#include <QtGlobal>

TrackingTimeScale::TrackingTimeScale(double divisor)
    : m_divisor(divisor > 0.0 ? divisor : 1.0)
{
}

int TrackingTimeScale::interval(int productionMs) const
{
    // 4000 ms at divisor 10000 is 0.4, which rounds to 0 and is raised to 1.
    return qMax(1, qRound(productionMs / m_divisor));
}
