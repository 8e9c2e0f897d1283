#pragma once

#include <QString>

namespace Ui {
class MainWindow;
}
class DeviceDetailTable;
class DeviceOverviewTable;
class FileLogger;
class MainWindowPlot;
class QWidget;
class SerialProcessor;
class StatusIndicators;

// The views of the main window that show what the bus sends: the overview
// and detail tables, the plot, the four lamps and the data logger. Creates
// them on the form's widgets and connects the engine's samples to them;
// which PXU they show is the window's choice.
//
// GUI thread only (the engine's signals arrive queued).
class MainWindowViews
{
public:
    // window: the parent of the views.
    MainWindowViews(Ui::MainWindow *form, SerialProcessor *engine, QWidget *window);
    // The views watch widgets of the form; they go before the widgets do.
    ~MainWindowViews();
    MainWindowViews(const MainWindowViews &) = delete;
    MainWindowViews &operator=(const MainWindowViews &) = delete;

    DeviceDetailTable *detailTable() const { return detail; }
    DeviceOverviewTable *overviewTable() const { return overview; }
    FileLogger *logger() const { return fileLogger; }
    MainWindowPlot *plot() const { return mainWindowPlot; }
    StatusIndicators *indicators() const { return lamps; }

    // The detail table, the logger's "Selected" and the plot follow the PXU.
    void showDevice(const QString &hexId);
    // No PXU on the bus: nothing of a PXU before stays in view.
    void clearDevice();

private:
    DeviceDetailTable *detail = nullptr;
    DeviceOverviewTable *overview = nullptr;
    FileLogger *fileLogger = nullptr;
    MainWindowPlot *mainWindowPlot = nullptr;
    StatusIndicators *lamps = nullptr;
};
