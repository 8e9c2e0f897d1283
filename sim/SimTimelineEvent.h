#pragma once

#include "SimDeviceConfig.h"

#include <QList>

// At device time `at` (seconds since the bus started, on the scaled clock)
// the patch is applied to the device at `patch.address`, or to every device
// when that address is "FF".
struct SimTimelineEvent
{
    double at = 0.0;
    SimDeviceConfig patch;
};
using SimTimeline = QList<SimTimelineEvent>;
