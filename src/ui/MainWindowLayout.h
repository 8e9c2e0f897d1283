#pragma once

namespace Ui {
class MainWindow;
}
class QMainWindow;
class QWidget;
class SettingsBoxColumns;

// The main window's layout beyond its form: the wrapping top row, where
// extra room goes (the tables and plot; the side panel's boxes keep their
// natural height), a first-start size of most of the screen, the settings box's
// columns, and the geometry and splitter positions kept in the per-user
// store between runs. A layout saved on another monitor arrangement is not
// restored, so the window never starts off screen.
//
// GUI thread only.
class MainWindowLayout
{
public:
    // Arranges the form at once; the window owns both.
    MainWindowLayout(QMainWindow *window, Ui::MainWindow *form);

    // A widget across the top of the window, above the form, so it never
    // covers the controls.
    void putAboveForm(QWidget *widget);
    // The brand's logo on its label and the grey window background.
    void applyLook();
    void loadGeometry();
    // On the first showing only: once the window has its size.
    void restoreSplittersOnce();
    void save();
    // Texts changed (a language switch).
    void measure();

private:
    // Compact overview rows, and the least heights of the overview and plot.
    void measureRows();
    // Without a stored splitter: ten overview rows, the plot the rest.
    void shareOverviewAndPlot();

    QMainWindow *window;
    Ui::MainWindow *ui;
    SettingsBoxColumns *settingsBoxColumns;
    bool splittersRestored = false;
};
