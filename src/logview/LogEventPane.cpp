/*
 * Ties the filters, the event table and the stepping buttons to the model. A change of PXU, group
 * or search text goes to the model, whose filtered signal comes back to refresh the counts and to
 * select the chosen event again. Clicks and steps both end in choose(), which remembers the event
 * and emits eventChosen. What is remembered is the event's number in the index, which survives
 * filtering and sorting; its row is looked up when needed.
 */
#include "LogEventPane.h"

#include "LogEventModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The combo's first two entries; PXUs follow with their number as data.
const int TickedEntry = -1;
// Both are negative so that they cannot clash with a PXU number, which starts at 0; step() relies
// on this.
const int AllEntry = -2;

} // namespace

LogEventPane::LogEventPane(LogEventModel *eventModel, QWidget *parent)
    : QWidget(parent)
    , model(eventModel)
{
    pxuBox = new QComboBox(this);
    pxuBox->setObjectName(QStringLiteral("eventPxuFilter"));
    // The first two entries get their texts in retranslate(). The signal is connected further
    // down, so filling the box does not filter yet.
    pxuBox->addItem(QString(), TickedEntry);
    pxuBox->addItem(QString(), AllEntry);
    search = new QLineEdit(this);
    search->setObjectName(QStringLiteral("eventSearch"));
    search->setClearButtonEnabled(true);
    auto *top = new QHBoxLayout;
    top->addWidget(pxuBox);
    top->addWidget(search, 1);

    auto *groups = new QGridLayout;
    for (int g = 0; g < int(LogIndex::EventGroup::Count); ++g) {
        auto *box = new QCheckBox(this);
        box->setChecked(true);
        // Four boxes to a row: group 5 lands in row 1, column 1. The position in groupBoxes is the
        // group's number, which refreshCounts() uses.
        groups->addWidget(box, g / 4, g % 4);
        groupBoxes.append(box);
        connect(box, &QCheckBox::toggled, this,
                [this, g](bool on) { model->setGroupShown(LogIndex::EventGroup(g), on); });
    }

    table = new QTableView(this);
    table->setModel(model);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
    table->horizontalHeader()->setStretchLastSection(true);
    // Set before sorting is enabled, because setSortingEnabled(true) sorts at once by the column
    // the indicator shows.
    table->horizontalHeader()->setSortIndicator(LogEventModel::TimeColumn, Qt::AscendingOrder);
    table->setSortingEnabled(true);
    table->setWordWrap(false);
    // Lies on the viewport outside any layout, so eventFilter() has to make it follow the
    // viewport's size.
    emptyText = new QLabel(table->viewport());
    emptyText->setAlignment(Qt::AlignCenter);
    emptyText->setWordWrap(true);
    emptyText->setEnabled(false);
    table->viewport()->installEventFilter(this);

    previousButton = new QPushButton(this);
    nextButton = new QPushButton(this);
    previousButton->setObjectName(QStringLiteral("previousEventButton"));
    nextButton->setObjectName(QStringLiteral("nextEventButton"));
    auto *steps = new QHBoxLayout;
    steps->addWidget(previousButton);
    steps->addWidget(nextButton);
    steps->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addLayout(groups);
    layout->addWidget(table, 1);
    layout->addLayout(steps);

    auto *nextKey = new QShortcut(QKeySequence(Qt::CTRL + Qt::Key_Right), this);
    auto *previousKey = new QShortcut(QKeySequence(Qt::CTRL + Qt::Key_Left), this);
    for (QShortcut *key : {nextKey, previousKey})
        key->setContext(Qt::WindowShortcut);
    connect(nextKey, &QShortcut::activated, this, [this]() { step(true); });
    connect(previousKey, &QShortcut::activated, this, [this]() { step(false); });
    connect(nextButton, &QPushButton::clicked, this, [this]() { step(true); });
    connect(previousButton, &QPushButton::clicked, this, [this]() { step(false); });
    connect(pxuBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &LogEventPane::applyPxuFilter);
    connect(search, &QLineEdit::textChanged, model, &LogEventModel::setSearchText);
    connect(model, &LogEventModel::filtered, this, &LogEventPane::refreshCounts);
    connect(model, &LogEventModel::filtered, this, &LogEventPane::keepChosenSelected);
    connect(model, &QAbstractItemModel::layoutChanged, this, &LogEventPane::keepChosenSelected);
    connect(table, &QTableView::clicked, this,
            [this](const QModelIndex &cell) { choose(model->eventNumber(cell.row())); });
    retranslate();
}

// newIndex must not be null, as its PXUs are read at once. The filter is applied last, when the
// model holds the index that the PXU numbers refer to.
void LogEventPane::setIndex(std::shared_ptr<const LogIndex> newIndex)
{
    index = std::move(newIndex);
    chosenEvent = -1; // numbers of another index
    const QVariant chosen = pxuBox->currentData();
    // Blocked to the end of the method, so that rebuilding the list does not run applyPxuFilter()
    // on a half-filled box.
    QSignalBlocker blocker(pxuBox);
    while (pxuBox->count() > 2)
        pxuBox->removeItem(2);
    QVector<int> order;
    for (int p = 0; p < index->pxus.size(); ++p)
        order << p;
    // Sorts the PXU numbers by hexId; the number itself goes into the entry's data, so the list
    // may be in another order than the index.
    std::sort(order.begin(), order.end(),
              [this](int a, int b) { return index->pxus.at(a).hexId < index->pxus.at(b).hexId; });
    for (int p : qAsConst(order))
        pxuBox->addItem(index->pxus.at(p).hexId + QLatin1Char(' ') + index->pxus.at(p).name, p);
    // A PXU chosen on the part read first stays chosen.
    const int keep = chosen.toInt() >= 0 && chosen.isValid() ? pxuBox->findData(chosen) : -1;
    // With PXU 5 chosen and a new index of three PXUs, findData() gives -1 and the box falls back
    // to the ticked PXUs.
    pxuBox->setCurrentIndex(keep >= 0 ? keep : chosen.toInt() == AllEntry ? 1 : 0);
    model->setIndex(index);
    applyPxuFilter();
}

