// pxu-simulator: a bus of simulated PXUs on a pseudo-terminal, for service
// engineers who want to train or reproduce a fault without hardware.

#include "PseudoTerminal.h"
#include "SimulatedBus.h"
#include "SimulatorOptions.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <unistd.h>

namespace {

void printLine(FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

// Only an existing symbolic link is replaced: a regular file at that path
// may be someone's data.
bool makeLink(const QString &linkPath, const QString &target, QString *error)
{
    const QFileInfo info(linkPath);
    if (info.isSymLink()) {
        if (!QFile::remove(linkPath)) {
            *error = QStringLiteral("--link: cannot replace %1").arg(linkPath);
            return false;
        }
    } else if (info.exists()) {
        *error = QStringLiteral("--link: %1 exists and is not a symbolic link (value \"%1\")").arg(linkPath);
        return false;
    }
    if (::symlink(QFile::encodeName(target).constData(), QFile::encodeName(linkPath).constData()) != 0) {
        *error = QStringLiteral("--link: cannot create %1 (value \"%1\")").arg(linkPath);
        return false;
    }
    return true;
}

void removeLink(const QString &linkPath, const QString &target)
{
    // Leave it alone if someone has pointed it elsewhere meanwhile.
    const QFileInfo info(linkPath);
    if (info.isSymLink() && info.symLinkTarget() == QFileInfo(target).absoluteFilePath())
        QFile::remove(linkPath);
}

} // namespace

int main(int argc, char **argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));

    SimulatorOptions options;
    switch (options.parse(args)) {
    case SimulatorOptions::Help:
        std::fputs(SimulatorOptions::helpText().toLocal8Bit().constData(), stdout);
        return 0;
    case SimulatorOptions::Error:
        printLine(stderr, options.error);
        return 2;
    case SimulatorOptions::Run:
        break;
    }

    // Signals are taken by sigwait below; block them before the bus thread
    // starts so it inherits the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    SimulatedBus bus;
    if (!bus.start(options.scenario)) {
        printLine(stderr, bus.errorString());
        return 1;
    }
    const QString slave = bus.slavePath();
    if (!options.linkPath.isEmpty()) {
        QString error;
        if (!makeLink(options.linkPath, slave, &error)) {
            printLine(stderr, error);
            return 2;
        }
    }
    printLine(stdout, slave);

    int received = 0;
    sigwait(&stopSignals, &received);

    bus.stop();
    if (!options.linkPath.isEmpty())
        removeLink(options.linkPath, slave);
    // A client still on the pty has seen the hang-up and is closing; its
    // lock must be gone before this process lets the pty number go.
    QElapsedTimer lingering;
    lingering.start();
    while (PseudoTerminal::lockFileExists(slave) && lingering.elapsed() < 2000)
        QThread::msleep(10);
    return 0;
}
