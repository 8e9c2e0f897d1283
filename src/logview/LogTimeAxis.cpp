/*
 * Chooses tick positions for a time range and words their labels. divide() runs first: it stores
 * the step and whether the date is needed, and label() reads both for each tick it is asked to
 * write, so labels fit only the range divided last. The arithmetic is in milliseconds since the
 * epoch.
 */
#include "LogTimeAxis.h"

#include <QDateTime>

#include <qwt_text.h>

namespace {

const qint64 Second = 1000;
const qint64 Minute = 60 * Second;
const qint64 Hour = 60 * Minute;
const qint64 Day = 24 * Hour;
// Room for one label, so neighbours never touch.
const int LabelPixels = 90;

} // namespace

QwtScaleDiv LogTimeAxis::divide(qint64 fromMs, qint64 toMs, int pixels)
{
    static const qint64 steps[] = {Second,  2 * Second, 5 * Second, 10 * Second, 15 * Second, 30 * Second,
                                   Minute,  2 * Minute, 5 * Minute, 10 * Minute, 15 * Minute, 30 * Minute,
                                   Hour,    2 * Hour,   3 * Hour,   6 * Hour,    12 * Hour,   Day,
                                   2 * Day, 7 * Day,    14 * Day,   28 * Day};
    const qint64 span = qMax<qint64>(1, toMs - fromMs);
    // At 900 pixels this allows 10 steps: an hour makes 12 steps of 5 minutes, too many, but 6 of
    // 10 minutes, so 10 minutes is chosen.
    const int most = qMax(2, pixels / LabelPixels);
    step = steps[sizeof steps / sizeof steps[0] - 1];
    for (qint64 candidate : steps) {
        if (span / candidate <= most) {
            step = candidate;
            break;
        }
    }
    // Qwt caches the label texts by value; without this, a tick kept from the last range would
    // keep its old form.
    invalidateCache();
    // A range within one day reads by the time alone.
    withDate = fromMs / Day != toMs / Day || step >= Day;
    const qint64 minor = step >= Day ? (step == Day ? 6 * Hour : Day) : step / 5 > 0 ? step / 5 : step;
    QList<double> ticks[QwtScaleDiv::NTickTypes];
    // Weeks begin on a Monday (the epoch fell on a Thursday), the rest on
    // whole units since midnight.
    const qint64 origin = step % (7 * Day) == 0 ? 4 * Day : 0;
    // Rounds up to the first step inside the range: from 2:30 with a step of 1 hour gives 3:00.
    // Division truncates towards zero, so only a positive remainder adds one.
    const qint64 first = origin + ((fromMs - origin) / step + ((fromMs - origin) % step > 0 ? 1 : 0)) * step;
    for (qint64 t = first; t <= toMs; t += step)
        ticks[QwtScaleDiv::MajorTick].append(double(t));
    for (qint64 t = (fromMs / minor + (fromMs % minor > 0 ? 1 : 0)) * minor; t <= toMs; t += minor) {
        if (t % step != 0)
            ticks[QwtScaleDiv::MinorTick].append(double(t));
    }
    return QwtScaleDiv(double(fromMs), double(toMs), ticks);
}

QwtText LogTimeAxis::label(double ms) const
{
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(qint64(ms), Qt::UTC);
    if (step >= Day)
        return time.toString(QStringLiteral("yyyy-MM-dd"));
    const QString clock = time.toString(step < Minute ? QStringLiteral("hh:mm:ss") : QStringLiteral("hh:mm"));
    if (!withDate)
        return clock;
    return time.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\n') + clock;
}

QString LogTimeAxis::dateTimeText(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}
