#include "MessageHandler.h"

#include <QApplication>
#include <QMainWindow>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Before any Qt object exists, so every framework message goes through it.
    qInstallMessageHandler(messageHandler);
    std::setvbuf(stdout, nullptr, _IONBF, 0);

    Q_INIT_RESOURCE(resources);

    auto *application = new QApplication(argc, argv);
    auto *window = new QMainWindow;
    window->show();
    const int exitCode = application->exec();
    delete window;
    delete application;
    return exitCode;
}
