/*
 * Shows the exchanges on the bus as a log table with filters, and link statistics in a second
 * table. While attached, a timer calls drain(), which empties the shared queue into the statistics
 * and the log and now and then refreshes the statistics table. The log table shows the log
 * directly or, while a filter is set, through the filter model. Showing the window attaches it to
 * the queue and closing it detaches it, so records are taken only in between. One status line
 * gathers what the log, the queue and the last save have to report.
 */
#include "BusMonitorWindow.h"
#include "ui_BusMonitorWindow.h"

#include "CopiedExchangeRows.h"
#include "CsvFileChooser.h"
#include "ExchangeDecoder.h"
#include "ExchangeLogDelegate.h"
#include "ExchangeRecordQueue.h"
#include "LinkStatisticsDelegate.h"
#include "TableCsvWriter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>

namespace {
// Outcome filter choices besides the single outcomes.
constexpr int AllOutcomes = -1;
constexpr int ProblemOutcomes = -2;
} // namespace

// Sets up everything but does not start recording: the timer gets its interval here and is started
// by attach(). The filter boxes are filled before their signals are connected, so no filter runs
// on a half-built window. The pause, clear and save buttons are joined to their slots by name in
// setupUi().
BusMonitorWindow::BusMonitorWindow(ExchangeRecordQueue &queue, QWidget *parent, int logCapacity)
    : QWidget(parent, Qt::Window)
    , ui(new Ui::BusMonitorWindow)
    , queue(queue)
    , log(logCapacity)
{
    ui->setupUi(this);
    QPalette background = palette();
    background.setBrush(QPalette::Window, QBrush(Qt::gray));
    setPalette(background);

    QTableView *table = ui->exchangeTableView;
    table->setModel(&log);
    table->setItemDelegate(new ExchangeLogDelegate(table));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setWordWrap(false);
    table->setTextElideMode(Qt::ElideRight);
    table->setAlternatingRowColors(true);
    // Fixed row heights: with 100,000 lines the view must not measure each one.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setHighlightSections(false);

    // Scrolling up to read stops the auto-scroll; scrolling back to the end
    // starts it again. Only the user's own moves trigger actions.
    QScrollBar *bar = table->verticalScrollBar();
    // sliderPosition() and not value(): when actionTriggered arrives, the slider has its new
    // position but value() still has the old one.
    connect(bar, &QScrollBar::actionTriggered, this,
            [this, bar](int) { ui->autoScrollCheckBox->setChecked(bar->sliderPosition() >= bar->maximum()); });

    auto *copy = new QAction(table);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QAction::triggered, this, &BusMonitorWindow::copySelection);
    table->addAction(copy);
    // Pressing on a line to read, copy or decode it stops the auto-scroll
    // too: the line must stay under the pointer (a double click needs both
    // clicks on the same line).
    table->viewport()->installEventFilter(this);
    connect(table, &QAbstractItemView::doubleClicked, this, &BusMonitorWindow::decodeRow);
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table, &QWidget::customContextMenuRequested, this, &BusMonitorWindow::showRowMenu);

    QTableView *statisticsTable = ui->statisticsTableView;
    statisticsSorter.setSourceModel(&statisticsModel);
    statisticsSorter.setSortRole(LinkStatisticsModel::ValueRole);
    statisticsTable->setModel(&statisticsSorter);
    statisticsTable->setItemDelegate(new LinkStatisticsDelegate(statisticsTable));
    statisticsTable->setSortingEnabled(true);
    statisticsTable->sortByColumn(LinkStatisticsModel::PxuColumn, Qt::AscendingOrder);
    statisticsTable->verticalHeader()->hide();
    statisticsTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    statisticsTable->verticalHeader()->setDefaultSectionSize(statisticsTable->fontMetrics().height() + 6);
    statisticsTable->setAlternatingRowColors(true);
    // The bus's cycle and load stand in the line above the table; as columns
    // they would fill one row and cost the width of two. Saved files keep them.
    statisticsTable->setColumnHidden(LinkStatisticsModel::PollCycleColumn, true);
    statisticsTable->setColumnHidden(LinkStatisticsModel::BusLoadColumn, true);
    // Fitted to the contents when PXUs come or go, not on every refresh:
    // measuring 255 rows of 16 columns twice a second shows in the GUI's lateness.
    connect(&statisticsModel, &QAbstractItemModel::modelReset, this, &BusMonitorWindow::fitStatisticsColumns);
    connect(statisticsTable->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            &BusMonitorWindow::fitStatisticsColumns);

    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    ui->frameLineEdit->setFont(fixed);
    ui->decodedTextLabel->setFont(fixed);

    ui->monitorSplitter->setStretchFactor(0, 3);
    ui->monitorSplitter->setStretchFactor(1, 2);
    // As large as a laptop screen allows, and no larger than it.
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        // On a 1366 x 768 area this gives the full 1340 x 720; on 1280 x 720 it gives 1264 x 680,
        // which leaves room for the frame and title bar.
        const QRect room = screen->availableGeometry();
        resize(qMin(1340, room.width() - 16), qMin(720, room.height() - 40));
    }
    // Entry 0 has an empty address and stands for no filter. retranslate() writes its text and
    // refreshPxuChoices() keeps it when it rebuilds the rest, so it must stay first.
    ui->pxuFilterComboBox->addItem(QString(), QString());
    fillOutcomeChoices();
    retranslate();
    connect(ui->pxuFilterComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &BusMonitorWindow::applyPxuFilter);
    connect(ui->outcomeFilterComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &BusMonitorWindow::applyOutcomeFilter);

    connect(&logWriter, &ExchangeLogFileWriter::finished, this, &BusMonitorWindow::processLogSaved);
    drainTimer.setInterval(DrainIntervalMs);
    connect(&drainTimer, &QTimer::timeout, this, &BusMonitorWindow::drain);
    refreshStatistics();
    updateStatusLine();
}

