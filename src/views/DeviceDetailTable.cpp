/*
 * Shows the latest sample of one selected PXU as captions and values in a two-column model.
 * Samples and their row masks are kept per device, so a new selection can be shown at once, while
 * incoming data redraws the table only for the selected device. Both paths go through show(),
 * which replaces the value column and then applies band colours, error colours and marks, in that
 * order. The state last shown is kept, so the marks can be rebuilt without new data.
 */
#include "DeviceDetailTable.h"

#include "ElidedCellToolTips.h"
#include "PxuDataRows.h"
#include "PxuState.h"
#include "UnconfirmedRows.h"
#include "ViewMarks.h"

#include <QEvent>
#include <QHeaderView>
#include <QPalette>
#include <QTableView>

DeviceDetailTable::DeviceDetailTable(QTableView *view, QObject *parent)
    : QObject(parent)
    , view(view)
{
    // Goes first: it sets the band colours and the waiting flag that retranslate() uses.
    setupTable();
    retranslate();
    readIniFile();
}

DeviceDetailTable::~DeviceDetailTable()
{
    if (view)
        view->removeEventFilter(this);
}

void DeviceDetailTable::setSelectedDevice(QString hexId)
{
    if (hexId == selectedDevice)
        return;
    selectedDevice = hexId;
    // The values shown belong to one PXU: nothing of the one before stays.
    const LatestSamples::Latest latest = samples.latest(hexId);
    if (!latest.isKnown()) {
        clear();
        return;
    }
    // Set before show(), because applyMarks() reads it. A device without a stored mask gets 0.
    unconfirmed = sampleMasks.value(hexId);
    show(latest, true);
}

// Fresh items replace the value cells, so no colour, font or tooltip of the earlier device
// remains. The selected id is left as it is.
void DeviceDetailTable::clear()
{
    awaitingFirstSample = true;
    lastSample.clear();
    shown = LatestSamples::Latest();
    shownAged = false;
    unconfirmed = 0;
    for (int row = 0; row < FieldCount; ++row) {
        auto *empty = new QStandardItem();
        empty->setEditable(false);
        model.setItem(row, 1, empty);
    }
    updateAlternatingColors(1);
}

// Call it before processData() for the same sample. The mask waits here until that call takes it;
// a second one for the same id replaces the first.
void DeviceDetailTable::processUnconfirmedRows(QString hexId, int rowMask)
{
    pendingMasks.insert(hexId, rowMask);
}

bool DeviceDetailTable::event(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    return QObject::event(event);
}

bool DeviceDetailTable::eventFilter(QObject *watched, QEvent *event)
{
    // Type first: the view may be half destroyed when its last events pass by.
    if (event->type() == QEvent::LanguageChange && watched == view)
        retranslate();
    return QObject::eventFilter(watched, event);
}

