// pxu-cli: the PXU bus from a terminal, for scripts and remote sites.
//
// Tests set PXU_CLI_TEST_TIME_SCALE (see CliRunner) to shrink the engine's
// intervals; it is deliberately left out of --help.

#include "CliCompletion.h"
#include "CliHelp.h"
#include "CliOptions.h"
#include "CliRunner.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pxu-cli"));

    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    // The shell completion's questions; not in --help.
    if (args.value(0) == QLatin1String(CliCompletion::EntryArgument)) {
        for (const QString &candidate : CliCompletion::candidates(args.mid(1)))
            std::printf("%s\n", qPrintable(candidate));
        return 0;
    }
    CliOptions options;
    QString error;
    if (!CliOptions::parse(args, &options, &error)) {
        std::fprintf(stderr, "pxu-cli: %s\nTry: pxu-cli --help\n", qPrintable(error));
        return 2;
    }
    if (options.help) {
        std::fputs(qPrintable(CliHelp::text(options.command)), stdout);
        return 0;
    }
    CliRunner runner(options);
    return runner.exec();
}
