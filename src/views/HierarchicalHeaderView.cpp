/*
 * Draws and measures a header whose sections are the leaves of a title tree, with group titles
 * stacked before their leaves. setModel fetches the tree from the model, leafForSection turns a
 * section number into a leaf, and leavesUnder finds the sections a group covers; measuring,
 * painting and resizing build on these two. Group members are reached by counting from the logical
 * index, so the leaves of a group have to be neighbouring sections. Where there is no tree or no
 * matching leaf, measuring and painting fall back to QHeaderView.
 */
#include "HierarchicalHeaderView.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>

HierarchicalHeaderView::HierarchicalHeaderView(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
{
    // Hovering needs move events while no button is held.
    setMouseTracking(true);
    connect(this, &QHeaderView::sectionResized, this, &HierarchicalHeaderView::on_sectionResized);
    // Start in the "mouse is elsewhere" state.
    QEvent leave(QEvent::Leave);
    // sendEvent delivers at once, so event() has set hoveredSection to -1 before the constructor
    // ends, and the event may live on the stack.
    QCoreApplication::sendEvent(this, &leave);
}

// The pairs affect hover and sort arrow only, so a repaint is enough and no section is measured
// again.
void HierarchicalHeaderView::setColumnPairs(const QMap<int, int> &pairs)
{
    columnPairs = pairs;
    viewport()->update();
}

void HierarchicalHeaderView::setModel(QAbstractItemModel *model)
{
    // Cleared first, so a model that offers no tree does not leave the titles of the former one in
    // use.
    treeModel.clear();
    if (model) {
        // The model hands out its tree as a QObject pointer at the invalid index: under
        // Qt::UserRole for a horizontal header, under the next role for a vertical one. Any other
        // answer leaves the header without a tree.
        const int role = orientation() == Qt::Horizontal ? Qt::UserRole : Qt::UserRole + 1;
        const QVariant tree = model->data(QModelIndex(), role);
        if (tree.canConvert<QObject *>())
            treeModel = qobject_cast<QAbstractItemModel *>(tree.value<QObject *>());
    }
    // Also needed without a new tree, as it drops the connections to the former one.
    watchTree();
    QHeaderView::setModel(model);
    if (model) {
        const int count = orientation() == Qt::Horizontal ? model->columnCount() : model->rowCount();
        // An empty model is left out, since its last section would be -1.
        if (count > 0)
            initializeSections(0, count - 1);
    }
}

// Titles are retranslated by replacing tree items; the header must then
// re-measure and repaint, which QHeaderView does on headerDataChanged.
void HierarchicalHeaderView::watchTree()
{
    // The handles are kept so that just these connections are cut; other connections between the
    // header and the tree stay.
    for (const QMetaObject::Connection &connection : qAsConst(treeConnections))
        disconnect(connection);
    treeConnections.clear();
    if (!treeModel)
        return;
    QAbstractItemModel *tree = treeModel.data();
    treeConnections << connect(tree, &QAbstractItemModel::dataChanged, this, &HierarchicalHeaderView::treeChanged)
                    << connect(tree, &QAbstractItemModel::rowsInserted, this, &HierarchicalHeaderView::treeChanged)
                    << connect(tree, &QAbstractItemModel::rowsRemoved, this, &HierarchicalHeaderView::treeChanged)
                    << connect(tree, &QAbstractItemModel::columnsInserted, this, &HierarchicalHeaderView::treeChanged)
                    << connect(tree, &QAbstractItemModel::columnsRemoved, this, &HierarchicalHeaderView::treeChanged)
                    << connect(tree, &QAbstractItemModel::modelReset, this, &HierarchicalHeaderView::treeChanged)
                    << connect(tree, &QObject::destroyed, this, &HierarchicalHeaderView::treeChanged);
}

void HierarchicalHeaderView::treeChanged()
{
    // With no sections the range would end at -1.
    if (count() > 0)
        headerDataChanged(orientation(), 0, count() - 1);
    updateGeometry();
    viewport()->update();
}

// Siblings are the columns of row 0 in a horizontal header and the rows of column 0 in a vertical
// one. This and child() use treeModel unchecked, so callers test it first.
int HierarchicalHeaderView::childCount(const QModelIndex &parent) const
{
    return orientation() == Qt::Horizontal ? treeModel->columnCount(parent) : treeModel->rowCount(parent);
}

QModelIndex HierarchicalHeaderView::child(const QModelIndex &parent, int position) const
{
    return orientation() == Qt::Horizontal ? treeModel->index(0, position, parent)
                                           : treeModel->index(position, 0, parent);
}

// Finds the leaf with the given number, counting from 0 in reading order; group titles are not
// counted. If five plain titles are followed by a group of two, sections 0 to 4 are the plain
// titles and section 6 is the second member of the group. A number past the last leaf gives an
// invalid index.
QModelIndex HierarchicalHeaderView::leafForSection(int section) const
{
    if (!treeModel || section < 0)
        return QModelIndex();
    // Iterative depth-first walk; the counter goes up by one per leaf.
    int counter = -1;
    // Cells are pushed last to first, so takeLast returns them in reading order.
    QList<QModelIndex> stack;
    for (int i = childCount(QModelIndex()) - 1; i >= 0; --i)
        stack.append(child(QModelIndex(), i));
    while (!stack.isEmpty()) {
        const QModelIndex cell = stack.takeLast();
        if (!cell.isValid())
            continue;
        const int children = childCount(cell);
        if (children == 0) {
            if (++counter == section)
                return cell;
            continue;
        }
        for (int i = children - 1; i >= 0; --i)
            stack.append(child(cell, i));
    }
    return QModelIndex();
}

// Collects the leaves below a cell by recursion, in section order. The cell itself is not
// included, so an empty list means that it is a leaf, which the recursion and paintCell both rely
// on.
QModelIndexList HierarchicalHeaderView::leavesUnder(const QModelIndex &cell) const
{
    QModelIndexList leaves;
    if (!treeModel)
        return leaves;
    const int children = childCount(cell);
    for (int i = 0; i < children; ++i) {
        const QModelIndex below = child(cell, i);
        const QModelIndexList belowLeaves = leavesUnder(below);
        if (belowLeaves.isEmpty())
            leaves.append(below);
        else
            leaves.append(belowLeaves);
    }
    return leaves;
}

QSize HierarchicalHeaderView::headerCellSize(const QModelIndex &cell, const QStyleOptionHeader &option) const
{
    QSize size;
    // A size hint is a lower limit: the result grows beyond it if the title needs more.
    const QVariant hint = cell.data(Qt::SizeHintRole);
    if (hint.isValid())
        size = hint.toSize();

    QFont cellFont = font();
    const QVariant fontVariant = cell.data(Qt::FontRole);
    if (fontVariant.isValid() && fontVariant.canConvert<QFont>())
        cellFont = qvariant_cast<QFont>(fontVariant);
    // Measured bold so a highlighted (bold) title still fits.
    cellFont.setBold(true);
    const QFontMetrics metrics(cellFont);

    const QSize textSize = metrics.size(0, cell.data(Qt::DisplayRole).toString());
    // What the style adds around a title, such as margins, is its size for a section without text
    // less the size of an empty text. This works because the callers pass an option whose text is
    // not set yet.
    const QSize decorations =
        style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this) - metrics.size(0, QString());
    return size.expandedTo(textSize + decorations);
}