void DeviceDetailTable::setupTable()
{
    model.setColumnCount(2);
    model.setRowCount(FieldCount);
    setDoubleRowSpan(PxuDataRows::PrimaryVoltageRow);
    setDoubleRowSpan(PxuDataRows::SecondaryVoltageRow);

    const QPalette palette;
    baseColor = palette.brush(QPalette::Base).color();
    alternateColor = palette.brush(QPalette::AlternateBase).color();

    if (view) {
        view->setModel(&model);
        // Captions keep their width in every language; the values get the rest.
        view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        view->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        view->setAlternatingRowColors(true);
        ElidedCellToolTips::install(view);
        view->horizontalHeader()->hide();
        // Rows are captions, not numbers; and compact rows keep all ten in
        // view in the narrow side panel.
        view->verticalHeader()->hide();
        const int compact = view->fontMetrics().height() + 4;
        view->verticalHeader()->setMinimumSectionSize(compact);
        view->verticalHeader()->setDefaultSectionSize(compact);
        // At least all its rows, never scrolled; on a tall screen the rows
        // share the height the side panel leaves, so no empty band remains.
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // A font height of 16 gives rows of 20 pixels, so ten rows need 200 plus the frame.
        view->setMinimumHeight(FieldCount * compact + 2 * view->frameWidth());
        view->setMaximumHeight(QWIDGETSIZE_MAX);
        view->setSizePolicy(view->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        view->installEventFilter(this);
    }
    awaitingFirstSample = true;
}

// Pairs a row with the one below it for updateAlternatingColors(). Only the shading is shared; the
// cells stay separate.
void DeviceDetailTable::setDoubleRowSpan(int rowNumber)
{
    pairedRows.insert(rowNumber, rowNumber + 1);
}

void DeviceDetailTable::readIniFile()
{
    colorRules.readIniFile();
}

void DeviceDetailTable::retranslate()
{
    model.setHorizontalHeaderItem(0, new QStandardItem(QStringLiteral("Details")));
    model.setHorizontalHeaderItem(1, new QStandardItem(QString()));

    // The empty captions belong to the second row of each port's pair.
    const QStringList captions = {QObject::tr("ID"),
                                  QObject::tr("Name"),
                                  QObject::tr("Mode"),
                                  QObject::tr("Loop"),
                                  QObject::tr("Primary Port"),
                                  QString(),
                                  QObject::tr("Secondary Port"),
                                  QString(),
                                  QObject::tr("Earth"),
                                  QObject::tr("Amplifier")};
    for (int row = 0; row < captions.size(); ++row) {
        auto *caption = new QStandardItem(captions.at(row));
        caption->setEditable(false);
        model.setItem(row, 0, caption);
    }
    // The new caption items carry no background, so the bands are laid again.
    updateAlternatingColors(0);

    // Values already on display are left alone; only a table still waiting for its first sample
    // gets new empty cells.
    if (awaitingFirstSample) {
        for (int row = 0; row < FieldCount; ++row) {
            auto *empty = new QStandardItem();
            empty->setEditable(false);
            model.setItem(row, 1, empty);
        }
        updateAlternatingColors(1);
    }
}

QList<QStandardItem *> DeviceDetailTable::createColumnFromData(QList<QStringList> dataList)
{
    QList<QStandardItem *> items;
    // The last entry of the list gets no cell: 11 entries give ten cells, 6 give five. An empty
    // list gives -1, so the loop does not run.
    const int cells = qMin(dataList.size() - 1, FieldCount);
    for (int row = 0; row < cells; ++row) {
        auto *item = new QStandardItem(ViewMarks::cellText(dataList.at(row), false));
        item->setEditable(false);
        items << item;
    }
    return items;
}

void DeviceDetailTable::processData(QString hexId, QList<QStringList> dataList, bool answered)
{
    // Stored before the selection is checked, so a device that is not on display has its sample
    // ready when it is selected.
    const LatestSamples::Latest latest = samples.take(hexId, dataList, answered);
    // Taken out even when the device did not answer, so a mask cannot carry over to a later
    // sample. Without an answer the mask of the last answered sample stays in force, as its values
    // are still the ones shown.
    const int mask = pendingMasks.take(hexId);
    if (answered)
        sampleMasks.insert(hexId, mask);
    if (hexId != selectedDevice)
        return;
    if (answered)
        unconfirmed = mask;
    show(latest, false);
}

void DeviceDetailTable::show(const LatestSamples::Latest &latest, bool onSelection)
{
    awaitingFirstSample = false;
    shown = latest;
    // Only a selection can show an aged sample; the next processData() for this device passes
    // false and so ends the aged look.
    shownAged = onSelection && !latest.silent && latest.olderThanOneCycle();
    const QList<QStringList> dataList = latest.answered.rows();

    QList<QStandardItem *> column = createColumnFromData(dataList);
    // Keep the table at its ten rows even for a short sample.
    while (column.size() < FieldCount) {
        auto *empty = new QStandardItem();
        empty->setEditable(false);
        column << empty;
    }
    // Replacing the whole column drops all earlier formatting. Its header item goes with it and is
    // set again below.
    model.removeColumn(1);
    model.insertColumn(1, column);
    model.setHorizontalHeaderItem(1, new QStandardItem(QString()));
    lastSample = dataList;
    // The order matters: band colours set the background of every row, so error colours must
    // follow, and the marks come last.
    updateAlternatingColors(1);
    updateErrorColors(dataList);
    applyMarks();
    // The new items lack the old-data look, so it is applied again while that state lasts.
    if (dataOld)
        setDataOld(true, oldToolTip);
}

// Silence takes precedence and returns early. Otherwise the aged look comes first and the
// unconfirmed marks are added on top, so a row can get both.
void DeviceDetailTable::applyMarks()
{
    const QFont base = view ? view->font() : QFont();
    if (shown.silent) {
        // The PXU does not answer: what it sent last, said to be old.
        const bool valuesShown = !lastSample.isEmpty();
        const QString toolTip = ViewMarks::silentToolTip(shown.silentSince, valuesShown);
        for (int row = 0; row < model.rowCount(); ++row) {
            if (QStandardItem *item = model.item(row, 1))
                ViewMarks::markOld(item, base, toolTip);
        }
        // Written after the marking, so that the id and the silence are stated even when the
        // device has sent no values. Both items exist because show() fills the column up.
        model.item(PxuDataRows::DeviceIdRow, 1)->setText(selectedDevice);
        model.item(PxuDataRows::ModeRow, 1)->setText(ViewMarks::silentModeText(shown.silentSince));
        return;
    }
    if (shownAged) {
        // Shown at once on a new selection, though a cycle passed without
        // a newer sample: its age is said until the next one comes.
        const QDateTime time = shown.answered.time();
        QFont italic = base;
        italic.setItalic(true);
        for (int row = 0; row < model.rowCount(); ++row) {
            if (QStandardItem *item = model.item(row, 1)) {
                item->setFont(italic);
                item->setForeground(QBrush(ViewMarks::mutedText()));
                item->setToolTip(ViewMarks::agedToolTip(time));
            }
        }
        QStandardItem *id = model.item(PxuDataRows::DeviceIdRow, 1);
        id->setText(QStringLiteral("%1 (%2)").arg(selectedDevice, ViewMarks::ageText(time)));
    }
    for (int row = 0; row < model.rowCount(); ++row) {
        QStandardItem *item = model.item(row, 1);
        if (item && UnconfirmedRows::contains(unconfirmed, row))
            ViewMarks::markUnconfirmed(item, base, unconfirmed);
    }
}

// The state is remembered, so show() can apply it to later samples too. Empty cells are skipped
// when marking, but every cell is reset when the state ends.
void DeviceDetailTable::setDataOld(bool old, const QString &toolTip)
{
    dataOld = old;
    oldToolTip = old ? toolTip : QString();
    const QFont font = view ? view->font() : QFont();
    for (int row = 0; row < model.rowCount(); ++row) {
        QStandardItem *item = model.item(row, 1);
        if (!item || (old && item->text().isEmpty()))
            continue;
        if (old) {
            ViewMarks::markOld(item, font, toolTip);
        } else {
            // An invalid variant clears the role, so the view's own colour and font apply again.
            item->setData(QVariant(), Qt::ForegroundRole);
            item->setData(QVariant(), Qt::FontRole);
            item->setToolTip(QString());
        }
    }
    if (!old) {
        // The reset also removed what applyMarks() had set, so colours and marks are rebuilt from
        // the kept sample.
        updateAlternatingColors(1);
        updateErrorColors(lastSample);
        applyMarks();
    }
}

// Starts with the base colour and switches after each row except the first of a pair. With pairs
// at 4-5 and 6-7, rows 4 and 5 are base, 6 and 7 alternate, and row 8 is base again.
void DeviceDetailTable::updateAlternatingColors(int column)
{
    shadingToggle = true;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStandardItem *item = model.item(row, column);
        if (item)
            item->setBackground(QBrush(shadingToggle ? baseColor : alternateColor));
        // A port's voltage row and current row share one band.
        if (pairedRows.value(row, -1) != row + 1)
            shadingToggle = !shadingToggle;
    }
}

void DeviceDetailTable::updateErrorColors(QList<QStringList> dataList)
{
    const PxuDataRows rows(dataList);
    for (int row = 0; row < model.rowCount(); ++row) {
        QStandardItem *item = model.item(row, 1);
        if (!item)
            continue;
        // A row without a code counts as 0. The number is stored in the item's user role whether
        // or not a rule colours the row.
        const int number = rows.code(PxuDataRows::Row(row)).value_or(0);
        // An empty brush means no rule applies, and the band colour stays.
        const QBrush brush = colorRules.brushFor(row, number);
        if (brush.style() != Qt::NoBrush)
            item->setBackground(brush);
        item->setData(number, Qt::UserRole);
    }
}
