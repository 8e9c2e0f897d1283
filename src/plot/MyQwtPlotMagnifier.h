#pragma once

#include <qwt_plot_magnifier.h>

// Mouse-wheel zoom of a plot canvas with the wheel direction turned around:
// wheel forward zooms in. GUI thread only.
class MyQwtPlotMagnifier : public QwtPlotMagnifier
{
    Q_OBJECT

public:
    explicit MyQwtPlotMagnifier(QWidget *canvas);

protected:
    // A factor of 0 is ignored; any other factor is applied inverted (1 / factor).
    void rescale(double factor) override;
};
