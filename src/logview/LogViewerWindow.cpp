/*
 * Builds the viewer window and carries one shared, read-only index from the indexer to the plot,
 * the event pane and the cursor readout. openFiles() drops the old index and starts the indexer,
 * whose signals bring first a partial index and then the whole one, both through showIndex(). The
 * user's ticks run through selectionChanged(), which turns the two check lists into curves and
 * bands for the plot. The PXU list is filled under fillingLists, so that ticks set by code do not
 * each trigger that work. The exports take the range and the PXUs as they are shown at that
 * moment.
 */
#include "LogViewerWindow.h"

#include "LogCursorReadout.h"
#include "LogEventModel.h"
#include "LogEventPane.h"
#include "LogIndexer.h"
#include "LogPlotView.h"
#include "LogRangeReader.h"

#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QShortcut>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const int ValueItems = LogIndex::ValueCount;
// Of the values list: the four readings, then the four states as bands.
const int DefaultPxus = 3;

} // namespace

// The order matters: retranslate() and setReading() use widgets that buildLayout() creates, and
// buildLayout() itself needs the indexer and the event model made in the initialiser list. Nothing
// is read until openFiles().
LogViewerWindow::LogViewerWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , indexer(new LogIndexer(this))
    , eventModel(new LogEventModel(this))
{
    buildLayout();
    retranslate();
    setReading(false);
    resize(1280, 700);

    // The bar counts in thousandths, so a 64-bit amount fits its int range: 3 of 12 million gives
    // 250. A total of zero shows as full rather than dividing by zero.
    connect(indexer, &LogIndexer::progressed, this,
            [this](qint64 done, qint64 total) { progress->setValue(total > 0 ? int(done * 1000 / total) : 1000); });
    connect(indexer, &LogIndexer::firstBlockIndexed, this,
            [this](std::shared_ptr<const LogIndex> partial) { showIndex(partial, true); });
    // readingEnded comes last, so a receiver that asks isReading() or index() gets the finished
    // state and the new index.
    connect(indexer, &LogIndexer::finished, this, [this](std::shared_ptr<const LogIndex> index) {
        setReading(false);
        showIndex(index, false);
        emit readingEnded();
    });
    connect(indexer, &LogIndexer::canceled, this, [this](std::shared_ptr<const LogIndex> partial) {
        setReading(false);
        showIndex(partial, true);
        failure = tr("Reading stopped: only the part read so far is shown.");
        updateStatus();
        emit readingEnded();
    });
    connect(indexer, &LogIndexer::failed, this, [this](const QString &file, const QString &reason) {
        setReading(false);
        failure = tr("Cannot read %1: %2").arg(QFileInfo(file).fileName(), reason);
        updateStatus();
        emit readingEnded();
    });
}

LogViewerWindow::~LogViewerWindow() = default;

QTableView *LogViewerWindow::eventsView() const
{
    return eventPane->view();
}

