#pragma once

#include "SiteReportData.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QStatusBar;
class QThread;
class QWidget;
class SerialProcessor;
class SiteReportCollector;
class SiteReportDialog;
class ToolWindows;
class VisitRecord;

// The "Site report..." button: records what the engine reports of every
// PXU from the start, opens the dialog, asks for the file, then has every
// PXU read fresh through the engine's queue (SiteReportCollector) and
// writes the report with the tracking runs and the Bus monitor's link
// statistics in a thread of its own. Progress and outcome go to the status
// bar; a file that cannot be written is told in a box that does not block.
// The dialog is opened, not run, and nothing waits for the bus.
//
// GUI thread only; the engine's signals reach it queued.
class SiteReportControls : public QObject
{
    Q_OBJECT

public:
    // button opens the dialog. engine and tools are not owned and must
    // outlive this; window: its parent and that of the dialogs.
    SiteReportControls(QAbstractButton *button, SerialProcessor *engine, const ToolWindows *tools,
                       QStatusBar *statusBar, QWidget *window);

    // Waits for a file still being written.
    ~SiteReportControls() override;

    void open();
    bool isBusy() const;
    // Asked when a report is written: the PXUs seen before on this port that
    // the scan did not find, for its "Not found during this visit" block.
    void setNotFoundSource(std::function<QStringList()> source) { notFoundSource = std::move(source); }

signals:
    // The file was written (saved) or could not be (saved false).
    void finished(bool saved, const QString &path);

private:
    void askForFile();
    void start(const QString &path);
    void write(const QList<SiteReportPxu> &pxus);

    SerialProcessor *engine;
    const ToolWindows *tools;
    QStatusBar *statusBar;
    QWidget *window;
    VisitRecord *visit;
    SiteReportCollector *collector;
    QPointer<SiteReportDialog> dialog;
    SiteReportData pending; // the dialog's part while the PXUs are read
    QString pendingPath;
    std::function<QStringList()> notFoundSource;
    bool pendingHtml = false;
    bool pendingLetter = false;
    QThread *writer = nullptr; // writing the file; deletes itself
};