// detach() drains once more, and that touches the widgets through ui, so it must run before ui is
// deleted.
BusMonitorWindow::~BusMonitorWindow()
{
    detach();
    delete ui;
}

// Works out widths from sample texts instead of from the rows, so its cost does not grow with the
// log. Each column measured gets the widest of its sample, its title and the header's own hint.
// The hex sample has 12 * 3 - 1 = 35 characters: two digits per byte and a gap between bytes.
void BusMonitorWindow::arrangeColumns()
{
    QHeaderView *header = ui->exchangeTableView->horizontalHeader();
    const QFontMetrics text(font());
    const QFontMetrics fixed(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Room for the title, its margins and the sort indicator's place.
    const int titleMargin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin) + 12;
    const auto atLeast = [&](int column, int width) {
        const int title = text.horizontalAdvance(log.headerData(column, Qt::Horizontal).toString()) + titleMargin;
        header->resizeSection(column, qMax(qMax(width, title), header->sectionSizeHint(column)));
    };
    const int cellMargin = 16;
    atLeast(ExchangeLogModel::TimeColumn, text.horizontalAdvance(QStringLiteral("00:00:00.000")) + cellMargin);
    atLeast(ExchangeLogModel::DirectionColumn, qMax(text.horizontalAdvance(ExchangeLogModel::tr("request")),
                                                    text.horizontalAdvance(ExchangeLogModel::tr("reply")))
                                                   + cellMargin);
    atLeast(ExchangeLogModel::PxuColumn, text.horizontalAdvance(QStringLiteral("FF")) + cellMargin);
    // Enough for a command frame (12 bytes); long replies elide and show in
    // full as a tool tip.
    atLeast(ExchangeLogModel::HexColumn, fixed.horizontalAdvance(QString(12 * 3 - 1, QLatin1Char('0'))) + cellMargin);
    atLeast(ExchangeLogModel::TextColumn, fixed.horizontalAdvance(QString(14, QLatin1Char('0'))));
    atLeast(ExchangeLogModel::CheckColumn, text.horizontalAdvance(ExchangeLogModel::tr("bad")) + cellMargin);
    atLeast(ExchangeLogModel::LatencyColumn, text.horizontalAdvance(QStringLiteral("0000")) + cellMargin);
    atLeast(ExchangeLogModel::OutcomeColumn,
            text.horizontalAdvance(ExchangeLogModel::outcomeText(ExchangeRecord::Outcome::Accepted, 0, true))
                + cellMargin);
    // The meaning takes what the others leave, so the table never needs a
    // horizontal scroll bar; a cut meaning shows whole as a tool tip.
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(qMax(header->minimumSectionSize(), text.horizontalAdvance(QStringLiteral("00"))));
    header->setSectionResizeMode(ExchangeLogModel::MeaningColumn, QHeaderView::Stretch);
}