void LogViewerWindow::buildLayout()
{
    openButton = new QPushButton(this);
    wholeButton = new QPushButton(this);
    zoomInButton = new QPushButton(this);
    zoomOutButton = new QPushButton(this);
    pngButton = new QPushButton(this);
    csvButton = new QPushButton(this);
    cancelButton = new QPushButton(this);
    for (auto named : {std::make_pair(openButton, "openButton"), std::make_pair(pngButton, "pngButton"),
                       std::make_pair(csvButton, "csvButton"), std::make_pair(cancelButton, "cancelButton")})
        named.first->setObjectName(QLatin1String(named.second));
    progress = new QProgressBar(this);
    progress->setRange(0, 1000);
    progress->setTextVisible(false);
    progress->setMaximumWidth(220);
    auto *bar = new QHBoxLayout;
    for (QPushButton *button : {openButton, wholeButton, zoomInButton, zoomOutButton, pngButton, csvButton})
        bar->addWidget(button);
    bar->addStretch(1);
    bar->addWidget(progress);
    bar->addWidget(cancelButton);

    pxus = new QListWidget(this);
    values = new QListWidget(this);
    for (int i = 0; i < ValueItems + LogIndex::StateCount; ++i) {
        auto *item = new QListWidgetItem(values);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(i == LogIndex::PrimaryVolts || i == LogIndex::PrimaryMilliamperes
                                    || i == ValueItems + LogIndex::ModeState
                                ? Qt::Checked
                                : Qt::Unchecked);
    }
    // Caps the list at the height of its rows, so the PXU list and the events get the rest. It is
    // measured on row 0, so the items must exist by now.
    values->setMaximumHeight(values->sizeHintForRow(0) * (ValueItems + LogIndex::StateCount) + 6);
    eventPane = new LogEventPane(eventModel, this);
    allButton = new QPushButton(this);
    noneButton = new QPushButton(this);
    allButton->setObjectName(QStringLiteral("allPxusButton"));
    noneButton->setObjectName(QStringLiteral("noPxusButton"));
    // Ctrl+A in the list ticks every PXU, Ctrl+Shift+A none.
    auto *allKey = new QShortcut(QKeySequence::SelectAll, pxus, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    auto *noneKey = new QShortcut(QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_A), pxus, nullptr, nullptr,
                                  Qt::WidgetWithChildrenShortcut);
    connect(allKey, &QShortcut::activated, this, [this]() { tickAllPxus(true); });
    connect(noneKey, &QShortcut::activated, this, [this]() { tickAllPxus(false); });
    connect(allButton, &QPushButton::clicked, this, [this]() { tickAllPxus(true); });
    connect(noneButton, &QPushButton::clicked, this, [this]() { tickAllPxus(false); });
    auto *pxuHead = new QHBoxLayout;
    pxuTitle = new QLabel(this);
    valueTitle = new QLabel(this);
    eventTitle = new QLabel(this);
    auto *side = new QWidget(this);
    auto *sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    pxuHead->addWidget(pxuTitle, 1);
    pxuHead->addWidget(allButton);
    pxuHead->addWidget(noneButton);
    sideLayout->addLayout(pxuHead);
    sideLayout->addWidget(pxus, 1);
    sideLayout->addWidget(valueTitle);
    sideLayout->addWidget(values);
    sideLayout->addWidget(eventTitle);
    sideLayout->addWidget(eventPane, 3);

    plot = new LogPlotView(this);
    cursorReadout = new LogCursorReadout(this);
    cursorReadout->setMaximumHeight(120);
    rangeLabel = new QLabel(this);
    status = new QLabel(this);
    status->setWordWrap(true);
    badLinesButton = new QPushButton(this);
    badLinesButton->setObjectName(QStringLiteral("badLinesButton"));
    status->setObjectName(QStringLiteral("status"));
    auto *foot = new QHBoxLayout;
    foot->addWidget(status, 1);
    foot->addWidget(badLinesButton);
    auto *main = new QWidget(this);
    auto *mainLayout = new QVBoxLayout(main);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->addWidget(rangeLabel);
    mainLayout->addWidget(plot, 1);
    mainLayout->addWidget(cursorReadout);
    mainLayout->addLayout(foot);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(side);
    splitter->addWidget(main);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({420, 900});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(splitter, 1);

    connect(openButton, &QPushButton::clicked, this, &LogViewerWindow::askFiles);
    connect(cancelButton, &QPushButton::clicked, indexer, &LogIndexer::cancel);
    connect(wholeButton, &QPushButton::clicked, plot, &LogPlotView::showWholeLog);
    connect(zoomInButton, &QPushButton::clicked, this, [this]() { plot->zoom(0.5); });
    connect(zoomOutButton, &QPushButton::clicked, this, [this]() { plot->zoom(2.0); });
    connect(pngButton, &QPushButton::clicked, this, &LogViewerWindow::askPng);
    connect(csvButton, &QPushButton::clicked, this, &LogViewerWindow::askCsv);
    connect(badLinesButton, &QPushButton::clicked, this, &LogViewerWindow::showBadLines);
    connect(pxus, &QListWidget::itemChanged, this, &LogViewerWindow::selectionChanged);
    connect(values, &QListWidget::itemChanged, this, &LogViewerWindow::selectionChanged);
    connect(eventPane, &LogEventPane::eventChosen, this, &LogViewerWindow::eventClicked);
    connect(pxus, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem *item) { eventPane->setCurrentPxu(item ? item->data(Qt::UserRole).toInt() : -1); });
    connect(plot, &LogPlotView::cursorMoved, this, &LogViewerWindow::cursorMoved);
    connect(plot, &LogPlotView::secondCursorMoved, this, &LogViewerWindow::cursorMoved);
    connect(plot, &LogPlotView::rangeChanged, this, &LogViewerWindow::rangeChanged);
}

