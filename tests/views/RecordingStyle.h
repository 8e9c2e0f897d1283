#pragma once

// A real style (Fusion) that also notes what it was asked to draw, so a test
// can see which header cells and check boxes a widget painted, where, and
// in which state, without comparing pixels.

#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

struct DrawnHeaderCell
{
    int section;
    QString text;
    QRect rect;
    QStyle::State state;
    QStyleOptionHeader::SortIndicator sortIndicator;
};

struct DrawnCheckBox
{
    QRect rect;
    QStyle::State state;
};

class RecordingStyle : public QProxyStyle
{
public:
    RecordingStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element == CE_Header) {
            if (const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option))
                headerCells.append({header->section, header->text, header->rect, header->state, header->sortIndicator});
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element == PE_IndicatorItemViewItemCheck)
            checkBoxes.append({option->rect, option->state});
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    // Cells drawn for one section, in drawing order (group titles first).
    QList<DrawnHeaderCell> cellsOf(int section) const
    {
        QList<DrawnHeaderCell> cells;
        for (const DrawnHeaderCell &cell : headerCells)
            if (cell.section == section)
                cells << cell;
        return cells;
    }

    void clear()
    {
        headerCells.clear();
        checkBoxes.clear();
    }

    mutable QList<DrawnHeaderCell> headerCells;
    mutable QList<DrawnCheckBox> checkBoxes;
};
