/*
 * Keeps at most one log viewer for the main window and routes the button, direct opens and
 * start-up opens through show(), which makes the viewer on demand. Opening a path then goes to
 * that same viewer. openAlone shares none of this state and builds a separate, parentless viewer.
 */
#include "LogViewerLauncher.h"
#include "ui_MainWindow.h"

#include "LogViewerWindow.h"
#include "ToolWindowPlacement.h"
#include "UserSettings.h"

#include "Constants.h"
#include "InstallLayout.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <QTranslator>

LogViewerLauncher::LogViewerLauncher(Ui::MainWindow *form, QWidget *mainWindow)
    : QObject(mainWindow)
    , ui(form)
    , window(mainWindow)
{
    // Freshness is taken before show(), which would create the viewer. A viewer with an index or a
    // read under way keeps its log; the button only raises it.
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
    if (!logViewer) {
        logViewer = new LogViewerWindow(window);
        new ToolWindowPlacement(logViewer, window, QStringLiteral("logViewer"));
    }
    logViewer->show();
    logViewer->raise();
    logViewer->activateWindow();
}

void LogViewerLauncher::open(const QString &path)
{
    if (path.isEmpty())
        return;
    // Must come first: it guarantees logViewer is non-null for the call below.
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

LogViewerWindow *LogViewerLauncher::openAlone(const QString &path)
{
    // The language the user chose, as the main window would load it.
    auto *translator = new QTranslator(qApp);
    const QString language = UserSettings().value(KEY_LANGUAGE, DEFAULT_LANGUAGE).toString();
    if (translator->load(TRANSLATION_FILE_PATTERN.arg(language), InstallLayout().translationsFolder()))
        QApplication::installTranslator(translator);
    // Made after the translator is installed, so texts translated during construction use the
    // chosen language.
    auto *viewer = new LogViewerWindow;
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    new ToolWindowPlacement(viewer, nullptr, QStringLiteral("logViewer"));
    viewer->show();
    viewer->openFiles({path});
    return viewer;
}
