/*
 * Turns each sample of a PXU into a row of cells in `model`, which the view shows through a
 * sorting proxy. processData builds fresh items and then either inserts them or copies them into
 * the row that rowOf finds. Checking a box comes back through the model's dataChanged signal, and
 * the slot of that name moves the selection and emits selectedPXUChanged. Row numbers kept here
 * count rows of `model`, so indexes from the view have to be mapped first. The mask from
 * processUnconfirmedRows is used up by the next sample, so it has to arrive before that sample.
 */
#include "DeviceOverviewTable.h"

#include "PxuState.h"

#include "CheckBoxDelegate.h"
#include "Constants.h"
#include "ElidedCellToolTips.h"
#include "HierarchicalHeaderView.h"
#include "OverviewColumnWidths.h"
#include "PxuDataRows.h"
#include "PxuDecoding.h"
#include "UnconfirmedRows.h"
#include "UserSettings.h"
#include "ViewMarks.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QTableView>
#include <QTimer>

namespace {
// Changes that fall within 100 ms of the first one share a single sort.
constexpr int ResortDelayMs = 100;
}

DeviceOverviewTable::DeviceOverviewTable(QTableView *tableView, QObject *parent)
    : QObject(parent)
    , tableView(tableView)
{
    // setupTable goes first because it creates columnWidths, which retranslate needs to measure
    // the titles. The signals are connected afterwards, so filling the models here triggers none
    // of the slots.
    setupTable();
    retranslate();
    readIniFile();
    // The top left index is enough: setting a check state changes one cell, which is then both
    // corners of the range.
    connect(&model, &QStandardItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &) { dataChanged(topLeft); });
    resortTimer = new QTimer(this);
    resortTimer->setSingleShot(true);
    resortTimer->setInterval(ResortDelayMs);
    connect(resortTimer, &QTimer::timeout, this, &DeviceOverviewTable::resort);
    connect(&model, &QStandardItemModel::dataChanged, this, &DeviceOverviewTable::scheduleResort);
    // A new PXU takes its place at once.
    connect(&model, &QStandardItemModel::rowsInserted, this, &DeviceOverviewTable::resort);
    connect(&model, &QStandardItemModel::dataChanged, this, &DeviceOverviewTable::fitCells);
    connect(&model, &QStandardItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) {
        fitCells(model.index(first, 0), model.index(last, ColumnCount - 1));
    });
    // Row numbers only shift when rows go away; find them again lazily.
    const auto markStale = [this] { rowIndexStale = true; };
    // Sorting happens in the proxy and leaves the rows of `model` where they are, so a re-sort
    // does not make the index stale.
    connect(&model, &QStandardItemModel::rowsRemoved, this, markStale);
    connect(&model, &QStandardItemModel::rowsMoved, this, markStale);
    connect(&model, &QStandardItemModel::modelReset, this, markStale);
    connect(&model, &QStandardItemModel::layoutChanged, this, markStale);
}

DeviceOverviewTable::~DeviceOverviewTable()
{
    // The stored state is loaded together with the first row. Saving a table that never got one
    // would overwrite the user's sort order and widths with the defaults.
    if (model.rowCount() > 0)
        saveTableState();
    if (tableView)
        tableView->removeEventFilter(this);
}

bool DeviceOverviewTable::event(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    return QObject::event(event);
}

