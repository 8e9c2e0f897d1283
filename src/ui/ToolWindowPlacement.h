#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QWidget;

// Where a tool window of its own (log viewer, Bus monitor) comes up: where
// the user left it last time (its place and size kept in the user settings
// under key), else beside the main window on its screen, the side with
// more room, never over its top-left corner. Follows the window's moves
// and resizes and stores them a moment after the last one and when it hides.
//
// GUI thread. A child of the tool window, so it goes with it.
class ToolWindowPlacement : public QObject
{
    Q_OBJECT

public:
    // anchor: the main window, or null for a viewer opened on its own.
    ToolWindowPlacement(QWidget *toolWindow, QWidget *anchor, const QString &key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();
    void save();

    QWidget *tool;
    QPointer<QWidget> anchor;
    QString key;
    QTimer saveTimer;
    bool placed = false;
};
