/*
 * Keeps a table's columns sized so that together they share the viewport's width. Three measures
 * per column feed share(): the title's size hint, the widest value met so far and the widest
 * expected text. New expected texts, wider cells, viewport resizes and font or style changes lead
 * to apply(), which resizes the sections only if the shares or the viewport width differ from
 * those last recorded. keepCurrent() makes that record without touching the header.
 */
#include "OverviewColumnWidths.h"

#include "ColumnShare.h"

#include <QEvent>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

OverviewColumnWidths::OverviewColumnWidths(QTableView *view, const QVector<bool> &elastic)
    : QObject(view)
    , view(view)
    , elastic(elastic)
    , expected(elastic.size(), 0)
    , seen(elastic.size(), 0)
{
    // The columns share the width themselves: a scroll bar only when the titles do not fit.
    view->horizontalHeader()->setStretchLastSection(false);
    // Two filters, because resizes are watched on the viewport, whose width excludes a vertical
    // scroll bar, while font and style changes are watched on the view itself.
    view->viewport()->installEventFilter(this);
    view->installEventFilter(this);
}

void OverviewColumnWidths::setExpectedTexts(const QVector<QStringList> &texts)
{
    for (int column = 0; column < expected.size(); ++column) {
        int widest = 0;
        // A column beyond the end of texts gets an empty list, so its expected width falls to 0
        // and its title and values alone decide.
        for (const QString &text : texts.value(column))
            widest = qMax(widest, textWidth(text));
        expected[column] = widest;
    }
    refit();
}

int OverviewColumnWidths::textWidth(const QString &text) const
{
    // As the item delegate lays a text out: its margins and the grid line.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    QFont italic = view->font(); // marked cells (unconfirmed, old) are italic
    italic.setItalic(true);
    // The wider of the two fonts counts. With a frame margin of 2, a text of 50 pixels and a grid,
    // the result is 50 + 2 * 3 + 1 = 57.
    const int width = qMax(view->fontMetrics().horizontalAdvance(text), QFontMetrics(italic).horizontalAdvance(text));
    return width + 2 * margin + (view->showGrid() ? 1 : 0);
}

void OverviewColumnWidths::noteCells(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    const QAbstractItemModel *model = view->model();
    if (!model || !topLeft.isValid())
        return;
    bool wider = false;
    // Widths only grow here: with 80 seen, cells of 75 and 92 leave 92. Columns beyond the
    // configured ones are skipped.
    for (int column = topLeft.column(); column <= bottomRight.column() && column < seen.size(); ++column) {
        for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
            const QModelIndex index = model->index(row, column);
            const int width = view->sizeHintForIndex(index).width() + (view->showGrid() ? 1 : 0);
            if (width > seen.at(column)) {
                seen[column] = width;
                wider = true;
            }
        }
    }
    // Applied once after the loops, so a large range resizes the header at most once.
    if (wider)
        apply();
}

void OverviewColumnWidths::refit()
{
    const QAbstractItemModel *model = view->model();
    seen.fill(0);
    if (model && model->rowCount() > 0) {
        // No viewport is -1 wide, so the next apply() cannot return early.
        appliedFor = -1;
        noteCells(model->index(0, 0), model->index(model->rowCount() - 1, model->columnCount() - 1));
    }
    // Set again because noteCells() may have stored the real width; the sections are then resized
    // even if the shares came out the same.
    appliedFor = -1;
    apply();
}

QVector<int> OverviewColumnWidths::share() const
{
    const QHeaderView *header = view->horizontalHeader();
    const int count = qMin(header->count(), int(elastic.size()));
    QVector<int> natural(count);
    QVector<int> shown(count); // the titles and the values in view
    QVector<int> titles(count);
    int shownTotal = 0;
    for (int column = 0; column < count; ++column) {
        titles[column] = header->sectionSizeHint(column);
        // A title of 60, a value of 90 and an expected text of 120 give shown 90 and natural 120.
        // If the shown widths total 500, a viewport of 600 keeps 90 as this column's least width,
        // while one of 400 lets it go down to 60.
        shown[column] = qMax(titles.at(column), seen.at(column));
        natural[column] = qMax(shown.at(column), expected.at(column));
        shownTotal += shown.at(column);
    }
    const int available = view->viewport()->width();
    // The room kept for texts not yet seen goes first; only when the values
    // in view do not fit either are they elided, down to their titles.
    const QVector<int> &least = shownTotal <= available ? shown : titles;
    return shareColumnWidths(natural, least, elastic.mid(0, count), available);
}

void OverviewColumnWidths::keepCurrent()
{
    // With both values recorded, apply() finds nothing to do until a share or the viewport width
    // changes.
    applied = share();
    appliedFor = view->viewport()->width();
}

void OverviewColumnWidths::apply()
{
    const QVector<int> widths = share();
    const int available = view->viewport()->width();
    if (widths == applied && available == appliedFor)
        return;
    // Recorded before resizing, so an apply() reached again meanwhile with the same result returns
    // at once.
    applied = widths;
    appliedFor = available;
    QHeaderView *header = view->horizontalHeader();
    for (int column = 0; column < widths.size(); ++column)
        header->resizeSection(column, widths.at(column));
}

bool OverviewColumnWidths::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == view->viewport() && type == QEvent::Resize)
        apply();
    else if (watched == view && (type == QEvent::FontChange || type == QEvent::StyleChange))
        refit();
    // The event is only observed; the base class result lets it go on to its receiver.
    return QObject::eventFilter(watched, event);
}
