/*
 * Splits the samples at those whose y is NaN, for the bounds as for the drawing, and leaves the
 * painting of each stretch to QwtPlotCurve.
 */
#include "LogGapCurve.h"

#include <cmath>
#include <limits>

LogGapCurve::LogGapCurve(const QString &title)
    : QwtPlotCurve(title)
{
}

QRectF LogGapCurve::boundingRect() const
{
    double left = std::numeric_limits<double>::max(), right = std::numeric_limits<double>::lowest();
    double low = left, high = right;
    for (size_t i = 0; i < dataSize(); ++i) {
        const QPointF point = sample(int(i));
        if (std::isnan(point.y()))
            continue;
        left = qMin(left, point.x());
        right = qMax(right, point.x());
        low = qMin(low, point.y());
        high = qMax(high, point.y());
    }
    if (left > right)
        return QRectF(1.0, 1.0, -2.0, -2.0); // invalid: nothing to fit
    return QRectF(left, low, right - left, high - low);
}

void LogGapCurve::drawSeries(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                             const QRectF &canvasRect, int from, int to) const
{
    if (to < 0)
        to = int(dataSize()) - 1;
    int start = from;
    // Runs one past the end so that the last stretch is drawn too; i <= to is tested first, so no
    // sample is read there. With samples 0 to 5 and a break at 2, it draws 0 to 1 and 3 to 5.
    for (int i = from; i <= to + 1; ++i) {
        if (i <= to && !std::isnan(sample(i).y()))
            continue;
        if (i - 1 >= start)
            QwtPlotCurve::drawSeries(painter, xMap, yMap, canvasRect, start, i - 1);
        start = i + 1;
    }
}
