#include "LogViewerLauncher.h"
#include "ui_MainWindow.h"

#include "LogViewerWindow.h"

#include <QFileInfo>
#include <QTimer>

LogViewerLauncher::LogViewerLauncher(Ui::MainWindow *form, QWidget *mainWindow)
    : QObject(mainWindow)
    , ui(form)
    , window(mainWindow)
{
    connect(ui->logViewButton, &QPushButton::clicked, this, [this]() {
        const bool fresh = !logViewer || (!logViewer->index() && !logViewer->isReading());
        show();
        const QString path = ui->logFilePathText->text().trimmed();
        if (fresh && QFileInfo(path).isFile())
            logViewer->openFiles({path});
    });
}

void LogViewerLauncher::show()
{
    if (!logViewer)
        logViewer = new LogViewerWindow(window);
    logViewer->show();
    logViewer->raise();
    logViewer->activateWindow();
}

void LogViewerLauncher::open(const QString &path)
{
    if (path.isEmpty())
        return;
    show();
    logViewer->openFiles({path});
}

void LogViewerLauncher::openAtStart(const QString &path)
{
    if (!path.isEmpty())
        QTimer::singleShot(0, this, [this, path]() { open(path); });
}

LogViewerWindow *LogViewerLauncher::viewer() const
{
    return logViewer.data();
}
