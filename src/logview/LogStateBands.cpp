/*
 * Paints one thin strip per band along the bottom of the plot, coloured by the state text in force
 * at each time. setBands ranks the texts of each band once, and draw, called by Qwt at each
 * replot, looks colours up through that ranking. order runs parallel to bands, so the two must be
 * rebuilt together.
 */
#include "LogStateBands.h"

#include <QHash>
#include <QPainter>

#include <qwt_scale_map.h>

#include <algorithm>

LogStateBands::LogStateBands()
{
    // Qwt places curves at 20 by default, so the strips are painted over them.
    setZ(30);
    setItemAttribute(QwtPlotItem::Legend, false);
}

// A null index is allowed only with an empty band list, since each band is looked up in it.
void LogStateBands::setBands(std::shared_ptr<const LogIndex> newIndex, const QVector<Band> &newBands)
{
    index = std::move(newIndex);
    bands = newBands;
    order.clear();
    for (const Band &band : qAsConst(bands)) {
        // Ranked by the time spent in them: the usual state comes first.
        const LogIndex::Pxu &pxu = index->pxus.at(band.pxu);
        QHash<quint16, qint64> time;
        // A state lasts until the next change, the last one until the PXU's last row. With A at 0,
        // B at 1000, A at 4000 and the last row at 5000, B gets 3001 and A 1001 + 1001 = 2002, so
        // B ranks first. The added 1 gives weight even to a state of no length.
        for (int c = 0; c < pxu.changes.size(); ++c) {
            const qint64 end = c + 1 < pxu.changes.size() ? pxu.changes.at(c + 1).ms
                               : pxu.buckets.isEmpty()    ? pxu.changes.at(c).ms
                                                          : pxu.buckets.last().lastMs;
            time[pxu.changes.at(c).text[band.state]] += end - pxu.changes.at(c).ms + 1;
        }
        QVector<quint16> ranked = time.keys().toVector();
        // QHash gives its keys in no fixed order; breaking ties by text number keeps the colours
        // the same from run to run.
        std::sort(ranked.begin(), ranked.end(), [&](quint16 a, quint16 b) {
            return time.value(a) != time.value(b) ? time.value(a) > time.value(b) : a < b;
        });
        order.append(ranked);
    }
    itemChanged();
}

QColor LogStateBands::absentColour()
{
    return QColor(110, 110, 110);
}

QColor LogStateBands::colourOf(int band, quint16 text) const
{
    if (index->isDisconnectedText(text))
        return absentColour();
    // Green only for what is well: a PXU in Fault all night is not green.
    if (index->isHealthyText(text))
        return QColor(40, 170, 70);
    static const QColor palette[] = {QColor(220, 50, 40),  QColor(240, 150, 30), QColor(230, 220, 60),
                                     QColor(200, 80, 200), QColor(60, 160, 230), QColor(160, 100, 50)};
    // Only texts that are neither healthy nor disconnected use up palette colours. In the order
    // healthy, X, disconnected, Y, the text Y has rank 1 and gets the second colour. After six the
    // colours repeat.
    int rank = 0;
    for (quint16 other : order.at(band)) {
        if (other == text)
            break;
        if (!index->isHealthyText(other) && !index->isDisconnectedText(other))
            ++rank;
    }
    return palette[rank % int(sizeof palette / sizeof palette[0])];
}

void LogStateBands::draw(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &, const QRectF &canvas) const
{
    if (!index)
        return;
    const qint64 from = qint64(xMap.s1());
    const qint64 to = qint64(xMap.s2());
    painter->save();
    for (int b = 0; b < bands.size(); ++b) {
        const LogIndex::Pxu &pxu = index->pxus.at(bands.at(b).pxu);
        const int state = bands.at(b).state;
        const QVector<LogIndex::StateChange> &changes = pxu.changes;
        // Band 0 lies lowest and the others stack upwards. LogPlotView::fitValueAxes reserves room
        // with the same step of BandHeight + 2, so change both together.
        const qreal bottom = canvas.bottom() - 2 - b * (BandHeight + 2);
        const qreal top = bottom - BandHeight;
        const qint64 end = pxu.buckets.isEmpty() ? index->lastMs : pxu.buckets.last().lastMs;
        // Finds the first change after the left edge, then steps back to the state already in
        // force there. With changes at 100, 500 and 900 and the edge at 600 it finds 900 and
        // starts from 500.
        auto it = std::upper_bound(changes.cbegin(), changes.cend(), from,
                                   [](qint64 ms, const LogIndex::StateChange &c) { return ms < c.ms; });
        if (it != changes.cbegin())
            --it;
        for (; it != changes.cend() && it->ms <= to; ++it) {
            const qint64 stop = (it + 1) != changes.cend() ? (it + 1)->ms : end;
            const qreal left = qMax(canvas.left(), xMap.transform(double(it->ms)));
            const qreal right = qMin(canvas.right(), xMap.transform(double(stop)));
            // The state ended left of the canvas.
            if (right < left)
                continue;
            // At least one pixel wide, so a brief state stays visible when zoomed far out.
            painter->fillRect(QRectF(left, top, qMax<qreal>(1.0, right - left), BandHeight),
                              colourOf(b, it->text[state]));
        }
        // Where the PXU said nothing there is no state to show: grey.
        for (const LogIndex::Absence &absence : pxu.absences) {
            // Painted after the states, because the last state before a silence was drawn right
            // across it.
            if (absence.toMs < from || absence.fromMs > to)
                continue;
            const qreal left = qMax(canvas.left(), xMap.transform(double(absence.fromMs)));
            const qreal right = qMin(canvas.right(), xMap.transform(double(absence.toMs)));
            painter->fillRect(QRectF(left, top, qMax<qreal>(1.0, right - left), BandHeight), absentColour());
        }
        painter->setPen(Qt::white);
        QFont font = painter->font();
        font.setPointSize(7);
        painter->setFont(font);
        // The names follow the order of LogIndex::State; value() gives an empty text for a number
        // beyond the list.
        const QString label = pxu.hexId + QLatin1Char(' ')
                              + QStringList{tr("State"), tr("Loop"), tr("Earth"), tr("Amplifier")}.value(state);
        painter->drawText(QRectF(canvas.left() + 3, top, canvas.width(), BandHeight), Qt::AlignVCenter, label);
    }
    painter->restore();
}
