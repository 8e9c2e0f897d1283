#include "MainWindowLayout.h"
#include "ui_MainWindow.h"

#include "Constants.h"
#include "FlowLayout.h"
#include "SettingsBoxColumns.h"
#include "UserSettings.h"
#include "WheelNeedsFocus.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>

namespace {

// Height a window manager's title bar typically takes above the window.
constexpr int TitleBarAllowance = 32;
// The part of the screen the window takes at its first start.
constexpr qreal StartShareOfScreen = 0.85;
// Whole overview rows always in view, and those a first start gives it.
constexpr int LeastOverviewRows = 4;
constexpr int StartOverviewRows = 10;
// The plot with its axes and legend, at the least.
constexpr int LeastPlotHeight = 190;

QRect desktopGeometry()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry() : QRect();
}

// Calls back once the watched widget has been resized (queued: after the
// widget's own handling of it).
class ResizeWatcher : public QObject
{
public:
    ResizeWatcher(QWidget *watched, std::function<void()> resized)
        : QObject(watched)
        , resized(std::move(resized))
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            QMetaObject::invokeMethod(this, resized, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> resized;
};

} // namespace

MainWindowLayout::MainWindowLayout(QMainWindow *window, Ui::MainWindow *form)
    : window(window)
    , ui(form)
{
    WheelNeedsFocus::install(window);
    settingsBoxColumns = new SettingsBoxColumns(ui, ui->rightSidePanelsScrollArea, window);
    // The buttons, the tool buttons and the global status share a row when
    // there is room and wrap onto more rows on a narrow window.
    auto *topLayout = new FlowLayout(ui->topLayoutWidget, 12, 4);
    topLayout->setContentsMargins(0, 0, 0, 8);
    topLayout->addWidget(ui->topButtonsWidget);
    topLayout->addWidget(ui->toolButtonsWidget);
    topLayout->addWidget(ui->globalStatusWidget);

    // The tool box's page titles take no focus by themselves: without it
    // the all-PXU actions could not be reached from the keyboard.
    for (QAbstractButton *page : ui->pxuActionToolBox->findChildren<QAbstractButton *>()) {
        if (page->inherits("QToolBoxButton"))
            page->setFocusPolicy(Qt::StrongFocus);
    }

    // Extra room goes to the tables and the plot; the side panel keeps its width.
    ui->leftAndRightLayoutSplitter->setStretchFactor(0, 1);
    ui->leftAndRightLayoutSplitter->setStretchFactor(1, 0);
    ui->deviceOverviewAndPlotSplitter->setStretchFactor(0, 1);
    ui->deviceOverviewAndPlotSplitter->setStretchFactor(1, 0);
    ui->deviceOverviewAndPlotSplitter->setStretchFactor(2, 1);
    // The boxes of the side panel keep their natural height; what the panel
    // has beyond them goes to the detail table's rows.
    for (QWidget *box : {static_cast<QWidget *>(ui->actionBox), static_cast<QWidget *>(ui->settingsBox)})
        box->setSizePolicy(box->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    measureRows();

    // The first start fills most of the screen; within the free desktop,
    // leaving room for the title bar, and never below the window's minimum
    // where the screen has room for that.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QSize available = screen->availableGeometry().size();
        const QSize room = available - QSize(0, TitleBarAllowance);
        const QSize least = window->minimumSizeHint();
        QSize start = (QSizeF(available) * StartShareOfScreen).toSize();
        start = start.expandedTo(least).boundedTo(room.expandedTo(least));
        window->resize(start);
    }
}

void MainWindowLayout::measureRows()
{
    QTableView *overview = ui->deviceOverviewTableView;
    QHeaderView *rows = overview->verticalHeader();
    rows->setMinimumSectionSize(overview->fontMetrics().height() + 2);
    rows->setDefaultSectionSize(overview->fontMetrics().height() + 6);
    // Never less than a few whole rows under the header, however the
    // splitter is dragged or the window shrunk.
    const int header = overview->horizontalHeader()->sizeHint().height();
    const int bar = overview->horizontalScrollBar()->sizeHint().height();
    overview->setMinimumHeight(header + LeastOverviewRows * rows->defaultSectionSize() + bar
                               + 2 * overview->frameWidth());
    // The plot keeps its axes readable and gives up the rest first.
    ui->plotBox->setMinimumHeight(LeastPlotHeight);
}