void BusMonitorWindow::fitStatisticsColumns()
{
    // Each column as wide as its numbers or its title, whichever is wider.
    // The title needs room for the sort arrow only where the arrow is:
    // reserving it in all sixteen columns would push the table off a laptop.
    QTableView *statisticsTable = ui->statisticsTableView;
    QHeaderView *header = statisticsTable->horizontalHeader();
    // With the arrow shown, Qt reserves room for it in every title it measures, so it is off
    // during the fit. It must be on again before sectionSizeHint() is asked, or the sorted column
    // would get no room for it.
    header->setSortIndicatorShown(false);
    statisticsTable->resizeColumnsToContents();
    header->setSortIndicatorShown(true);
    const int sorted = header->sortIndicatorSection();
    if (sorted >= 0 && sorted < header->count())
        header->resizeSection(sorted, qMax(header->sectionSize(sorted), header->sectionSizeHint(sorted)));
    // Titles on two lines need a header twice as high.
    header->setMinimumHeight(header->sizeHint().height());
}

// Only watches: the press goes on to the table, which still selects the line. A press of any
// button counts, so a right click for the row menu stops the scrolling too.
bool BusMonitorWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->exchangeTableView->viewport() && event->type() == QEvent::MouseButtonPress)
        ui->autoScrollCheckBox->setChecked(false);
    return QWidget::eventFilter(watched, event);
}

void BusMonitorWindow::showEvent(QShowEvent *event)
{
    attach();
    QWidget::showEvent(event);
}

// Closing ends the recording; minimising or hiding the window does not, so the queue goes on being
// emptied.
void BusMonitorWindow::closeEvent(QCloseEvent *event)
{
    detach();
    QWidget::closeEvent(event);
}

void BusMonitorWindow::attach()
{
    if (attached)
        return;
    queue.attachReader();
    attached = true;
    drainTimer.start();
}

// The timer stops first, and the last drain comes before detachReader(), while this window is
// still the queue's reader. A second call does nothing, so the destructor can follow a close.
void BusMonitorWindow::detach()
{
    if (!attached)
        return;
    drainTimer.stop();
    drain(); // what the engine published up to now still counts
    queue.detachReader();
    attached = false;
}

// The statistics take the records whether or not the log is paused. Empty drains count towards the
// refresh too, so the statistics table is brought up to date on a silent bus as well. The status
// line is rewritten only if something came or was lost.
void BusMonitorWindow::drain()
{
    const QVector<ExchangeRecord> records = queue.takeAll();
    const quint64 lost = queue.takeDroppedCount();
    lostRecords += lost;
    if (!records.isEmpty()) {
        linkStatistics.add(records);
        log.append(records);
        if (!log.isHeld() && ui->autoScrollCheckBox->isChecked())
            ui->exchangeTableView->scrollToBottom();
    }
    if (++drainsSinceRefresh >= DrainsPerStatisticsRefresh) {
        drainsSinceRefresh = 0;
        refreshStatistics();
    }
    if (!records.isEmpty() || lost > 0)
        updateStatusLine();
}

void BusMonitorWindow::refreshStatistics()
{
    statisticsModel.refresh(linkStatistics);
    const BusLinkFigures bus = linkStatistics.bus();
    const QString cycle = bus.lastPollCycleMs >= 0 ? QString::number(bus.lastPollCycleMs) : QStringLiteral("-");
    ui->busSummaryLabel->setText(tr("Poll cycle: %1 ms    Bus load: %2 %    Exchanges: %3")
                                     .arg(cycle)
                                     .arg(bus.busLoad * 100.0, 0, 'f', 1)
                                     .arg(bus.exchanges));
    refreshPxuChoices();
}

// The early return leaves the box undisturbed while no PXU is new. Signals are blocked because
// removing the chosen entry would otherwise change the index and run applyPxuFilter() with an
// address that nobody chose.
void BusMonitorWindow::refreshPxuChoices()
{
    const QStringList seen = linkStatistics.addresses();
    if (seen == offeredAddresses)
        return;
    // The list only grows between resets; rebuilt whole, the choice kept.
    const QString chosen = filter.address();
    QComboBox *box = ui->pxuFilterComboBox;
    const QSignalBlocker quiet(box);
    while (box->count() > 1)
        box->removeItem(1);
    for (const QString &address : seen)
        box->addItem(address, address);
    const int index = box->findData(chosen);
    box->setCurrentIndex(index < 0 ? 0 : index);
    offeredAddresses = seen;
}

