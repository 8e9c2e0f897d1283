#pragma once

#include "TrackingRun.h"

#include <QList>
#include <QObject>

// The tracking runs finished since the program started, oldest first, so a
// site report can list them after their windows are gone. The tracking
// window adds a run when its result is in; nothing else writes here.
//
// GUI thread only.
class TrackingRunLog : public QObject
{
    Q_OBJECT

public:
    explicit TrackingRunLog(QObject *parent = nullptr);

    void add(const TrackingRun &run);
    const QList<TrackingRun> &runs() const { return finished; }

signals:
    void runAdded(const TrackingRun &run);

private:
    QList<TrackingRun> finished;
};