void MainWindowLayout::shareOverviewAndPlot()
{
    QSplitter *splitter = ui->deviceOverviewAndPlotSplitter;
    const QList<int> sizes = splitter->sizes();
    if (sizes.size() != 3)
        return;
    const int total = sizes.at(0) + sizes.at(2);
    QTableView *overview = ui->deviceOverviewTableView;
    const int wanted = overview->horizontalHeader()->sizeHint().height()
                       + StartOverviewRows * overview->verticalHeader()->defaultSectionSize()
                       + overview->horizontalScrollBar()->sizeHint().height() + 2 * overview->frameWidth();
    // The rows wanted where the plot keeps its least; the plot gets the rest.
    const int table = qMax(overview->minimumHeight(), qMin(wanted, total - ui->plotBox->minimumHeight()));
    if (table != sizes.at(0))
        splitter->setSizes({table, sizes.at(1), total - table});
}

void MainWindowLayout::putAboveForm(QWidget *widget)
{
    QWidget *form = window->takeCentralWidget();
    auto *central = new QWidget;
    auto *centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    centralLayout->setSpacing(0);
    centralLayout->addWidget(widget);
    centralLayout->addWidget(form, 1);
    window->setCentralWidget(central);
}

void MainWindowLayout::applyLook()
{
    ui->logoLabel->setStyleSheet(QStringLiteral("#logoLabel { border-image: url(%1/%2%3) 2; border: 2px transparent; }")
                                     .arg(IMAGE_RESOURCE_FOLDER, APPLICATION_BRAND, LOGO_RESOURCE_SUFFIX));
    QPalette palette = window->palette();
    palette.setBrush(QPalette::All, window->backgroundRole(), QBrush(Qt::gray));
    window->setPalette(palette);
}

void MainWindowLayout::loadGeometry()
{
    UserSettings settings;
    if (settings.contains(KEY_SCREEN_GEOMETRY) && settings.value(KEY_SCREEN_GEOMETRY).toRect() == desktopGeometry()) {
        if (settings.contains(KEY_GEOMETRY))
            window->restoreGeometry(settings.value(KEY_GEOMETRY).toByteArray());
        if (settings.contains(KEY_WINDOW_STATE))
            window->restoreState(settings.value(KEY_WINDOW_STATE).toByteArray(), 0);
    }
}

void MainWindowLayout::restoreSplittersOnce()
{
    if (splittersRestored)
        return;
    splittersRestored = true;
    // Restored into a window that is still to be laid out, the splitters
    // would be shared out again, a pixel off.
    UserSettings settings;
    if (settings.contains(KEY_LEFT_AND_RIGHT_LAYOUT_SPLITTER))
        ui->leftAndRightLayoutSplitter->restoreState(settings.value(KEY_LEFT_AND_RIGHT_LAYOUT_SPLITTER).toByteArray());
    QSplitter *rows = ui->deviceOverviewAndPlotSplitter;
    if (settings.contains(KEY_DEVICE_OVERVIEW_AND_PLOT_SPLITTER)) {
        rows->restoreState(settings.value(KEY_DEVICE_OVERVIEW_AND_PLOT_SPLITTER).toByteArray());
    } else {
        // Until the user moves the splitter, every window size (maximised
        // or not) gives the overview its rows and the plot the rest.
        shareOverviewAndPlot();
        auto *watcher = new ResizeWatcher(rows, [this] { shareOverviewAndPlot(); });
        QObject::connect(rows, &QSplitter::splitterMoved, watcher, &QObject::deleteLater);
    }
    settingsBoxColumns->followWindowWidth();
}

void MainWindowLayout::save()
{
    UserSettings settings;
    settings.setValue(KEY_GEOMETRY, window->saveGeometry());
    settings.setValue(KEY_WINDOW_STATE, window->saveState(0));
    settings.setValue(KEY_SCREEN_GEOMETRY, desktopGeometry());
    settings.setValue(KEY_DEVICE_OVERVIEW_AND_PLOT_SPLITTER, ui->deviceOverviewAndPlotSplitter->saveState());
    settings.setValue(KEY_LEFT_AND_RIGHT_LAYOUT_SPLITTER, ui->leftAndRightLayoutSplitter->saveState());
}

void MainWindowLayout::measure()
{
    measureRows();
    settingsBoxColumns->measure();
}
