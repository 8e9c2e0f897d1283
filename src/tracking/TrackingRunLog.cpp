/*
 * Stores each finished run before announcing it, so runAdded listeners already find it in runs().
 */
#include "TrackingRunLog.h"

TrackingRunLog::TrackingRunLog(QObject *parent)
    : QObject(parent)
{
}

void TrackingRunLog::add(const TrackingRun &run)
{
    finished << run;
    emit runAdded(run);
}