// Refilled on each language change. The choice is kept by position, which works because the
// entries come in a fixed order; on the first fill there is none (-1) and the first entry is
// taken. Blocked signals keep the refill from applying other filters on the way.
void BusMonitorWindow::fillOutcomeChoices()
{
    QComboBox *box = ui->outcomeFilterComboBox;
    const int chosen = box->currentIndex();
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItem(tr("All outcomes"), AllOutcomes);
    box->addItem(tr("Problems only"), ProblemOutcomes);
    using O = ExchangeRecord::Outcome;
    for (const O outcome : {O::Accepted, O::Refused, O::BadCheck, O::WrongAddress, O::WrongKind, O::Implausible,
                            O::TimeOut, O::NoReplyExpected, O::Interrupted})
        box->addItem(ExchangeLogModel::outcomeText(outcome, 0), int(outcome));
    box->setCurrentIndex(chosen < 0 ? 0 : chosen);
}

// Swaps the table's model only when filtering begins or ends; a change from one filter to another
// leaves it in place. setModel() makes a new selection model and does not delete the old one, so
// that is fetched before and deleted after. The header state is saved and restored because a new
// model resets the columns, and the widths from arrangeColumns() would be lost.
void BusMonitorWindow::showFilteredOrNot()
{
    QTableView *table = ui->exchangeTableView;
    QAbstractItemModel *wanted = filter.isFiltering() ? static_cast<QAbstractItemModel *>(&filter) : &log;
    if (table->model() != wanted) {
        const QByteArray columns = table->horizontalHeader()->saveState();
        QItemSelectionModel *oldSelection = table->selectionModel();
        filter.setLogModel(wanted == &filter ? &log : nullptr);
        table->setModel(wanted);
        delete oldSelection;
        table->horizontalHeader()->restoreState(columns);
        if (ui->autoScrollCheckBox->isChecked())
            table->scrollToBottom();
    }
    updateStatusLine();
}

void BusMonitorWindow::applyPxuFilter()
{
    filter.setAddress(ui->pxuFilterComboBox->currentData().toString());
    showFilteredOrNot();
}

void BusMonitorWindow::applyOutcomeFilter()
{
    const int choice = ui->outcomeFilterComboBox->currentData().toInt();
    if (choice == AllOutcomes)
        filter.setOutcomes({});
    else if (choice == ProblemOutcomes)
        filter.setProblemsOnly();
    else
        filter.setOutcomes({ExchangeRecord::Outcome(choice)});
    showFilteredOrNot();
}

// The first number counts the rows of the model in the table, so with a filter it can be 40 of
// 5000; the other two come from the log itself. The further parts are added only when they apply.
void BusMonitorWindow::updateStatusLine()
{
    QString line = tr("%1 of %2 lines shown (at most %3 kept)")
                       .arg(ui->exchangeTableView->model()->rowCount())
                       .arg(log.rowCount())
                       .arg(log.capacity());
    if (log.droppedCount() > 0)
        line += QLatin1String("; ") + tr("%1 older lines dropped").arg(log.droppedCount());
    if (log.isHeld())
        line += QLatin1String("; ") + tr("paused, %1 lines waiting").arg(log.pendingCount());
    if (lostRecords > 0)
        line += QLatin1String("; ") + tr("%1 exchanges lost: the monitor fell behind the bus").arg(lostRecords);
    if (!attached)
        line += QLatin1String("; ") + tr("not recording");
    if (!saveNote.isEmpty())
        line += QLatin1String("; ") + saveNote;
    ui->monitorStatusLabel->setText(line);
}

// Pausing holds only the log; the timer, and with it the statistics, runs on. On resuming, the
// hold is lifted before the table scrolls, so that it goes to the end of the lines then in the
// log.
void BusMonitorWindow::on_pauseButton_toggled(bool paused)
{
    log.setHeld(paused);
    ui->pauseButton->setText(paused ? tr("Resume") : tr("Pause"));
    if (!paused && ui->autoScrollCheckBox->isChecked())
        ui->exchangeTableView->scrollToBottom();
    updateStatusLine();
}