bool DeviceOverviewTable::eventFilter(QObject *watched, QEvent *event)
{
    // Type first: the view may be half destroyed when its last events pass by.
    if (event->type() == QEvent::LanguageChange && watched == tableView)
        retranslate();
    if (event->type() == QEvent::KeyPress && watched == tableView) {
        // From the keyboard: the row the focus is on becomes the selected PXU.
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Returning true consumes the key, so the view does not act on it a second time.
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select) {
            checkCurrentRow();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void DeviceOverviewTable::checkCurrentRow()
{
    const QModelIndex current = tableView->currentIndex();
    // A disabled check box delegate blocks the keyboard as well. With another kind of delegate the
    // cast gives null and the key works.
    const auto *box = dynamic_cast<CheckBoxDelegate *>(tableView->itemDelegateForColumn(CheckColumn));
    if (!current.isValid() || (box && !box->isEnabled()))
        return;
    // The view's index belongs to the proxy, where view row 0 may be row 3 of `model`. Setting the
    // check state is all that is needed, as dataChanged then moves the selection.
    setCheckState(proxyModel.mapToSource(current).row(), Qt::Checked);
}

// Takes a range of `model` and ignores it unless it covers the sort column; a sort column of -1
// means the table is unsorted.
void DeviceOverviewTable::scheduleResort(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    const int column = proxyModel.sortColumn();
    if (column < 0 || column < topLeft.column() || column > bottomRight.column())
        return;
    // A running timer is not restarted. Otherwise a steady flow of samples could push the sort
    // back again and again.
    if (!resortTimer->isActive())
        resortTimer->start();
}

// Sorting by the same column and order does real work here because dynamic sorting is off; with it
// on, Qt would skip the call as unchanged.
void DeviceOverviewTable::resort()
{
    if (proxyModel.sortColumn() >= 0)
        proxyModel.sort(proxyModel.sortColumn(), proxyModel.sortOrder());
}

void DeviceOverviewTable::setupTable()
{
    // With dynamic sorting the proxy would reorder rows on changes by itself and bypass the timer.
    proxyModel.setDynamicSortFilter(false);
    proxyModel.setSourceModel(&model);
    // The title tree has to be on the proxy before the header view is attached, since
    // HierarchicalHeaderView::setModel asks its model for the tree just once.
    proxyModel.setHorizontalHeaderModel(&headerModel);
    proxyModel.setVerticalHeaderModel(&headerModel);
    proxyModel.addColumnPair(VpriColumn);
    proxyModel.addColumnPair(VsecColumn);
    // The columns exist before the first PXU so the empty table already
    // shows its header.
    model.setColumnCount(ColumnCount);
    if (!tableView)
        return;

    tableView->setModel(&proxyModel);
    // A view does not take ownership of its delegates, so the delegate gets the view as its
    // parent.
    tableView->setItemDelegateForColumn(CheckColumn, new CheckBoxDelegate(tableView));

    auto *header = new HierarchicalHeaderView(Qt::Horizontal, tableView);
    tableView->setHorizontalHeader(header);
    header->setColumnPairs(proxyModel.columnPairMap());

    tableView->verticalHeader()->hide();
    header->show();
    header->setSectionResizeMode(QHeaderView::Interactive);

    header->setSortIndicatorShown(true);
    tableView->setSortingEnabled(true);
    header->setSectionsClickable(true);
    header->setSortIndicator(IdColumn, Qt::AscendingOrder);
    tableView->sortByColumn(IdColumn, Qt::AscendingOrder);

    tableView->installEventFilter(this);
    ElidedCellToolTips::install(tableView);
    // One flag per model column, in the order of the Column enum: Name, Mode, Loop, Earth and
    // Amplifier are elastic; the check box, ID and the four port values are not. A new column
    // needs its flag at the same position.
    const QVector<bool> elastic = {false, false, true, true, true, false, false, false, false, true, true};
    columnWidths = new OverviewColumnWidths(tableView, elastic);
}

void DeviceOverviewTable::fitColumns()
{
    if (!columnWidths)
        return;
    // The texts the state columns can show, so their widths are set before
    // the first fault rather than jump at it.
    QVector<QStringList> texts(ColumnCount);
    texts[IdColumn] = QStringList{QStringLiteral("FF")};
    // Data row r is shown in column r + 1, hence the + 1 on each index. Columns that get no texts
    // here keep an empty list.
    for (int code = 0; code < 64; ++code) {
        texts[PxuDataRows::ModeRow + 1] << pxuStateText(PxuState(code));
        texts[PxuDataRows::LoopRow + 1] << loopStateText(code);
        texts[PxuDataRows::EarthRow + 1] << earthStateText(code);
        texts[PxuDataRows::AmplifierRow + 1] << amplifierStateText(code);
    }
    columnWidths->setExpectedTexts(texts);
}

void DeviceOverviewTable::fitCells(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (!columnWidths)
        return;
    // The signals speak of cells of `model`, while the widths belong to the view, so both corners
    // are mapped to the proxy.
    columnWidths->noteCells(proxyModel.mapFromSource(topLeft), proxyModel.mapFromSource(bottomRight));
}

void DeviceOverviewTable::readIniFile()
{
    colorRules.readIniFile();
}

void DeviceOverviewTable::retranslate()
{
    // Nine titles cover eleven columns, because the two port titles have two children each and the
    // header counts leaves. Title 7, Earth, is therefore section 9. Columns 5 and 6 in the loop
    // below are title positions, not values of the Column enum.
    const QStringList titles = {QString(),
                                QObject::tr("ID"),
                                QObject::tr("Name"),
                                QObject::tr("Mode"),
                                QObject::tr("Loop"),
                                QObject::tr("Primary Port"),
                                QObject::tr("Secondary Port"),
                                QObject::tr("Earth"),
                                QObject::tr("Amplifier")};
    for (int column = 0; column < titles.size(); ++column) {
        auto *item = new QStandardItem(titles.at(column));
        if (column == 5) {
            item->setChild(0, 0, new QStandardItem(QStringLiteral("Vpri")));
            item->setChild(0, 1, new QStandardItem(QStringLiteral("Ipri")));
        } else if (column == 6) {
            item->setChild(0, 0, new QStandardItem(QStringLiteral("Vsec")));
            item->setChild(0, 1, new QStandardItem(QStringLiteral("Isec")));
        }
        // setItem deletes the former title with its children, and the model's change signals make
        // the header measure and repaint.
        headerModel.setItem(0, column, item);
    }
    // New titles, new widths; measured with the titles and the sort arrow in place.
    fitColumns();
}

// Builds a row that belongs to the caller until it is put into the model. The mask of unconfirmed
// rows comes in through incomingUnconfirmed, which processData sets just before the call.
QList<QStandardItem *> DeviceOverviewTable::createRowFromData(QList<QStringList> rowData)
{
    QList<QStandardItem *> items;
    auto *checkItem = new QStandardItem();
    checkItem->setEditable(false);
    items << checkItem;

    // Every data row but the last (the timestamp) becomes a cell, the
    // cell of row r in column r + 1; rows beyond the table's columns are
    // not shown.
    const PxuDataRows rows(rowData);
    const int cells = qMin(rowData.size() - 1, ColumnCount - 1);
    for (int i = 0; i < cells; ++i) {
        const auto row = PxuDataRows::Row(i);
        auto *item = new QStandardItem(ViewMarks::cellText(rowData.at(row), false));
        item->setEditable(false);
        item->setTextAlignment(Qt::AlignCenter);
        // A row without a code counts as 0, both for the colour rules and for the number stored
        // under Qt::UserRole.
        const int number = rows.code(row).value_or(0);
        const QBrush brush = colorRules.brushFor(i, number);
        // Without a matching brush the colour roles stay unset. processData relies on that to
        // clear the colour a cell had from an earlier sample.
        if (brush.style() != Qt::NoBrush)
            item->setBackground(brush);
        item->setData(number, Qt::UserRole);
        if (brush.style() != Qt::NoBrush)
            item->setForeground(ViewMarks::readableOn(brush, QColor(Qt::black)));
        if (UnconfirmedRows::contains(incomingUnconfirmed, i))
            ViewMarks::markUnconfirmed(item, tableView ? tableView->font() : QFont(), incomingUnconfirmed);
        items << item;
    }
    return items;
}

QList<QStandardItem *> DeviceOverviewTable::createSilentRow(const QString &hexId, const LatestSamples::Latest &latest)
{
    // Without any answered sample there are no values to repeat, so the row is built from empty
    // cells at full width and the ID and Mode cells exist to be filled below.
    const bool valuesShown = !latest.answered.rows().isEmpty();
    QList<QStandardItem *> items;
    if (valuesShown) {
        items = createRowFromData(latest.answered.rows());
    } else {
        items << new QStandardItem();
        for (int column = IdColumn; column < ColumnCount; ++column)
            items << new QStandardItem();
    }
    const QFont font = tableView ? tableView->font() : QFont();
    const QString toolTip = ViewMarks::silentToolTip(latest.silentSince, valuesShown);
    for (int column = IdColumn; column < items.size(); ++column) {
        QStandardItem *item = items.at(column);
        item->setEditable(false);
        item->setTextAlignment(Qt::AlignCenter);
        if (!valuesShown)
            item->setData(0, Qt::UserRole);
        ViewMarks::markOld(item, font, toolTip);
    }
    // Written last, over whatever the old sample had. The ID text matters most: rowOf finds a PXU
    // by it, and a PXU that never answered has no other source for it.
    items.at(IdColumn)->setText(hexId);
    items.at(ModeColumn)->setText(ViewMarks::silentModeText(latest.silentSince));
    items.at(ModeColumn)->setData(int(Disconnected), Qt::UserRole);
    return items;
}

// Returns the row in `model`, or -1 for an unknown PXU. A stale index is rebuilt first; if an ID
// occurs twice, the upper row wins.
int DeviceOverviewTable::rowOf(const QString &hexId)
{
    if (rowIndexStale) {
        rowIndex.clear();
        for (int row = 0; row < model.rowCount(); ++row) {
            const QStandardItem *idItem = model.item(row, IdColumn);
            if (idItem && !rowIndex.contains(idItem->text()))
                rowIndex.insert(idItem->text(), row);
        }
        rowIndexStale = false;
        // The selected row number follows its PXU: if row 1 is removed while row 3 is selected,
        // selectedRow becomes 2.
        const int selected = rowIndex.value(selectedId, -1);
        if (selected >= 0)
            selectedRow = selected;
    }
    return rowIndex.value(hexId, -1);
}

// A row of -1 has no item and is ignored, which dataChanged uses when nothing was selected before.
// A real change runs dataChanged before this returns.
void DeviceOverviewTable::setCheckState(int row, Qt::CheckState state)
{
    QStandardItem *checkItem = model.item(row, CheckColumn);
    if (checkItem)
        checkItem->setCheckState(state);
}

void DeviceOverviewTable::processUnconfirmedRows(QString hexId, int rowMask)
{
    if (rowMask)
        unconfirmedRows.insert(hexId, rowMask);
    else
        unconfirmedRows.remove(hexId);
}

void DeviceOverviewTable::keepOnly(const QStringList &hexIds)
{
    bool selectedLeft = false;
    // From the bottom up, so a removal does not shift the rows still to be visited.
    for (int row = model.rowCount() - 1; row >= 0; --row) {
        const QStandardItem *idItem = model.item(row, IdColumn);
        const QString id = idItem ? idItem->text() : QString();
        if (hexIds.contains(id))
            continue;
        selectedLeft = selectedLeft || id == selectedId;
        // Mask and sample go with the row; if the PXU comes back it starts without old values.
        unconfirmedRows.remove(id);
        samples.forget(id);
        model.removeRow(row);
    }
    rowOf(QString()); // the rows moved: index them anew
    if (!selectedLeft)
        return;
    // The selection moves on as in a new list: to the first row left.
    selectedRow = -1;
    // Both are reset before row 0 is checked. If the selected row was row 0, its successor has the
    // same number, and dataChanged would otherwise see no change.
    selectedId.clear();
    if (model.rowCount() == 0) {
        announcedId.clear();
        emit selectedPXUChanged(QString());
        return;
    }
    // dataChanged runs inside setCheckState, so the flag is down exactly while it looks, and this
    // check does not count as the user's choice.
    checkingForUser = false;
    setCheckState(0, Qt::Checked);
    checkingForUser = true;
}

void DeviceOverviewTable::preferSelection(const QString &hexId)
{
    // Remembered even if the row is missing: processData tries again when that PXU's row is
    // appended.
    preferredId = hexId;
    selectPreferred();
}

void DeviceOverviewTable::selectPreferred()
{
    if (preferredId.isEmpty() || userChose || !selectedId.isEmpty())
        return;
    const int row = rowOf(preferredId);
    if (row < 0)
        return;
    checkingForUser = false;
    setCheckState(row, Qt::Checked);
    checkingForUser = true;
}

void DeviceOverviewTable::processData(QString hexId, QList<QStringList> dataList, bool answered)
{
    if (dataList.isEmpty())
        return;
    const LatestSamples::Latest latest = samples.take(hexId, dataList, answered);
    // Taking the mask removes it, so it marks one sample and not the ones after it.
    incomingUnconfirmed = unconfirmedRows.take(hexId);
    QList<QStandardItem *> items = answered ? createRowFromData(dataList) : createSilentRow(hexId, latest);
    incomingUnconfirmed = 0;
    const QString rowId = items.size() > IdColumn ? items.at(IdColumn)->text() : QString();

    if (model.rowCount() == 0) {
        userChose = false;
        // The first PXU reported is selected, unless another one is
        // expected (the lowest address of the scan): then that one, once
        // its row is in, so the selection does not jump.
        const bool select = preferredId.isEmpty() || preferredId == hexId;
        // Set up before inserting so the insertion itself raises no
        // selection change against rows that are gone.
        items.first()->setCheckable(true);
        items.first()->setCheckState(select ? Qt::Checked : Qt::Unchecked);
        selectedRow = select ? 0 : -1;
        selectedId = select ? hexId : QString();
        model.insertRow(0, items);
        rowIndex.clear();
        rowIndex.insert(rowId, 0);
        rowIndexStale = false;
        // A new list announces its selection even when it is the PXU of before.
        announcedId.clear();
        if (select) {
            // Set before the signal, so a slot that leads back into this table already finds the
            // selection announced.
            announcedId = hexId;
            emit selectedPXUChanged(hexId);
        }
        loadTableState();
        return;
    }

    rowFound = false;
    const int row = rowOf(hexId);
    if (row >= 0) {
        rowFound = true;
        // Starts after the check box: the fresh items carry no selection, and copying theirs would
        // lose the user's.
        for (int column = IdColumn; column < items.size(); ++column) {
            QStandardItem *cell = model.item(row, column);
            const QStandardItem *fresh = items.at(column);
            if (!cell) {
                // A clone, because the fresh items are deleted below.
                model.setItem(row, column, fresh->clone());
                continue;
            }
            // QStandardItem skips equal values itself, except for "no
            // background" which it would re-store on every poll.
            cell->setText(fresh->text());
            const QVariant oldBackground = cell->data(Qt::BackgroundRole);
            const QVariant newBackground = fresh->data(Qt::BackgroundRole);
            if (oldBackground.isValid() != newBackground.isValid()
                || (newBackground.isValid() && oldBackground != newBackground))
                cell->setData(newBackground, Qt::BackgroundRole);
            cell->setData(fresh->data(Qt::UserRole), Qt::UserRole);
            // Marks go with the value they mark: a confirmed row clears them.
            for (int role : {int(Qt::ForegroundRole), int(Qt::FontRole), int(Qt::ToolTipRole)}) {
                if (cell->data(role) != fresh->data(role))
                    cell->setData(fresh->data(role), role);
            }
        }
        // These items never entered the model, so they are still owned here. The inserting paths
        // hand theirs over to the model instead.
        qDeleteAll(items);
        return;
    }

    items.first()->setCheckable(true);
    items.first()->setCheckState(Qt::Unchecked);
    const int newRow = model.rowCount();
    model.appendRow(items);
    // Appending shifts no other row, so the index is extended rather than marked stale.
    if (!rowId.isEmpty() && !rowIndex.contains(rowId))
        rowIndex.insert(rowId, newRow);
    if (hexId == preferredId)
        selectPreferred();
}

void DeviceOverviewTable::dataChanged(const QModelIndex &index)
{
    // Only the check boxes carry a check state; text updates are no
    // selection change.
    const QVariant checkState = index.data(Qt::CheckStateRole);
    if (!checkState.isValid())
        return;
    // After a removal selectedRow may still hold the old number; rebuilding the index corrects it
    // before the comparison below.
    if (rowIndexStale)
        rowOf(QString());
    const int row = index.row();
    const QStandardItem *idItem = model.item(row, IdColumn);
    const QString id = idItem ? idItem->text() : QString();
    const auto state = static_cast<Qt::CheckState>(checkState.toInt());

    if (state == Qt::Checked && row != selectedRow) {
        if (checkingForUser)
            userChose = true;
        // The new selection is stored before the former row is unchecked, because that call
        // re-enters this slot. Going from row 0 to row 2, the nested call sees row 0 unchecked
        // with an ID that is no longer selectedId and does nothing. In the other order the last
        // branch would check row 0 again.
        const int formerRow = selectedRow;
        selectedRow = row;
        selectedId = id;
        setCheckState(formerRow, Qt::Unchecked);
        if (id != announcedId) {
            announcedId = id;
            emit selectedPXUChanged(id);
        }
    } else if (state == Qt::Unchecked && id == selectedId) {
        // The selected row cannot be unchecked; selection moves only by
        // checking another row.
        setCheckState(selectedRow, Qt::Checked);
    }
}

void DeviceOverviewTable::saveTableState()
{
    if (!tableView)
        return;
    UserSettings store;
    store.setValue(KEY_DEVICE_OVERVIEW_TABLE_STATE, tableView->horizontalHeader()->saveState());
}

void DeviceOverviewTable::loadTableState()
{
    if (!tableView)
        return;
    UserSettings store;
    // On a first run nothing is stored, and the ascending order by ID from setupTable stays.
    if (store.contains(KEY_DEVICE_OVERVIEW_TABLE_STATE))
        tableView->horizontalHeader()->restoreState(store.value(KEY_DEVICE_OVERVIEW_TABLE_STATE).toByteArray());
    // The stored widths stay until the view's width or the values call for others.
    if (columnWidths)
        columnWidths->keepCurrent();
}