void LogViewerWindow::retranslate()
{
    setWindowTitle(tr("Data Log Viewer"));
    openButton->setText(tr("Open Logs..."));
    wholeButton->setText(tr("Whole Log"));
    zoomInButton->setText(tr("Zoom In"));
    zoomOutButton->setText(tr("Zoom Out"));
    pngButton->setText(tr("Export PNG..."));
    csvButton->setText(tr("Export CSV..."));
    cancelButton->setText(tr("Cancel"));
    badLinesButton->setText(tr("Unread Lines..."));
    pxuTitle->setText(tr("PXUs"));
    valueTitle->setText(tr("Readings and states"));
    eventTitle->setText(tr("Events (click to go there)"));
    allButton->setText(tr("All"));
    noneButton->setText(tr("None"));
    allButton->setToolTip(tr("Tick every PXU (Ctrl+A in the list)"));
    noneButton->setToolTip(tr("Tick no PXU (Ctrl+Shift+A in the list)"));
    const QStringList names = {tr("Primary Port (V)"),    tr("Primary Port (mA)"), tr("Secondary Port (V)"),
                               tr("Secondary Port (mA)"), tr("State band"),        tr("Loop band"),
                               tr("Earth band"),          tr("Amplifier band")};
    // The order of names must match the rows made in buildLayout(): readings first, then states. A
    // changed text raises itemChanged too, so selectionChanged() runs again here, with the same
    // ticks.
    for (int i = 0; i < values->count(); ++i)
        values->item(i)->setText(names.value(i));
    eventModel->retranslate();
    eventPane->retranslate();
    cursorReadout->retranslate();
    updateStatus();
}

void LogViewerWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

// Running alone is not enough: when the result arrives, setReading(false) has already disabled
// Cancel while the indexer may still be winding down, and the window then counts as no longer
// reading.
bool LogViewerWindow::isReading() const
{
    return indexer->isRunning() && cancelButton->isEnabled();
}

void LogViewerWindow::setReading(bool reading)
{
    cancelButton->setEnabled(reading);
    progress->setVisible(reading);
    openButton->setEnabled(!reading);
}

// The old index is released before the list is cleared, so showIndex() finds no earlier choice and
// starts the new log with the default ticks and without keeping the range. The plot, the readout
// and the event pane are not touched here; they change over when showIndex() runs. An empty list
// leaves the shown log as it is.
void LogViewerWindow::openFiles(const QStringList &files)
{
    if (files.isEmpty())
        return;
    failure.clear();
    current.reset();
    // Its items are the PXUs of the log shown until now.
    fillingLists = true;
    pxus->clear();
    fillingLists = false;
    progress->setValue(0);
    setReading(true);
    status->setText(tr("Reading %1...").arg(QFileInfo(files.first()).fileName()));
    indexer->open(files);
}