// Along the stacking direction the sizes of the leaf and all its group titles add up; across it
// the largest demand wins.
QSize HierarchicalHeaderView::sectionSizeFromContents(int logicalIndex) const
{
    const QModelIndex leaf = leafForSection(logicalIndex);
    if (!treeModel || !leaf.isValid())
        return QHeaderView::sectionSizeFromContents(logicalIndex);

    const QStyleOptionHeader option = sectionStyleOption(logicalIndex);
    QSize size = headerCellSize(leaf, option);
    for (QModelIndex ancestor = leaf.parent(); ancestor.isValid(); ancestor = ancestor.parent()) {
        const QSize ancestorSize = headerCellSize(ancestor, option);
        // A group title spans its leaves: each leaf asks for its share of
        // the title so the title is never cut when the leaves fit.
        const int leaves = qMax(1, int(leavesUnder(ancestor).size()));
        // The share is rounded up: a title 101 wide over 2 leaves asks 51 of each, 102 together,
        // where rounding down would leave it 1 short. At least one leaf is assumed, so the
        // division is defined.
        if (orientation() == Qt::Horizontal) {
            size.rheight() += ancestorSize.height();
            size.setWidth(qMax(size.width(), (ancestorSize.width() + leaves - 1) / leaves));
        } else {
            size.rwidth() += ancestorSize.width();
            size.setHeight(qMax(size.height(), (ancestorSize.height() + leaves - 1) / leaves));
        }
    }
    return size;
}

void HierarchicalHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    const QModelIndex leaf = leafForSection(logicalIndex);
    if (rect.isEmpty() || !treeModel || !leaf.isValid()) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }

    // The painter is shared with the sections painted after this one, so its brush origin is put
    // back at the end.
    const QPointF oldBrushOrigin = painter->brushOrigin();
    // Ancestors are found from the leaf upwards but painted from the outermost title inwards,
    // hence prepend.
    QModelIndexList chain;
    for (QModelIndex ancestor = leaf.parent(); ancestor.isValid(); ancestor = ancestor.parent())
        chain.prepend(ancestor);
    chain.append(leaf);

    int top = orientation() == Qt::Horizontal ? rect.y() : rect.x();
    for (const QModelIndex &cell : qAsConst(chain)) {
        QStyleOptionHeader option = sectionStyleOption(logicalIndex);
        if (cell != leaf) {
            // A group title is never pressed, and its arrow would repeat
            // the one its member sections already show.
            option.state &= ~(QStyle::State_Sunken | QStyle::State_On);
            option.sortIndicator = QStyleOptionHeader::None;
        }
        // Each cell returns where it ends, which is where the next one starts.
        top = paintCell(painter, cell, leaf, logicalIndex, option, rect, top);
    }
    painter->setBrushOrigin(oldBrushOrigin);
}

// Paints one title and returns the edge where it ends in the stacking direction. For a group it is
// called once per member section, each time with the same full rectangle, so repainting one member
// alone still gives a matching title.
int HierarchicalHeaderView::paintCell(QPainter *painter, const QModelIndex &cell, const QModelIndex &leaf, int section,
                                      const QStyleOptionHeader &sectionOption, const QRect &sectionRect, int top) const
{
    QStyleOptionHeader option(sectionOption);
    const QVariant foreground = cell.data(Qt::ForegroundRole);
    if (foreground.canConvert<QBrush>())
        option.palette.setBrush(QPalette::ButtonText, qvariant_cast<QBrush>(foreground));
    const QVariant background = cell.data(Qt::BackgroundRole);
    if (background.canConvert<QBrush>()) {
        const QBrush brush = qvariant_cast<QBrush>(background);
        option.palette.setBrush(QPalette::Button, brush);
        option.palette.setBrush(QPalette::Window, brush);
    }

    const bool horizontal = orientation() == Qt::Horizontal;
    const bool isLeaf = cell == leaf;
    const int sectionStart = horizontal ? sectionRect.top() : sectionRect.left();
    const int sectionDepth = horizontal ? sectionRect.height() : sectionRect.width();
    // Measured before option.text is set, as headerCellSize expects.
    const QSize cellSize = headerCellSize(cell, option);
    // The leaf takes whatever is left below its group titles.
    const int depth = isLeaf ? sectionStart + sectionDepth - top : (horizontal ? cellSize.height() : cellSize.width());

    // A group title spans all sections of its group, whichever is painted.
    int extent = sectionSize(section);
    int start = horizontal ? sectionRect.left() : sectionRect.top();
    const QModelIndexList leaves = leavesUnder(cell);
    if (!leaves.isEmpty()) {
        // For the second member of a group, section 6, position is 1 and first is 5. With widths
        // of 60 and 50 and section 6 starting at 300, the title gets an extent of 110 and starts
        // at 240.
        const int position = leaves.indexOf(leaf);
        const int first = section - position;
        extent = 0;
        for (int i = 0; i < leaves.size(); ++i)
            extent += sectionSize(first + i);
        for (int j = 0; j < position; ++j)
            start -= sectionSize(first + j);
    }

    option.text = cell.data(Qt::DisplayRole).toString();
    option.rect = horizontal ? QRect(start, top, extent, depth) : QRect(top, start, depth, extent);

    painter->save();
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    painter->restore();
    return top + depth;
}

// True if the whole section is selected, not just some of its cells. Numbers below 0 and a missing
// selection model give false.
bool HierarchicalHeaderView::isSectionSelected(int logicalIndex) const
{
    const QItemSelectionModel *selection = selectionModel();
    if (!selection || logicalIndex < 0)
        return false;
    return orientation() == Qt::Horizontal ? selection->isColumnSelected(logicalIndex, rootIndex())
                                           : selection->isRowSelected(logicalIndex, rootIndex());
}

