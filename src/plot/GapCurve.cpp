/*
 * Draws a curve in pieces, splitting the requested index range at NaN values and passing each run
 * of two or more points to QwtPlotCurve. The bounding rectangle leaves out the same points, so
 * gaps do not affect automatic scales.
 */
#include "GapCurve.h"

#include <qwt_scale_map.h>

#include <QPainter>

#include <cmath>

GapCurve::GapCurve(const QString &title)
    : QwtPlotCurve(title)
{
}

void GapCurve::drawSeries(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap, const QRectF &canvasRect,
                          int from, int to) const
{
    const int count = int(dataSize());
    if (count <= 0)
        return;
    // A negative end index means up to the last point.
    if (to < 0)
        to = count - 1;
    from = qMax(0, from);
    to = qMin(to, count - 1);
    int runStart = -1;
    for (int i = from; i <= to + 1; ++i) {
        const bool number = i <= to && !std::isnan(sample(size_t(i)).y());
        if (number && runStart < 0)
            runStart = i;
        if (number || runStart < 0)
            continue;
        if (i - 1 > runStart) {
            QwtPlotCurve::drawSeries(painter, xMap, yMap, canvasRect, runStart, i - 1);
        } else {
            // A lone reading between two gaps is still a reading: a dot.
            const QPointF point = sample(size_t(runStart));
            painter->save();
            QPen dot = pen();
            // A pen of width 0 gives a dot of 3, a pen of width 2 one of 6.
            dot.setWidthF(qMax<qreal>(3.0, dot.widthF() * 3.0));
            dot.setCapStyle(Qt::RoundCap);
            painter->setPen(dot);
            painter->drawPoint(QPointF(xMap.transform(point.x()), yMap.transform(point.y())));
            painter->restore();
        }
        runStart = -1;
    }
}

QRectF GapCurve::boundingRect() const
{
    const size_t count = dataSize();
    bool any = false;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (size_t i = 0; i < count; ++i) {
        const QPointF p = sample(i);
        if (std::isnan(p.y()) || std::isnan(p.x()))
            continue;
        if (!any) {
            minX = maxX = p.x();
            minY = maxY = p.y();
            any = true;
            continue;
        }
        minX = qMin(minX, p.x());
        maxX = qMax(maxX, p.x());
        minY = qMin(minY, p.y());
        maxY = qMax(maxY, p.y());
    }
    if (!any)
        return QRectF(1.0, 1.0, -2.0, -2.0); // Qwt's "no data"
    return QRectF(minX, minY, maxX - minX, maxY - minY);
}