// Runs for the first part, again for the whole log, and for what was read before a cancel. It
// swaps the index in the views and then restores the user's choices, which were made against the
// previous index.
void LogViewerWindow::showIndex(std::shared_ptr<const LogIndex> index, bool partial)
{
    // The whole log once it is read, unless the range was moved on the part read first.
    const bool keepRange = current && !partial && (plot->rangeFrom() != partialFrom || plot->rangeTo() != partialTo);
    // Keep what was chosen on the first part of the log (the list names
    // the PXUs of the index shown until now, none after openFiles).
    QStringList checkedIds;
    // PXU numbers are positions in one index's list and may differ in the next, so the ticks are
    // carried over as hexId texts. This must happen before current is replaced, as the list's
    // numbers belong to the old index.
    if (current) {
        for (int p : checkedPxus())
            checkedIds << current->pxus.at(p).hexId;
    }
    current = std::move(index);
    cursorReadout->setIndex(current);
    plot->setIndex(current, keepRange);
    fillPxuList();
    // fillPxuList() has just ticked the first few; the carried ticks replace those. If nothing was
    // ticked before, the defaults stay. A PXU that is new in this index gets no tick.
    if (!checkedIds.isEmpty()) {
        fillingLists = true;
        for (int i = 0; i < pxus->count(); ++i) {
            QListWidgetItem *item = pxus->item(i);
            const int p = item->data(Qt::UserRole).toInt();
            item->setCheckState(checkedIds.contains(current->pxus.at(p).hexId) ? Qt::Checked : Qt::Unchecked);
        }
        fillingLists = false;
    }
    eventPane->setIndex(current);
    // Measured on one sample text: sizing to the contents would visit every event.
    QTableView *events = eventPane->view();
    const QFontMetrics metrics = events->fontMetrics();
    events->setColumnWidth(LogEventModel::TimeColumn,
                           metrics.horizontalAdvance(LogEventModel::timeText(current->firstMs)) + 24);
    events->setColumnWidth(
        LogEventModel::PxuColumn,
        qMax(metrics.horizontalAdvance(QStringLiteral("00")),
             metrics.horizontalAdvance(eventModel->headerData(LogEventModel::PxuColumn, Qt::Horizontal).toString()))
            + 24);
    // Noted after setIndex() has set the range. If the plot still shows exactly this when the
    // whole index comes, the user has not moved it and the view widens to the whole log; after a
    // zoom from 08:00-12:00 to 09:00-10:00, the zoomed range stays.
    if (partial) {
        partialFrom = plot->rangeFrom();
        partialTo = plot->rangeTo();
    }
    // The ticks above were set while selectionChanged() was held back, so the plot and the event
    // pane get the selection here, once.
    selectionChanged();
    // Something to read from the start: the cursor on the first row.
    if (!partial && plot->cursorTime() == LogIndex::NoTime && !current->isEmpty())
        plot->setCursorTime(current->firstMs);
    updateStatus();
}

// Rows are sorted by hexId, while the index keeps its own order, so the row number is not the PXU
// number. Each row stores the PXU number under Qt::UserRole, and the other methods read it from
// there.
void LogViewerWindow::fillPxuList()
{
    fillingLists = true;
    pxus->clear();
    QVector<int> order;
    for (int p = 0; p < current->pxus.size(); ++p)
        order << p;
    std::sort(order.begin(), order.end(),
              [this](int a, int b) { return current->pxus.at(a).hexId < current->pxus.at(b).hexId; });
    for (int p : qAsConst(order)) {
        const LogIndex::Pxu &pxu = current->pxus.at(p);
        auto *item = new QListWidgetItem(pxu.hexId + QStringLiteral("  ") + pxu.name, pxus);
        item->setData(Qt::UserRole, p);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // count() already includes the row just added: the third sees 3 and is ticked, the fourth
        // sees 4 and is not.
        item->setCheckState(pxus->count() <= DefaultPxus ? Qt::Checked : Qt::Unchecked);
    }
    fillingLists = false;
}

// Gives PXU numbers of the current index in the order of the rows, so by hexId and not necessarily
// in rising number order.
QVector<int> LogViewerWindow::checkedPxus() const
{
    QVector<int> checked;
    for (int i = 0; i < pxus->count(); ++i) {
        if (pxus->item(i)->checkState() == Qt::Checked)
            checked << pxus->item(i)->data(Qt::UserRole).toInt();
    }
    return checked;
}

