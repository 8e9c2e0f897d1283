#pragma once

#include <QDateTime>
#include <QString>

// One finished tracking run: which PXU, how it was run, when it ended and
// what it counted. A plain value; any thread.
struct TrackingRun
{
    QString hexId;
    bool commissioning = false; // false: Fault Finding (primary side only)
    QDateTime finishedAt;
    int primaryCount = 0;
    int secondaryCount = 0;
    int totalCount = 0;
    // TrackingCounter::Status codes of both sides added up (0: both connected).
    int statusSum = 0;
    // The result line the window showed, in the language of that moment.
    QString resultText;
};
