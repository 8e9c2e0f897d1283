/*
 * Restores a tool window's stored geometry or works out a first position from the anchor window,
 * and writes the geometry back as the window changes. An event filter on the tool window drives
 * it: a Show places the window once, Move and Resize restart a single-shot timer whose timeout
 * saves, and Hide stops the timer and saves directly. Moves count only once `placed` is set.
 */
#include "ToolWindowPlacement.h"

#include "UserSettings.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

QString settingsKey(const QString &key)
{
    return QStringLiteral("toolWindows/%1/geometry").arg(key);
}

} // namespace

ToolWindowPlacement::ToolWindowPlacement(QWidget *toolWindow, QWidget *anchorWindow, const QString &settingsName)
    : QObject(toolWindow)
    , tool(toolWindow)
    , anchor(anchorWindow)
    , key(settingsName)
{
    saveTimer.setSingleShot(true);
    saveTimer.setInterval(400);
    connect(&saveTimer, &QTimer::timeout, this, &ToolWindowPlacement::save);
    tool->installEventFilter(this);
    // Shown already (made and shown before this was attached): place it now.
    if (tool->isVisible())
        place();
}

void ToolWindowPlacement::place()
{
    placed = true;
    const QByteArray stored = UserSettings().value(settingsKey(key)).toByteArray();
    if (!stored.isEmpty() && tool->restoreGeometry(stored))
        return;
    if (!anchor)
        return;
    const QScreen *screen = anchor->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    const QRect main = anchor->frameGeometry();
    QSize size = tool->size();
    // With the screen from 0 to 1919 and the anchor from 100 to 1299, right is 620 and left 100:
    // the tool gets at most 612 pixels and starts at x 1303.
    const int right = room.right() - main.right();
    const int left = main.left() - room.left();
    const int beside = qMax(right, left);
    // Wide enough beside it: there; else over the main window's right part,
    // where its own controls are least often needed.
    if (beside >= 480)
        size.setWidth(qMin(size.width(), beside - 8));
    tool->resize(size);
    const int frame = tool->frameGeometry().width() - tool->width();
    int x = right >= left ? main.right() + 4 : main.left() - size.width() - frame - 4;
    if (beside < 480)
        x = qMax(room.left(), room.right() - size.width() - frame);
    // The inner qMax keeps the upper bound from falling below the lower one when the tool is
    // taller than the screen; y is then the screen's top.
    const int y = qBound(room.top(), main.top(), qMax(room.top(), room.bottom() - tool->frameGeometry().height()));
    tool->move(x, y);
}

void ToolWindowPlacement::save()
{
    if (placed && tool->isVisible())
        UserSettings().setValue(settingsKey(key), tool->saveGeometry());
}

bool ToolWindowPlacement::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tool) {
        switch (event->type()) {
        case QEvent::Show:
            if (!placed)
                place();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (placed && tool->isVisible())
                saveTimer.start();
            break;
        case QEvent::Hide:
            saveTimer.stop();
            // Written directly, since save() skips a window that is no longer visible.
            UserSettings().setValue(settingsKey(key), tool->saveGeometry());
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