// Pairs each ticked PXU with each ticked value. The row number tells the kind: with four readings,
// row 1 is Value(1), and row 5 is State(5 - 4), so State(1). Rows and enum values must therefore
// stay in the same order.
void LogViewerWindow::selectionChanged()
{
    if (fillingLists || !current)
        return;
    QVector<LogPlotView::Series> series;
    QVector<LogStateBands::Band> bands;
    for (int p : checkedPxus()) {
        for (int i = 0; i < values->count(); ++i) {
            if (values->item(i)->checkState() != Qt::Checked)
                continue;
            if (i < ValueItems)
                series.append({p, LogIndex::Value(i)});
            else
                bands.append({p, LogIndex::State(i - ValueItems)});
        }
    }
    plot->setSelection(series, bands);
    eventPane->setTickedPxus(checkedPxus());
    // The readout is given the ticked PXUs, so a cursor already set is read again for the new
    // selection.
    if (plot->cursorTime() != LogIndex::NoTime)
        cursorMoved(plot->cursorTime());
}

// The flag holds back selectionChanged() while the rows change, so the plot is set up once and not
// once for each PXU.
void LogViewerWindow::tickAllPxus(bool on)
{
    if (!current)
        return;
    fillingLists = true;
    for (int i = 0; i < pxus->count(); ++i)
        pxus->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    fillingLists = false;
    selectionChanged();
}

// Ticking the PXU raises itemChanged, so selectionChanged() adds its curves before the range
// moves. A PXU that is already ticked raises nothing.
void LogViewerWindow::eventClicked(int eventNumber)
{
    if (!current || eventNumber < 0 || eventNumber >= current->events.size())
        return;
    const qint64 ms = current->events.at(eventNumber).ms;
    // The event's PXU is shown with the others.
    const int pxu = current->events.at(eventNumber).pxu;
    for (int i = 0; i < pxus->count(); ++i) {
        if (pxus->item(i)->data(Qt::UserRole).toInt() == pxu)
            pxus->item(i)->setCheckState(Qt::Checked);
    }
    // Near enough to see the change; a range already that close stays.
    const qint64 near = 10 * 60 * 1000;
    // A range of 2 hours shrinks to 5 minutes on each side of the event; one of 4 minutes is left
    // to centreOn() alone.
    if (plot->rangeTo() - plot->rangeFrom() > near)
        plot->setRange(ms - near / 2, ms + near / 2);
    plot->centreOn(ms);
}

// Serves both cursors: the time passed in is ignored and both are asked from the plot. Nothing is
// shown until the first cursor has a time.
void LogViewerWindow::cursorMoved(qint64)
{
    if (plot->cursorTime() != LogIndex::NoTime)
        cursorReadout->showAt(plot->cursorTime(), plot->secondCursorTime(), checkedPxus());
}

void LogViewerWindow::rangeChanged(qint64 fromMs, qint64 toMs)
{
    rangeLabel->setText(tr("%1 to %2").arg(LogEventModel::timeText(fromMs), LogEventModel::timeText(toMs)));
}

// One message wins: a failure first, then the hint to open a log, then the counts. A failure text
// stays until the next openFiles() clears it, even when a partial index is shown beside it.
void LogViewerWindow::updateStatus()
{
    badLinesButton->setVisible(current && current->badLineCount > 0);
    if (!failure.isEmpty()) {
        status->setText(failure);
        return;
    }
    if (!current) {
        status->setText(tr("Open a data log written by this program."));
        return;
    }
    // The plural form of tr() takes an int, so a 64-bit count is capped at INT_MAX rather than
    // wrapped to a wrong or negative number.
    QString text = tr("%n row(s)", nullptr, int(qMin<qint64>(current->rowCount, INT_MAX)));
    text += QStringLiteral(", ") + tr("%n PXU(s)", nullptr, current->pxus.size());
    text += QStringLiteral(", ") + tr("%n file(s)", nullptr, current->files.size());
    if (current->badLineCount > 0)
        text += QStringLiteral(", ")
                + tr("%n line(s) could not be read", nullptr, int(qMin<qint64>(current->badLineCount, INT_MAX)));
    if (!current->finished)
        text += QStringLiteral(" ") + tr("(still reading)");
    status->setText(text);
}