void BusMonitorWindow::on_clearButton_clicked()
{
    log.clear();
    updateStatusLine();
}

void BusMonitorWindow::on_resetStatisticsButton_clicked()
{
    linkStatistics.reset();
    lostRecords = 0;
    refreshStatistics();
    updateStatusLine();
}

void BusMonitorWindow::on_saveLogButton_clicked()
{
    const QString path = CsvFileChooser::ask(this, tr("Save exchanges"));
    if (!path.isEmpty())
        saveLogInBackground(path);
}

void BusMonitorWindow::on_saveStatisticsButton_clicked()
{
    const QString path = CsvFileChooser::ask(this, tr("Save statistics"));
    if (path.isEmpty())
        return;
    // Refreshed first, so the file holds the figures of this moment and not those of the last
    // timed refresh. The source model is written, not the sorted view, so the user's sorting does
    // not reach the file.
    refreshStatistics();
    // A few hundred rows: written at once.
    QString error;
    if (!TableCsvWriter::write(statisticsModel, path, Qt::DisplayRole, &error)) {
        showError(tr("The file %1 could not be written: %2").arg(QDir::toNativeSeparators(path), error));
        return;
    }
    saveNote = tr("statistics saved to %1").arg(QDir::toNativeSeparators(path));
    updateStatusLine();
}

// Copies the lines shown before the writer starts, so records that come in or drop out meanwhile
// cannot change the file. With a filter on, a row must be mapped to the log first: row 3 of the
// table may be row 57 of the log. The button stays off until processLogSaved(), so the user cannot
// start a second save over the first.
void BusMonitorWindow::saveLogInBackground(const QString &path)
{
    QVector<ExchangeLogEntry> lines;
    const QAbstractItemModel *shown = ui->exchangeTableView->model();
    lines.reserve(shown->rowCount());
    for (int row = 0; row < shown->rowCount(); ++row)
        lines << log.entry(shown == &filter ? filter.mapToSource(filter.index(row, 0)).row() : row);
    ui->saveLogButton->setEnabled(false);
    logWriter.start(lines, path);
}

// The button comes back on success and failure alike. A failed save is told in a box and leaves
// the note of the last success in the status line. logSaved goes out last.
void BusMonitorWindow::processLogSaved(const QString &path, int lineCount, bool ok, const QString &error)
{
    ui->saveLogButton->setEnabled(true);
    if (ok) {
        saveNote = tr("%n lines saved to %1", nullptr, lineCount).arg(QDir::toNativeSeparators(path));
        updateStatusLine();
    } else {
        showError(tr("The file %1 could not be written: %2").arg(QDir::toNativeSeparators(path), error));
    }
    emit logSaved(path, ok);
}

