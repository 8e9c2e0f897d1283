/*
 * Inverts each non-zero zoom factor before Qwt applies it: 0.8 becomes 1.25.
 */
#include "MyQwtPlotMagnifier.h"

MyQwtPlotMagnifier::MyQwtPlotMagnifier(QWidget *canvas)
    : QwtPlotMagnifier(canvas)
{
}

void MyQwtPlotMagnifier::rescale(double factor)
{
    if (factor == 0.0)
        return;
    QwtPlotMagnifier::rescale(1.0 / factor);
}