void LogEventPane::setTickedPxus(const QVector<int> &pxus)
{
    // Kept even while another entry is chosen, so that switching back to the ticked PXUs uses the
    // latest set.
    ticked = pxus;
    if (pxuBox->currentData().toInt() == TickedEntry)
        applyPxuFilter();
}

void LogEventPane::setCurrentPxu(int pxu)
{
    currentPxu = pxu;
}

void LogEventPane::applyPxuFilter()
{
    const int chosen = pxuBox->currentData().toInt();
    if (chosen == AllEntry)
        model->showAllPxus();
    else
        model->setPxuFilter(chosen == TickedEntry ? ticked : QVector<int>{chosen});
}

void LogEventPane::refreshCounts()
{
    static const char *const names[] = {QT_TR_NOOP("State"),
                                        QT_TR_NOOP("Loop"),
                                        QT_TR_NOOP("Earth"),
                                        QT_TR_NOOP("Amplifier"),
                                        QT_TR_NOOP("Disconnected and back"),
                                        QT_TR_NOOP("Silence"),
                                        QT_TR_NOOP("Gap")};
    // The names stand in the order of EventGroup, so a new group needs its name at the same place.
    // The counts depend on the PXU filter, not on the boxes, so an unticked group still shows its
    // number.
    for (int g = 0; g < groupBoxes.size(); ++g)
        groupBoxes.at(g)->setText(tr("%1 (%2)").arg(tr(names[g])).arg(model->groupCount(LogIndex::EventGroup(g))));
    const bool anyEvent = index && !index->events.isEmpty();
    emptyText->setText(!index     ? tr("No log open.")
                       : anyEvent ? tr("No event matches the filter.")
                                  : tr("No events in this log."));
    emptyText->setVisible(model->rowCount() == 0);
    placePlaceholder();
}

void LogEventPane::retranslate()
{
    pxuBox->setItemText(0, tr("Ticked PXUs"));
    pxuBox->setItemText(1, tr("All PXUs"));
    search->setPlaceholderText(tr("Search events"));
    previousButton->setText(tr("\u25c0 Previous"));
    nextButton->setText(tr("Next \u25b6"));
    previousButton->setToolTip(tr("The previous event of the selected PXU (Ctrl+Left)"));
    nextButton->setToolTip(tr("The next event of the selected PXU (Ctrl+Right)"));
    refreshCounts();
}

int LogEventPane::selectedEvent() const
{
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : model->eventNumber(rows.first().row());
}

// Takes the PXU from the selected event, else from the filter, else currentPxu. An event of the
// whole log has pxu -1 and so falls through to the other two.
bool LogEventPane::step(bool forward)
{
    if (!index)
        return false;
    const int selected = selectedEvent();
    const int chosenPxu = pxuBox->currentData().toInt();
    const int pxu = selected >= 0 && index->events.at(selected).pxu >= 0 ? index->events.at(selected).pxu
                    : chosenPxu >= 0                                     ? chosenPxu
                                                                         : currentPxu;
    if (pxu < 0)
        return false;
    // With nothing selected, going forward starts before all times and finds the first event;
    // going back starts after them and finds the last.
    const qint64 ms = selected >= 0 ? index->events.at(selected).ms
                      : forward     ? std::numeric_limits<qint64>::min()
                                    : std::numeric_limits<qint64>::max();
    const int next = model->stepFrom(pxu, ms, selected, forward);
    if (next < 0)
        return false;
    const int row = model->rowOf(next);
    table->selectRow(row);
    // The cast is needed to reach QAbstractItemModel::index(), which the model's own member named
    // index hides.
    table->scrollTo(static_cast<QAbstractItemModel *>(model)->index(row, 0));
    // selectRow() does not emit clicked(), so the choice has to be reported here.
    choose(next);
    return true;
}

void LogEventPane::choose(int eventNumber)
{
    chosenEvent = eventNumber;
    if (eventNumber >= 0)
        emit eventChosen(eventNumber);
}

// Does not go through choose(), so a change of filter or order does not emit eventChosen again.
// When the event is hidden, chosenEvent stays as it is, and the event is selected again once a
// filter shows it.
void LogEventPane::keepChosenSelected()
{
    const int row = model->rowOf(chosenEvent);
    if (row >= 0) {
        table->selectRow(row);
        table->scrollTo(static_cast<QAbstractItemModel *>(model)->index(row, 0));
    }
}

void LogEventPane::placePlaceholder()
{
    emptyText->setGeometry(table->viewport()->rect().adjusted(8, 8, -8, -8));
}

bool LogEventPane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == table->viewport() && event->type() == QEvent::Resize)
        placePlaceholder();
    return QWidget::eventFilter(watched, event);
}
