#pragma once

#include <QString>

#include <qwt_scale_div.h>
#include <qwt_scale_draw.h>

// The time axis of the log viewer: steps that fit the range shown, from
// seconds to weeks, on whole wall-clock units, and labels that carry the
// date once the range reaches over a midnight (a month then reads by day).
// Times are the loggers' wall-clock readings in ms, kept as UTC.
//
// GUI thread (as the plot that draws it).
class LogTimeAxis : public QwtScaleDraw
{
public:
    // The ticks for fromMs..toMs on an axis of pixels; sets the labels' form.
    QwtScaleDiv divide(qint64 fromMs, qint64 toMs, int pixels);
    QwtText label(double ms) const override;

    // The step divide() chose, in ms.
    qint64 stepMs() const { return step; }
    // Date and time as the readout, the events and the exports write them.
    static QString dateTimeText(qint64 ms);

private:
    qint64 step = 1000;
    bool withDate = false;
};
