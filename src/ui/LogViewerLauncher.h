#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace Ui {
class MainWindow;
}
class LogViewerWindow;
class QWidget;

// Opens the log viewer from the main window: the "View Log..." button of
// the top row shows it (reading the log named in the log box when there is
// one and nothing is open yet). The viewer is a window of its own, made
// when first needed, placed beside the main window (ToolWindowPlacement).
// A log given on the command line opens in the viewer alone (openAlone).
//
// GUI thread.
class LogViewerLauncher : public QObject
{
    Q_OBJECT

public:
    LogViewerLauncher(Ui::MainWindow *form, QWidget *window);

    // Shows the viewer reading path; nothing for an empty path.
    void open(const QString &path);
    // The same once the event loop runs, so the viewer comes up over the
    // main window that is shown meanwhile.
    void openAtStart(const QString &path);
    // The viewer alone, reading path, for a start with only a log to look
    // at: no main window, no bus, no port. The viewer deletes itself on close.
    static LogViewerWindow *openAlone(const QString &path);
    // Null until first shown.
    LogViewerWindow *viewer() const;

private:
    void show();

    Ui::MainWindow *ui;
    QWidget *window;
    QPointer<LogViewerWindow> logViewer;
};
