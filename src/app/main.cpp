#include "MessageHandler.h"

#include "BuiltInSimulator.h"
#include "CommandLineOptions.h"
#include "Constants.h"
#include "MainWindow.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Before any Qt object exists, so every framework message goes through it.
    qInstallMessageHandler(messageHandler);
    std::setvbuf(stdout, nullptr, _IONBF, 0);

    Q_INIT_RESOURCE(resources);

    auto *application = new QApplication(argc, argv);
    QGuiApplication::setDesktopFileName(DESKTOP_FILE_ID);
    CommandLineOptions options;
    const bool parsed = options.parse(QApplication::arguments());
    if (!parsed || options.helpRequested()) {
        const QByteArray text = (parsed ? options.helpText() : options.errorText() + QLatin1Char('\n')).toLocal8Bit();
        std::fputs(text.constData(), parsed ? stdout : stderr);
        delete application;
        return parsed ? 0 : 1;
    }
    // A mistyped scenario should say so here rather than as a dead bus.
    if (options.simulate() && !options.scenario().isEmpty()
        && BuiltInSimulator::scenarioFile(options.scenario()).isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(BuiltInSimulator::unknownScenarioText(options.scenario())));
        delete application;
        return 1;
    }
    auto *window = new MainWindow(options);
    window->show();
    const int exitCode = application->exec();
    delete window;
    delete application;
    return exitCode;
}
