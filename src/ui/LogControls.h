#pragma once

#include <QCoreApplication>

namespace Ui {
class MainWindow;
}
class FileLogger;
class QWidget;

// The "Log to File" box: what to log, the file, the interval, and Start/Stop.
// Path, interval and mode stay fixed while a log runs; a file that cannot
// be opened is reported and springs Start back. Drives the form's widgets
// but owns none.
//
// GUI thread only. Its texts belong to the main window's translations.
class LogControls
{
    Q_DECLARE_TR_FUNCTIONS(MainWindow)

public:
    // window: the parent of the file dialog and of the message boxes.
    LogControls(Ui::MainWindow *form, FileLogger *logger, QWidget *window);

    void logSelected();
    void logAll();
    // Asks for the file and starts logging to it.
    void browse();
    void startStopToggled(bool checked);
    void retranslate();

private:
    Ui::MainWindow *ui;
    FileLogger *logger;
    QWidget *window;
};
