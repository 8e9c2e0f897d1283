/*
 * Parses the argument list into plain fields that the header's getters hand out. parse declares
 * the options, rewrites one spelling of --simulate, lets QCommandLineParser do the splitting,
 * copies the findings into the fields and then refuses combinations the parser itself accepts. The
 * help text is stored before parsing starts, so it can be shown even after a false return.
 */
#include "CommandLineOptions.h"

#include "Constants.h"

#include <QCommandLineParser>

QString CommandLineOptions::versionText()
{
    return QStringLiteral("%1 %2\n").arg(APPLICATION_NAME, APPLICATION_VERSION);
}

bool CommandLineOptions::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(tr("Service tool for PXU loop drivers on an RS-485 bus."));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                        tr("Lists the options."));
    const QCommandLineOption versionOption(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                           tr("Shows the name and version of the program."));
    const QCommandLineOption portOption(
        QStringLiteral("port"), tr("Uses the serial port <name> for this run instead of the stored one."), tr("name"));
    const QCommandLineOption simulateOption(
        QStringLiteral("simulate"),
        tr("Runs on the built-in simulated bus, with the given scenario (a scenario file or the name of a "
           "built-in scenario) or the demo bus."));
    const QCommandLineOption openLogOption(QStringLiteral("open-log"),
                                           tr("Shows the data log <file> in the log viewer alone, without the bus."),
                                           tr("file"));
    parser.addOption(helpOption);
    parser.addOption(versionOption);
    parser.addOption(portOption);
    parser.addOption(simulateOption);
    parser.addOption(openLogOption);
    parser.addPositionalArgument(QStringLiteral("scenario"), tr("Scenario of --simulate."),
                                 QStringLiteral("[scenario]"));

    // "--simulate=demo" is the same as "--simulate demo": the option's value is optional,
    // which the parser cannot express, so the scenario is taken as a positional argument.
    QStringList normalised;
    for (const QString &argument : arguments) {
        if (argument.startsWith(QLatin1String("--simulate="))) {
            // sizeof counts the closing zero byte, so 12 - 1 = 11 characters are skipped and
            // "--simulate=demo" gives "--simulate" and "demo". A bare "--simulate=" gives an empty
            // positional argument, which reads as the default scenario.
            normalised << QStringLiteral("--simulate") << argument.mid(int(sizeof("--simulate=")) - 1);
        } else {
            normalised << argument;
        }
    }

    helpMessage = parser.helpText();
    error.clear();
    // Unlike process(), parse() does not end the program on bad input. On failure the fields below
    // keep their former values; only error and helpMessage are new.
    if (!parser.parse(normalised)) {
        error = parser.errorText();
        return false;
    }
    // The fields are filled before the checks below, so helpRequested() also answers when one of
    // those checks returns false.
    help = parser.isSet(helpOption);
    version = parser.isSet(versionOption);
    simulated = parser.isSet(simulateOption);
    port = parser.value(portOption);
    logFile = parser.value(openLogOption);
    const QStringList positional = parser.positionalArguments();
    // value(0) gives an empty string when there is no positional argument.
    scenarioName = positional.value(0);

    // With --simulate one positional argument is allowed, without it none. "--simulate demo extra"
    // reports "extra" (index 1); "demo" alone reports "demo" (index 0).
    if (positional.size() > 1 || (!positional.isEmpty() && !simulated)) {
        error = tr("Unexpected argument: %1").arg(positional.value(simulated ? 1 : 0));
        return false;
    }
    // The parser reports "--port" with nothing after it, but accepts "--port=" with an empty
    // value. portOverride() would then read as if the option had not been given.
    if (parser.isSet(portOption) && port.isEmpty()) {
        error = tr("--port needs a port name.");
        return false;
    }
    if (parser.isSet(openLogOption) && logFile.isEmpty()) {
        error = tr("--open-log needs a file name.");
        return false;
    }
    if (simulated && parser.isSet(portOption)) {
        error = tr("--port and --simulate cannot be used together.");
        return false;
    }
    return true;
}
