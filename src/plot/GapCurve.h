#pragma once

#include <qwt_plot_curve.h>

// A curve that breaks where its value is NaN: each run of numbers between
// two NaN points is drawn as a line of its own, a run of one point as a
// dot, and the NaN points themselves neither draw nor count for the scales.
// So absence (no reading) stays a gap instead of a line across it.
//
// GUI thread only, like every plot item.
class GapCurve : public QwtPlotCurve
{
public:
    explicit GapCurve(const QString &title);

    void drawSeries(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap, const QRectF &canvasRect,
                    int from, int to) const override;
    // The points with a number only.
    QRectF boundingRect() const override;
};
