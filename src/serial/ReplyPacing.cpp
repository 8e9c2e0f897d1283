#include "ReplyPacing.h"

#include "ReplyExpectation.h"

#include <QSerialPort>
#include <QSocketNotifier>
#include <QTimer>

ReplyPacing::~ReplyPacing()
{
    delete timer;
}

void ReplyPacing::attach(QSerialPort *port, std::function<void()> replyDue)
{
    delete timer;
    timer = new QTimer();
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, [this] { waitOver(); });
    due = std::move(replyDue);
    expected = 0;
    received = 0;
    notifier.clear();
    if (!port)
        return;
    // The port reads the device whenever its read notifier fires; switching
    // that notifier off is what keeps the thread asleep while bytes arrive.
    const QList<QSocketNotifier *> notifiers =
        port->findChildren<QSocketNotifier *>(QString(), Qt::FindDirectChildrenOnly);
    for (QSocketNotifier *candidate : notifiers) {
        if (candidate->type() == QSocketNotifier::Read)
            notifier = candidate;
    }
}

void ReplyPacing::requestSent(int expectedBytes)
{
    settle();
    expected = expectedBytes;
    received = 0;
}

void ReplyPacing::incomplete(int bytes)
{
    // A wait that brought nothing (the PXU paused) leaves the notifications
    // on: the next byte is read when it comes.
    if (bytes <= 0)
        return;
    received += bytes;
    if (!notifier)
        return;
    if (received >= expected) {
        // Longer than expected (a name read for the first time, a firmware
        // text): the rest is taken a few bytes at a time.
        pause(ReplyExpectation::wireMilliseconds(LongerReplySliceBytes));
        return;
    }
    // The last few bytes wake the thread themselves: a wait for them would
    // end late whenever the device sends a little slower than the baud rate.
    // Rounded down: the event loop itself may wake up to a millisecond late.
    if (expected - received <= TailBytes)
        return;
    pause(ReplyExpectation::wholeWireMilliseconds(expected - received));
}

void ReplyPacing::settle()
{
    if (timer)
        timer->stop();
    if (notifier)
        notifier->setEnabled(true);
}

bool ReplyPacing::waiting() const
{
    return timer && timer->isActive();
}

void ReplyPacing::setTimeScale(double factor)
{
    if (factor > 0)
        scale = factor;
}

void ReplyPacing::pause(int milliseconds)
{
    notifier->setEnabled(false);
    // Rounded down: a wait that ends early only reads the rest as it comes.
    timer->start(int(milliseconds / scale));
}

void ReplyPacing::waitOver()
{
    if (notifier)
        notifier->setEnabled(true);
    if (due)
        due();
}
