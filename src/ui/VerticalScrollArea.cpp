#include "VerticalScrollArea.h"

#include <QEvent>
#include <QScrollBar>

VerticalScrollArea::VerticalScrollArea(QWidget *parent)
    : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The contents are set by setupUi after construction; watch for them.
    viewport()->installEventFilter(this);
}

int VerticalScrollArea::neededWidth() const
{
    const QWidget *contents = widget();
    if (!contents)
        return 0;
    const int frame = 2 * frameWidth();
    // Room for the bar is kept whether or not it shows, so the width does
    // not jump when the window height changes.
    const int least = narrowestContents > 0 ? narrowestContents : contents->minimumSizeHint().width();
    return least + verticalScrollBar()->sizeHint().width() + frame;
}

int VerticalScrollArea::preferredWidth() const
{
    if (preferredContents <= 0)
        return neededWidth();
    return qMax(neededWidth(), preferredContents + verticalScrollBar()->sizeHint().width() + 2 * frameWidth());
}

void VerticalScrollArea::setContentsWidths(int narrowest, int preferred)
{
    if (narrowest == narrowestContents && preferred == preferredContents)
        return;
    narrowestContents = narrowest;
    preferredContents = preferred;
    followContents();
}

QSize VerticalScrollArea::minimumSizeHint() const
{
    const QSize base = QScrollArea::minimumSizeHint();
    return QSize(qMax(base.width(), neededWidth()), base.height());
}

QSize VerticalScrollArea::sizeHint() const
{
    QSize hint = QScrollArea::sizeHint();
    if (const QWidget *contents = widget())
        hint.setHeight(contents->sizeHint().height() + 2 * frameWidth());
    hint.setWidth(qMax(hint.width(), preferredWidth()));
    return hint;
}

void VerticalScrollArea::followContents()
{
    // An explicit minimum: layouts and splitters above follow it at once,
    // while a changed hint alone may wait for the next resize.
    const int needed = neededWidth();
    if (needed != minimumWidth())
        setMinimumWidth(needed);
    // Never taller than its contents: no empty band below them.
    if (const QWidget *contents = widget()) {
        const int tallest = contents->sizeHint().height() + 2 * frameWidth();
        if (tallest != maximumHeight())
            setMaximumHeight(tallest);
    }
    updateGeometry();
}

bool VerticalScrollArea::eventFilter(QObject *watched, QEvent *event)
{
    // New contents or contents whose size needs changed (a language switch):
    // the area's own hints change with them.
    // Queued: the contents lay themselves out first, after this filter.
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        QMetaObject::invokeMethod(this, &VerticalScrollArea::followContents, Qt::QueuedConnection);
    if (watched == viewport() && event->type() == QEvent::ChildAdded && widget())
        widget()->installEventFilter(this);
    return QScrollArea::eventFilter(watched, event);
}