void BusMonitorWindow::showError(const QString &text)
{
    // Not exec(): the drain timer keeps running while the box is up.
    auto *box = new QMessageBox(QMessageBox::Critical, tr("Error"), text, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

// selectedIndexes() comes in no fixed order, so nested maps sort the cells by row and then by the
// column's place on screen, which follows moved columns. The hex text is kept apart and handed
// over separately, even if its column is hidden.
void BusMonitorWindow::copySelection()
{
    const QModelIndexList selected = ui->exchangeTableView->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    QMap<int, QMap<int, QString>> cells; // row, visual column: ordered as shown
    QMap<int, QString> hexOfRow;
    const QHeaderView *header = ui->exchangeTableView->horizontalHeader();
    for (const QModelIndex &index : selected) {
        const QString text = index.data(ExchangeLogModel::ExportRole).toString();
        if (index.column() == ExchangeLogModel::HexColumn)
            hexOfRow[index.row()] = text;
        else if (!header->isSectionHidden(index.column()))
            cells[index.row()][header->visualIndex(index.column())] = text;
    }
    QStringList lines;
    for (auto row = cells.cbegin(); row != cells.cend(); ++row)
        lines << CopiedExchangeRows::line(hexOfRow.value(row.key()), row.value().values());
    QApplication::clipboard()->setText(CopiedExchangeRows::text(lines));
}

QString BusMonitorWindow::hexOfRow(const QModelIndex &index) const
{
    return index.sibling(index.row(), ExchangeLogModel::HexColumn).data().toString();
}

// Does not decode itself: the new text raises textChanged, and on_frameLineEdit_textChanged()
// fills the labels. The index is invalid if the line was dropped while the row menu was open.
void BusMonitorWindow::decodeRow(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    ui->frameLineEdit->setText(hexOfRow(index));
    ui->frameLineEdit->setCursorPosition(0); // the frame from its start byte
    ui->detailsTabWidget->setCurrentWidget(ui->decodeTab);
}

void BusMonitorWindow::showRowMenu(const QPoint &position)
{
    QTableView *table = ui->exchangeTableView;
    // Persistent: lines may be dropped at the top while the menu is open.
    const QPersistentModelIndex index = table->indexAt(position);
    if (!index.isValid())
        return;
    // A click inside a selection of several lines keeps it, so Copy takes them all; a click
    // elsewhere selects the line clicked.
    if (!table->selectionModel()->isRowSelected(index.row(), QModelIndex()))
        table->selectRow(index.row());
    const QString address = index.sibling(index.row(), ExchangeLogModel::PxuColumn).data().toString();

    auto *menu = new QMenu(table);
    menu->setObjectName(QStringLiteral("exchangeRowMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(tr("Copy"), this, &BusMonitorWindow::copySelection);
    menu->addAction(tr("Copy hex"), this, [this, index] {
        if (index.isValid())
            QApplication::clipboard()->setText(hexOfRow(index));
    });
    menu->addAction(tr("Decode"), this, [this, index] { decodeRow(index); });
    // The box is brought up to date first, as this PXU may have appeared since the last refresh.
    // Setting the index raises the box's signal, which applies the filter.
    QAction *only = menu->addAction(tr("Show only PXU %1").arg(address), this, [this, address] {
        QComboBox *box = ui->pxuFilterComboBox;
        refreshPxuChoices();
        const int choice = box->findData(address);
        if (choice >= 0)
            box->setCurrentIndex(choice);
    });
    only->setEnabled(!address.isEmpty() && filter.address() != address);
    // Not exec(): the drain timer keeps running while the menu is up.
    menu->popup(table->viewport()->mapToGlobal(position));
}

// The labels are cleared before the text is checked, so half-typed hex never stands beside the
// results of the frame before. retranslate() calls it directly to word the same frame in the new
// language.
void BusMonitorWindow::on_frameLineEdit_textChanged(const QString &text)
{
    ui->decodedTextLabel->clear();
    ui->decodedAddressLabel->clear();
    ui->decodedCheckLabel->clear();
    if (text.trimmed().isEmpty()) {
        ui->decodedMeaningLabel->clear();
        return;
    }
    bool ok = false;
    // A line copied from the table decodes as its frame.
    const QByteArray bytes = ExchangeDecoder::bytesFromHex(CopiedExchangeRows::frameHex(text), &ok);
    if (!ok) {
        ui->decodedMeaningLabel->setText(tr("Not hex bytes: type pairs of hex digits, such as 01 46 45 04."));
        return;
    }
    const FrameMeaning meaning = ExchangeDecoder::describe(bytes);
    ui->decodedTextLabel->setText(ExchangeDecoder::printableText(bytes));
    ui->decodedAddressLabel->setText(meaning.address);
    ui->decodedMeaningLabel->setText(ExchangeLogModel::meaningText(meaning));
    ui->decodedCheckLabel->setText(ExchangeLogModel::checkText(bytes, meaning));
}

void BusMonitorWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // The form's texts go first: retranslateUi() writes them as designed, and retranslate()
        // then sets those that depend on state, such as Resume on a pressed pause button.
        ui->retranslateUi(this);
        retranslate();
    }
}

// Texts come before widths: arrangeColumns() and fitStatisticsColumns() measure titles and
// figures, so they must run after the new texts are in. The constructor calls it too, for the
// first texts.
void BusMonitorWindow::retranslate()
{
    ui->pauseButton->setText(ui->pauseButton->isChecked() ? tr("Resume") : tr("Pause"));
    ui->pxuFilterComboBox->setItemText(0, tr("All PXUs"));
    fillOutcomeChoices();
    on_frameLineEdit_textChanged(ui->frameLineEdit->text());
    refreshStatistics();
    // Titles change their length with the language.
    arrangeColumns();
    fitStatisticsColumns();
    updateStatusLine();
}
