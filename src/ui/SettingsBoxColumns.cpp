/*
 * Switches the settings fields and action buttons between a one-column and a two-column grid as
 * the side panel's width changes. measure() tries both arrangements, stores their widths and
 * passes them to the scroll area; follow() then picks one by the viewport's width, and arrange()
 * moves the widgets. Events drive this: a viewport resize leads to follow(), showing the area to a
 * new measure(), and, once followWindowWidth() has run, a splitter resize to widenSidePanel().
 */
#include "SettingsBoxColumns.h"
#include "ui_MainWindow.h"

#include "VerticalScrollArea.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGridLayout>
#include <QSplitter>
#include <QStyle>
#include <QToolBox>

namespace {

struct Place
{
    int row, column, rowSpan, columnSpan;
};

} // namespace

SettingsBoxColumns::SettingsBoxColumns(Ui::MainWindow *form, VerticalScrollArea *area, QObject *parent)
    : QObject(parent)
    , ui(form)
    , area(area)
{
    // columns is still 0 here, so the first arrange() in measure() cannot be skipped as already
    // done.
    measure();
    area->viewport()->installEventFilter(this);
    // Once shown, with every style in place, measure again.
    area->installEventFilter(this);
}

void SettingsBoxColumns::arrange(int columnCount)
{
    // follow() comes here on each viewport resize; without this return the grid would be rebuilt
    // each time.
    if (columnCount == columns)
        return;
    columns = columnCount;
    QGridLayout *grid = ui->settingsBoxLayout;
    const bool two = columnCount == 2;
    // The same widgets in the same reading order; two columns pair the
    // switches and put the OBX count beside the firmware.
    const QList<QPair<QWidget *, Place>> places = {
        {ui->settingsInputFieldLabel, {0, 0, 1, 1}},
        {ui->settingsNameInputField, {0, 1, 1, two ? 3 : 1}},
        {ui->settingsGeneralFaultCheckBox, {1, 0, 1, 2}},
        {ui->settingsOpenDetectionDelayCheckBox, {2, 0, 1, 2}},
        {ui->settingsOpenDetectionDelayLabel, {3, 0, 1, 1}},
        {ui->settingsOpenDetectionDelaySpinBox, {3, 1, 1, 1}},
        {ui->settingsEarthLeakageCheckBox, two ? Place{1, 2, 1, 2} : Place{4, 0, 1, 2}},
        {ui->settingsEarthWireLoopCheckBox, two ? Place{2, 2, 1, 2} : Place{5, 0, 1, 2}},
        {ui->settingsServiceModeCheckbox, two ? Place{3, 2, 1, 2} : Place{6, 0, 1, 2}},
        {ui->settingsMuteCheckBox, two ? Place{4, 0, 1, 2} : Place{7, 0, 1, 2}},
        {ui->settingsAmplifierDetectionCheckBox, two ? Place{4, 2, 1, 2} : Place{8, 0, 1, 2}},
        {ui->settingsObxCountLabel, two ? Place{5, 0, 1, 1} : Place{9, 0, 1, 1}},
        {ui->settingsObxCountSpinBox, two ? Place{5, 1, 1, 1} : Place{9, 1, 1, 1}},
        {ui->settingsFirmwareIdLabel, two ? Place{5, 2, 1, 1} : Place{10, 0, 1, 1}},
        {ui->settingsFirmwareId, two ? Place{5, 3, 1, 1} : Place{10, 1, 1, 1}},
    };
    // Each field leaves its old cell before any new cell is filled. Only the layout lets go: the
    // widgets keep their parent and their values.
    for (const auto &place : places)
        grid->removeWidget(place.first);
    // removeItem() does not delete the button row but frees it from its parent layout, which
    // addLayout() below needs.
    grid->removeItem(ui->settingsButtonsLayout);
    for (const auto &place : places)
        grid->addWidget(place.first, place.second.row, place.second.column, place.second.rowSpan,
                        place.second.columnSpan);
    // The row after the last field: fields fill rows 0 to 5 in two columns and 0 to 10 in one.
    grid->addLayout(ui->settingsButtonsLayout, two ? 6 : 11, 0, 1, two ? 4 : 2);
    // Field columns share the room; label columns keep their text width.
    for (int column = 0; column < 4; ++column)
        grid->setColumnStretch(column, column % 2 == 1 && (two || column < 2) ? 1 : 0);
    grid->invalidate();

    // The action buttons: one row beside two columns, two rows beside one.
    const QList<QPair<QGridLayout *, QList<QWidget *>>> pages = {
        {ui->singleActionLayout,
         {ui->obxResetButton, ui->pxuResetButton, ui->serviceModeButton, ui->obxTrackingButton}},
        {ui->allActionLayout, {ui->allObxResetButton, ui->allPxuResetButton, ui->allServiceModeButton}},
    };
    for (const auto &page : pages) {
        for (QWidget *button : page.second)
            page.first->removeWidget(button);
        // In one column, four buttons land at (0,0), (0,1), (1,0) and (1,1); in two columns,
        // button i takes column i of row 0.
        for (int i = 0; i < page.second.size(); ++i)
            page.first->addWidget(page.second.at(i), two ? 0 : i / 2, two ? i : i % 2);
        // The tool box height below comes from the pages' size hints, so each page's layout must
        // be up to date first.
        page.first->invalidate();
        page.first->activate();
    }

    // A tool box gives its pages only what is left after its tabs, and would
    // scroll a page rather than ask for room: ask for the tallest page here.
    QToolBox *toolBox = ui->pxuActionToolBox;
    // Searching direct children only counts the tabs and leaves out the action buttons inside the
    // pages.
    int tabs = 0;
    for (const QAbstractButton *tab : toolBox->findChildren<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly))
        tabs += tab->sizeHint().height();
    int page = 0;
    for (int i = 0; i < toolBox->count(); ++i)
        page = qMax(page, toolBox->widget(i)->sizeHint().height());
    // For example, two tabs of 25, a tallest page of 80, no frame and a spacing of 6 give 50 + 80
    // + 0 + 12 = 142.
    toolBox->setMinimumHeight(tabs + page + 2 * toolBox->frameWidth()
                              + toolBox->layout()->spacing() * toolBox->count());
}

