// pxu-cli: the PXU bus from a terminal, for scripts and remote sites.
//
// Tests set PXU_CLI_TEST_TIME_SCALE (see CliRunner) to shrink the engine's
// intervals; it is deliberately left out of --help.

#include "CliCompletion.h"
#include "CliHelp.h"
#include "CliOptions.h"
#include "CliOutput.h"
#include "CliRunner.h"
#include "Constants.h"
#include "InstallLayout.h"
#include "UserSettings.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTranslator>

#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // The shell completion's questions; not in --help.
    if (args.value(0) == QLatin1String(CliCompletion::EntryArgument)) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("pxu-cli"));
        for (const QString &candidate : CliCompletion::candidates(args.mid(1)))
            std::printf("%s\n", qPrintable(candidate));
        return 0;
    }
    CliOptions options;
    QString error;
    const bool parsed = CliOptions::parse(args, &options, &error);

    // The report lays out its pages with QtGui's fonts. Without a display
    // (over SSH, in a script) the offscreen platform has them all the same.
    std::unique_ptr<QCoreApplication> app;
    const bool report = parsed && !options.help && options.command == QLatin1String("report");
    if (report) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("pxu-cli"));

    if (!parsed) {
        std::fprintf(stderr, "pxu-cli: %s\nTry: pxu-cli --help\n", qPrintable(CliOutput::printable(error)));
        return 2;
    }
    if (options.help) {
        std::fputs(qPrintable(CliHelp::text(options.command)), stdout);
        return 0;
    }
    // The report speaks the language chosen in the application.
    QTranslator translator;
    if (report) {
        const QString language = UserSettings().value(KEY_LANGUAGE, DEFAULT_LANGUAGE).toString();
        if (translator.load(TRANSLATION_FILE_PATTERN.arg(language), InstallLayout().translationsFolder()))
            QCoreApplication::installTranslator(&translator);
    }
    CliRunner runner(options);
    return runner.exec();
}
