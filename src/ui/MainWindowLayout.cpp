#include "MainWindowLayout.h"
#include "ui_MainWindow.h"

#include "Constants.h"
#include "FlowLayout.h"
#include "SettingsBoxColumns.h"
#include "UserSettings.h"
#include "WheelNeedsFocus.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Height a window manager's title bar typically takes above the window.
constexpr int TitleBarAllowance = 32;

QRect desktopGeometry()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry() : QRect();
}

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

    // Extra room goes to the tables and the plot; the side panel keeps its width.
    ui->leftAndRightLayoutSplitter->setStretchFactor(0, 1);
    ui->leftAndRightLayoutSplitter->setStretchFactor(1, 0);
    ui->deviceOverviewAndPlotSplitter->setStretchFactor(0, 1);
    ui->deviceOverviewAndPlotSplitter->setStretchFactor(1, 0);
    ui->deviceOverviewAndPlotSplitter->setStretchFactor(2, 2);

    // The designed size is for a large screen; on a laptop the window starts
    // within the free desktop, leaving room for the title bar.
    // A screen smaller than the window's minimum gains nothing from it: there
    // the designed size stays, so the window never starts at its bare minimum.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QSize room = screen->availableGeometry().size() - QSize(0, TitleBarAllowance);
        const QSize least = window->minimumSizeHint();
        QSize start = window->size();
        if (room.width() >= least.width())
            start.setWidth(qMin(start.width(), room.width()));
        if (room.height() >= least.height())
            start.setHeight(qMin(start.height(), room.height()));
        window->resize(start);
    }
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
    if (settings.contains(KEY_DEVICE_OVERVIEW_AND_PLOT_SPLITTER))
        ui->deviceOverviewAndPlotSplitter->restoreState(
            settings.value(KEY_DEVICE_OVERVIEW_AND_PLOT_SPLITTER).toByteArray());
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
    settingsBoxColumns->measure();
}
