#pragma once

#include <QObject>

namespace Ui {
class MainWindow;
}
class VerticalScrollArea;

// Lays out the fields of the "PXU Settings" box in two columns where the
// side panel is wide enough for them, else in one: two columns keep the
// whole panel in view on a laptop screen, one column lets the window
// become narrow. The side panel's scroll area is told both widths, so it
// asks for two columns and accepts one.
//
// GUI thread only.
class SettingsBoxColumns : public QObject
{
    Q_OBJECT

public:
    SettingsBoxColumns(Ui::MainWindow *form, VerticalScrollArea *area, QObject *parent = nullptr);
    // From now on a wider window first widens the side panel up to two
    // columns, then the rest goes to the tables (call once the saved
    // splitter positions are in place).
    void followWindowWidth();

    bool twoColumns() const { return columns == 2; }
    // Texts changed (a language switch): measure both arrangements again.
    void measure();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void arrange(int columnCount);
    void follow();
    void widenSidePanel();

    Ui::MainWindow *ui;
    VerticalScrollArea *area;
    int columns = 0;
    int oneColumnWidth = 0;
    int twoColumnWidth = 0;
    bool followingWindow = false;
};
