#pragma once

#include "LogIndex.h"

#include <QCoreApplication>
#include <QVector>

#include <qwt_plot_item.h>

#include <memory>

// States drawn as coloured bands along the bottom of the plot, one band per
// chosen PXU and state: each stretch of time in one state a block of one
// colour: a healthy state ("Quiescent", "Ok") green, "Disconnected" grey, the
// others warm colours, the one it spent most time in first. Where the PXU
// was absent (silent, between runs) the band is grey too. GUI thread.
class LogStateBands : public QwtPlotItem
{
    Q_DECLARE_TR_FUNCTIONS(LogStateBands)

public:
    struct Band
    {
        int pxu;
        LogIndex::State state;
    };

    static constexpr int BandHeight = 14;

    LogStateBands();

    void setBands(std::shared_ptr<const LogIndex> index, const QVector<Band> &bands);
    static QColor absentColour();
    int bandCount() const { return bands.size(); }
    int rtti() const override { return QwtPlotItem::Rtti_PlotUserItem + 1; }
    void draw(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
              const QRectF &canvasRect) const override;

private:
    QColor colourOf(int band, quint16 text) const;

    std::shared_ptr<const LogIndex> index;
    QVector<Band> bands;
    QVector<QVector<quint16>> order; // per band: its texts, longest first
};
