#pragma once

#include <QObject>
#include <QString>

class BusMonitorWindow;
class ObxTracking;
class QWidget;
class LinkStatistics;
class SerialProcessor;
class TrackingRunLog;

// The windows the main window opens on the engine: one tracking window at a
// time (a new one replaces the last) and one bus monitor, brought to the
// front when asked again. Both are the main window's children and point at
// the engine, so this goes before the engine does.
//
// GUI thread only.
class ToolWindows : public QObject
{
    Q_OBJECT

public:
    // trackingTimeScale: the tracking window's intervals are divided by it.
    ToolWindows(SerialProcessor *engine, double trackingTimeScale, QWidget *window);
    ~ToolWindows() override;

    void openTracking(const QString &hexId);
    void openBusMonitor();

    // The runs of every tracking window since the start.
    const TrackingRunLog *trackingRuns() const { return runLog; }
    // The Bus monitor's statistics; null while it has never been opened.
    const LinkStatistics *linkStatistics() const;

signals:
    // A tracking run switches the mute of its PXU and restores it: what the
    // settings panel shows of it is stale from the moment tracking shows
    // until it has been hidden and the PXU read again.
    void trackingShown();
    void trackingHidden();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SerialProcessor *engine;
    double trackingTimeScale;
    QWidget *window;
    ObxTracking *tracking = nullptr;
    BusMonitorWindow *busMonitor = nullptr;
    TrackingRunLog *runLog;
};
