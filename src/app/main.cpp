#include "MessageHandler.h"

#include "BuiltInSimulator.h"
#include "CommandLineOptions.h"
#include "Constants.h"
#include "LogViewerLauncher.h"
#include "MainWindow.h"
#include "TerminationSignals.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Before any Qt object exists, so every framework message goes through it.
    qInstallMessageHandler(messageHandler);
    std::setvbuf(stdout, nullptr, _IONBF, 0);

    Q_INIT_RESOURCE(resources);

    // The options are read before any window system is touched, so --help,
    // --version and a bad option work over SSH and in scripts.
    CommandLineOptions options;
    {
        QCoreApplication parsing(argc, argv);
        const bool parsed = options.parse(QCoreApplication::arguments());
        if (!parsed || options.helpRequested() || options.versionRequested()) {
            QString text = options.versionText();
            if (!parsed)
                text = options.errorText() + QLatin1Char('\n');
            else if (options.helpRequested())
                text = options.helpText();
            std::fputs(text.toLocal8Bit().constData(), parsed ? stdout : stderr);
            return parsed ? 0 : 1;
        }
        // A mistyped scenario should say so here rather than as a dead bus.
        if (options.simulate() && !options.scenario().isEmpty()
            && BuiltInSimulator::scenarioFile(options.scenario()).isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(BuiltInSimulator::unknownScenarioText(options.scenario())));
            return 1;
        }
    }

    auto *application = new QApplication(argc, argv);
    QGuiApplication::setDesktopFileName(DESKTOP_FILE_ID);
    if (!options.logToOpen().isEmpty()) {
        // A log to look at, maybe far from any site: the viewer alone, no bus, no port.
        LogViewerLauncher::openAlone(options.logToOpen());
        const int exitCode = application->exec();
        delete application;
        return exitCode;
    }
    auto *window = new MainWindow(options);
    window->show();
    // A logout or Ctrl+C ends the program as closing the window does: the
    // window saves its geometry and state on the way.
    TerminationSignals::closeOnSignal(window);
    const int exitCode = application->exec();
    delete window;
    delete application;
    return exitCode;
}
