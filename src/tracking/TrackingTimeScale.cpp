#include "TrackingTimeScale.h"

#include <QtGlobal>

namespace {
double currentDivisor = 1.0;
}

void TrackingTimeScale::setDivisor(double divisor)
{
    currentDivisor = divisor > 0.0 ? divisor : 1.0;
}

double TrackingTimeScale::divisor()
{
    return currentDivisor;
}

int TrackingTimeScale::interval(int productionMs)
{
    return qMax(1, qRound(productionMs / currentDivisor));
}
