/*
 * Checks the magnifier at two levels: the zoom step called directly with a factor, and wheel
 * events sent to the canvas. Both start from a left axis of 0 to 100 and judge the result by the
 * scale width that the plot reports afterwards. The magnifier is built on the canvas, so an event
 * sent to the canvas is what reaches it.
 */
#include "MyQwtPlotMagnifier.h"

#include <QWheelEvent>
#include <QtTest>

#include <qwt_plot.h>
#include <qwt_scale_div.h>

namespace {
// Reaches the protected zoom step the way the wheel handler does.
class MagnifierProbe : public MyQwtPlotMagnifier
{
public:
    using MyQwtPlotMagnifier::MyQwtPlotMagnifier;
    using MyQwtPlotMagnifier::rescale;
};

double width(const QwtPlot &plot, int axis)
{
    return plot.axisScaleDiv(axis).range();
}
} // namespace

class tst_MyQwtPlotMagnifier : public QObject
{
    Q_OBJECT

private slots:
    void invertedFactor_data();
    void invertedFactor();
    void wheelForwardZoomsIn_data();
    void wheelForwardZoomsIn();
};

void tst_MyQwtPlotMagnifier::invertedFactor_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("widthRatio");

    // The scale width is divided by the factor: 100 / 0.8 = 125 and 100 / 1.25 = 80. Zero has no
    // quotient and must leave the width at 100.
    QTest::newRow("0 does nothing") << 0.0 << 1.0;
    QTest::newRow("0.8 zooms out by 1.25") << 0.8 << 1.25;
    QTest::newRow("1.25 zooms in to 0.8") << 1.25 << 0.8;
    QTest::newRow("1 keeps the scale") << 1.0 << 1.0;
}

void tst_MyQwtPlotMagnifier::invertedFactor()
{
    QFETCH(double, factor);
    QFETCH(double, widthRatio);

    QwtPlot plot;
    plot.setAxisScale(QwtPlot::yLeft, 0.0, 100.0);
    // The scale division is brought up to date here, so the zoom starts from 0 to 100.
    plot.replot();
    MagnifierProbe magnifier(plot.canvas());
    magnifier.rescale(factor);

    QCOMPARE(width(plot, QwtPlot::yLeft), 100.0 * widthRatio);
    // The zoom keeps the centre of the view.
    const QwtScaleDiv &div = plot.axisScaleDiv(QwtPlot::yLeft);
    QCOMPARE((div.lowerBound() + div.upperBound()) / 2.0, 50.0);
}

void tst_MyQwtPlotMagnifier::wheelForwardZoomsIn_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<bool>("zoomIn");

    QTest::newRow("forward") << 120 << true;
    QTest::newRow("backward") << -120 << false;
}

void tst_MyQwtPlotMagnifier::wheelForwardZoomsIn()
{
    QFETCH(int, delta);
    QFETCH(bool, zoomIn);

    QwtPlot plot;
    plot.resize(400, 300);
    plot.setAxisScale(QwtPlot::yLeft, 0.0, 100.0);
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    plot.replot();
    MyQwtPlotMagnifier magnifier(plot.canvas());

    QWidget *canvas = plot.canvas();
    const QPoint centre = canvas->rect().center();
    QWheelEvent event(centre, canvas->mapToGlobal(centre), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas, &event);

    const double after = width(plot, QwtPlot::yLeft);
    QVERIFY2(zoomIn ? after < 100.0 : after > 100.0, qPrintable(QString::number(after)));

    // Disabled, the wheel leaves the scales alone.
    magnifier.setEnabled(false);
    // The first event moved the width away from 100, so a second zoom in either direction would
    // show as a difference from after.
    QApplication::sendEvent(canvas, &event);
    QCOMPARE(width(plot, QwtPlot::yLeft), after);
}

QTEST_MAIN(tst_MyQwtPlotMagnifier)
#include "tst_MyQwtPlotMagnifier.moc"
