#pragma once

#include <QRectF>

#include <qwt_plot_curve.h>

// A curve that leaves a gap at each break point (y NaN, see
// LogCurveReducer): the stretches between breaks are drawn one by one, so no
// line bridges a PXU's absence, and the breaks count for nothing in the
// bounds the axes are fitted to. GUI thread.
class LogGapCurve : public QwtPlotCurve
{
public:
    explicit LogGapCurve(const QString &title);

    QRectF boundingRect() const override;

protected:
    void drawSeries(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap, const QRectF &canvasRect,
                    int from, int to) const override;
};