// The texts are looked up by the number of bad.problem, so their order must follow that enum; a
// number beyond the list gives an empty text.
void LogViewerWindow::showBadLines()
{
    if (!current)
        return;
    const QStringList problems = {tr("not a data line"),
                                  tr("not a bus address"),
                                  tr("not a time"),
                                  tr("not a number"),
                                  tr("cut short at the end of the file"),
                                  tr("too long for a data line")};
    QStringList lines;
    for (const LogIndex::BadLine &bad : current->badLines)
        lines << tr("%1, line %2: %3")
                     .arg(QFileInfo(current->files.value(bad.file)).fileName())
                     .arg(bad.line)
                     .arg(problems.value(int(bad.problem)));
    // badLines can hold fewer entries than were counted: with 1000 kept of 1500, the last line
    // says 500 more.
    if (current->badLineCount > current->badLines.size())
        lines << tr("... and %1 more").arg(current->badLineCount - current->badLines.size());
    auto *list = new QPlainTextEdit(lines.join(QLatin1Char('\n')), this);
    list->setObjectName(QStringLiteral("badLinesList"));
    // As a window it stands on its own, though this window still owns it and takes it along when
    // destroyed. Closing it deletes it, so each call makes a new one.
    list->setWindowFlags(Qt::Window);
    list->setAttribute(Qt::WA_DeleteOnClose);
    list->setReadOnly(true);
    list->setWindowTitle(tr("Lines that could not be read"));
    list->resize(520, 360);
    list->show();
}

// A cancelled dialog gives an empty list, which openFiles() ignores.
void LogViewerWindow::askFiles()
{
    const QStringList files =
        QFileDialog::getOpenFileNames(this, tr("Open Data Logs"), QString(), tr("Data logs (*.csv);;All files (*)"));
    openFiles(files);
}

bool LogViewerWindow::exportPng(const QString &path)
{
    return plot->exportPng(path, exportTitle());
}

QStringList LogViewerWindow::exportTitle() const
{
    if (!current)
        return {};
    QStringList names;
    for (const QString &file : current->files)
        names << QFileInfo(file).fileName();
    QStringList shown;
    for (int p : checkedPxus())
        shown << current->pxus.at(p).hexId;
    std::sort(shown.begin(), shown.end());
    return {names.join(QStringLiteral(", ")),
            tr("%1 to %2").arg(LogEventModel::timeText(plot->rangeFrom()), LogEventModel::timeText(plot->rangeTo())),
            shown.isEmpty() ? tr("No PXU shown") : tr("PXUs: %1").arg(shown.join(QStringLiteral(", ")))};
}

// QSaveFile writes beside the target and replaces it only on commit(). If the reader fails, &&
// skips the commit, and a file already at that path stays as it was.
bool LogViewerWindow::exportCsv(const QString &path)
{
    if (!current)
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    LogRangeReader reader(current);
    return reader.exportCsv(&file, plot->rangeFrom(), plot->rangeTo(), checkedPxus()) && file.commit();
}

void LogViewerWindow::askPng()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Export PNG"), QString(), QStringLiteral("(*.png)"));
    if (!path.isEmpty() && !exportPng(path))
        QMessageBox::warning(this, tr("Export PNG"), tr("Cannot write %1.").arg(path));
}

void LogViewerWindow::askCsv()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Export CSV"), QString(), QStringLiteral("(*.csv)"));
    if (!path.isEmpty() && !exportCsv(path))
        QMessageBox::warning(this, tr("Export CSV"), tr("Cannot write %1.").arg(path));
}
