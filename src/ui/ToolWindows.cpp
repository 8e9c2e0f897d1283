/*
 * Opens the tracking window and the bus monitor and turns the tracking window's Show and Hide
 * events into signals. A tracking window is deleted when the next is opened, while the bus monitor
 * is built on first request and then reused. Finished runs go to a log owned by this object, so
 * they outlast the window that made them.
 */
#include "ToolWindows.h"

#include "BusMonitorWindow.h"
#include "ObxTracking.h"
#include "SerialProcessor.h"
#include "ToolWindowPlacement.h"
#include "TrackingRunLog.h"
#include "TrackingTimeScale.h"

#include <QEvent>

ToolWindows::ToolWindows(SerialProcessor *engine, double trackingTimeScale, QWidget *window)
    : QObject(window)
    , engine(engine)
    , trackingTimeScale(trackingTimeScale)
    , window(window)
    , runLog(new TrackingRunLog(this))
{
}

ToolWindows::~ToolWindows()
{
    // Both windows have the main window as parent, so they would not be deleted along with this
    // object.
    delete tracking;
    delete busMonitor; // reads the engine's record queue
}

void ToolWindows::openTracking(const QString &hexId)
{
    // It shows itself and offers a run.
    delete tracking;
    tracking = new ObxTracking(hexId, engine, TrackingTimeScale(trackingTimeScale), window);
    tracking->installEventFilter(this);
    connect(tracking, &ObxTracking::runFinished, runLog, &TrackingRunLog::add);
    // Shown before the filter was in place: its Show went by unseen.
    if (tracking->isVisible())
        emit trackingShown();
}

void ToolWindows::openBusMonitor()
{
    if (!busMonitor) {
        busMonitor = new BusMonitorWindow(engine->exchangeRecords(), window);
        // Attached before show(), so its filter sees the first Show and places the window then.
        new ToolWindowPlacement(busMonitor, window, QStringLiteral("busMonitor"));
    }
    busMonitor->show();
    busMonitor->raise();
    busMonitor->activateWindow();
}

const LinkStatistics *ToolWindows::linkStatistics() const
{
    return busMonitor ? &busMonitor->statistics() : nullptr;
}

bool ToolWindows::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tracking) {
        if (event->type() == QEvent::Show)
            emit trackingShown();
        else if (event->type() == QEvent::Hide)
            emit trackingHidden();
    }
    return QObject::eventFilter(watched, event);
}