QStyleOptionHeader HierarchicalHeaderView::sectionStyleOption(int section) const
{
    QStyleOptionHeader option;
    initStyleOption(&option);
    if (window()->isActiveWindow())
        option.state |= QStyle::State_Active;
    option.section = section;
    option.textAlignment = Qt::AlignCenter;
    option.iconAlignment = Qt::AlignVCenter;

    // Position and neighbours are taken from the visual order, which differs from the logical one
    // once sections are moved.
    const int visual = visualIndex(section);
    if (count() == 1)
        option.position = QStyleOptionHeader::OnlyOneSection;
    else if (visual == 0)
        option.position = QStyleOptionHeader::Beginning;
    else if (visual == count() - 1)
        option.position = QStyleOptionHeader::End;
    else
        option.position = QStyleOptionHeader::Middle;

    if (sectionsClickable()) {
        // The map is read from the hovered section to its partner, so both light up from either
        // side only if it holds the pair in both directions. The default of -1 matches no section.
        const bool hovered =
            section == hoveredSection || (!columnPairs.isEmpty() && section == columnPairs.value(hoveredSection, -1));
        if (hovered)
            option.state |= QStyle::State_MouseOver;
        if (highlightSections() && selectionModel()) {
            const QItemSelectionModel *selection = selectionModel();
            // One selected cell is enough to highlight the section; the sunken look takes a fully
            // selected one.
            const bool intersects = orientation() == Qt::Horizontal
                                        ? selection->columnIntersectsSelection(section, rootIndex())
                                        : selection->rowIntersectsSelection(section, rootIndex());
            if (intersects)
                option.state |= QStyle::State_On;
            if (isSectionSelected(section))
                option.state |= QStyle::State_Sunken;
        }
    }

    if (isSortIndicatorShown()) {
        const int sortSection = sortIndicatorSection();
        const bool sorted =
            section == sortSection || (!columnPairs.isEmpty() && section == columnPairs.value(sortSection, -1));
        // The style's SortDown stands for ascending order, as in QHeaderView itself.
        if (sorted)
            option.sortIndicator =
                sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown : QStyleOptionHeader::SortUp;
    }

    if (selectionModel()) {
        // The tests on the visual index keep the first and last section from asking for a
        // neighbour that does not exist.
        const bool previousSelected = visual > 0 && isSectionSelected(logicalIndex(visual - 1));
        const bool nextSelected = visual < count() - 1 && isSectionSelected(logicalIndex(visual + 1));
        if (previousSelected && nextSelected)
            option.selectedPosition = QStyleOptionHeader::NextAndPreviousAreSelected;
        else if (previousSelected)
            option.selectedPosition = QStyleOptionHeader::PreviousIsSelected;
        else if (nextSelected)
            option.selectedPosition = QStyleOptionHeader::NextIsSelected;
        else
            option.selectedPosition = QStyleOptionHeader::NotAdjacent;
    }
    return option;
}

void HierarchicalHeaderView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint position = event->pos();
    const int section = logicalIndexAt(orientation() == Qt::Horizontal ? position.x() : position.y());
    // Repaints when the section changes, not on every move. The whole viewport is updated because
    // the former section and the partners change their look too. Beyond the last section
    // logicalIndexAt gives -1, which ends the hover.
    if (section != hoveredSection) {
        hoveredSection = section;
        viewport()->update();
    }
    QHeaderView::mouseMoveEvent(event);
}

bool HierarchicalHeaderView::event(QEvent *event)
{
    // No move event follows once the mouse is outside, so the highlight has to be cleared here.
    if (event->type() == QEvent::Leave) {
        hoveredSection = -1;
        viewport()->update();
    }
    return QHeaderView::event(event);
}

void HierarchicalHeaderView::on_sectionResized(int logicalIndex)
{
    if (isSectionHidden(logicalIndex) || !treeModel)
        return;
    const QModelIndex leaf = leafForSection(logicalIndex);
    if (!leaf.isValid())
        return;
    // Climbs to the outermost title, as that one spans the most sections.
    QModelIndex topLevel = leaf;
    while (topLevel.parent().isValid())
        topLevel = topLevel.parent();
    const QModelIndexList leaves = leavesUnder(topLevel);
    // The number of group members before the resized one. A leaf without a group has no leaves
    // below it, so this is -1 and the loop does not run.
    const int position = leaves.indexOf(leaf);

    // QHeaderView repaints from the resized section onwards; the part of the
    // group title over the sections before it must be redrawn too.
    const QRect area = viewport()->rect();
    int section = logicalIndex;
    for (int i = 0; i < position; ++i) {
        --section;
        const int start = sectionViewportPosition(section);
        if (orientation() == Qt::Horizontal) {
            // In a right-to-left layout later sections lie further left, so the area to redraw
            // runs from the left edge to the right end of this section.
            if (isRightToLeft())
                viewport()->update(QRect(0, 0, start + sectionSize(section), area.height()));
            else
                viewport()->update(QRect(start, 0, area.width() - start, area.height()));
        } else {
            viewport()->update(QRect(0, start, area.width(), area.height() - start));
        }
    }
}