void SettingsBoxColumns::measure()
{
    const int before = columns;
    // Style sheets (the group boxes' bold titles) count only once applied.
    ui->rightSidePanelsWidget->ensurePolished();
    // Measures whatever arrangement is in place, so it has to run right after the matching
    // arrange(). The layouts are activated first to keep old cached sizes out of the result.
    const auto contentsWidth = [this]() {
        ui->settingsBoxLayout->activate();
        ui->rightSidePanelsLayout->activate();
        // A tool box does not count its pages' widths in its own minimum.
        const QMargins box = ui->actionBoxLayout->contentsMargins();
        int pages = 0;
        for (QWidget *page : {ui->singleAction, ui->allAction}) {
            page->layout()->activate();
            pages = qMax(pages, page->minimumSizeHint().width());
        }
        const int actions = pages + 2 * ui->pxuActionToolBox->frameWidth() + box.left() + box.right()
                            + 2 * ui->actionBox->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        return qMax(ui->rightSidePanelsWidget->minimumSizeHint().width(), actions);
    };
    arrange(1);
    oneColumnWidth = contentsWidth();
    arrange(2);
    twoColumnWidth = contentsWidth();
    if (before == 1)
        arrange(1);
    // Both widths must be known by now: follow() compares the viewport with twoColumnWidth.
    area->setContentsWidths(oneColumnWidth, twoColumnWidth);
    follow();
}

void SettingsBoxColumns::follow()
{
    // Exactly twoColumnWidth is enough for two columns; one pixel less gives one.
    arrange(area->viewport()->width() >= twoColumnWidth ? 2 : 1);
}

void SettingsBoxColumns::followWindowWidth()
{
    // Further calls do nothing, so the panel is widened from here only once.
    if (followingWindow)
        return;
    followingWindow = true;
    ui->leftAndRightLayoutSplitter->installEventFilter(this);
    widenSidePanel();
}

void SettingsBoxColumns::widenSidePanel()
{
    QSplitter *splitter = ui->leftAndRightLayoutSplitter;
    QList<int> sizes = splitter->sizes();
    // The sums below take index 0 as the left pane and index 1 as the side panel.
    if (sizes.size() != 2)
        return;
    // The area's preferred width plus what the pane needs around the area.
    const int wanted = area->sizeHint().width() + (ui->rightSideLayoutWidget->width() - area->width());
    const int spare = sizes.at(0) - ui->leftSideLayoutWidget->minimumSizeHint().width();
    // Sizes 900 and 400 with 620 wanted and a left minimum of 700: 220 is missing, 200 is spare,
    // so the panes become 700 and 600.
    const int grow = qMin(wanted - sizes.at(1), spare);
    // The panel is never narrowed here; a user who made it wider keeps that width.
    if (grow <= 0)
        return;
    splitter->setSizes({sizes.at(0) - grow, sizes.at(1) + grow});
}

bool SettingsBoxColumns::eventFilter(QObject *watched, QEvent *event)
{
    // The filter runs before the splitter handles its own resize, so the work is queued until the
    // panes have their new sizes.
    if (watched == ui->leftAndRightLayoutSplitter && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(this, &SettingsBoxColumns::widenSidePanel, Qt::QueuedConnection);
    if (watched == area->viewport() && event->type() == QEvent::Resize)
        follow();
    if (watched == area && event->type() == QEvent::Show)
        QMetaObject::invokeMethod(this, &SettingsBoxColumns::measure, Qt::QueuedConnection);
    // Events are only observed; the watched widgets still get them.
    return QObject::eventFilter(watched, event);
}
