/*
 * Turns the command line into a ready scenario, a link path and an outcome that tells the caller
 * to run, show the help or report an error. parse() first collects the option texts, then loads
 * one scenario, and last applies the options that override it. Problems end the parse at once with
 * a single line in the error member, so the results are meant to be used only after Run.
 */
#include "SimulatorOptions.h"

namespace {

// Accepts both spellings: "--devices=01,05" is split at the first equals sign, and "--devices
// 01,05" takes the next argument and moves the index onto it, so the caller's loop does not read
// it as an option. A value may itself contain an equals sign: "--link=a=b" gives "a=b".
bool takeValue(const QStringList &args, int *i, const QString &option, QString *value, QString *error)
{
    const QString &arg = args[*i];
    const int eq = arg.indexOf(QLatin1Char('='));
    if (eq > 0) {
        *value = arg.mid(eq + 1);
    } else if (*i + 1 < args.size()) {
        *value = args[++*i];
    } else {
        *error = QStringLiteral("%1: missing value").arg(option);
        return false;
    }
    // Refusing "--link=" here lets parse() treat an empty text as "option not given".
    if (value->isEmpty()) {
        *error = QStringLiteral("%1: empty value").arg(option);
        return false;
    }
    return true;
}

} // namespace

SimulatorOptions::Outcome SimulatorOptions::parse(const QStringList &args)
{
    QString devices, scenarioFile, timeScale;
    bool noPacing = false;
    // Starts at 1 because the first argument is the program name. Arguments are handled in order,
    // so "--help --bogus" shows the help while "--bogus --help" is an error; a repeated option
    // keeps its last value.
    for (int i = 1; i < args.size(); ++i) {
        const QString arg = args[i];
        const QString name = arg.section(QLatin1Char('='), 0, 0);
        if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
            return Help;
        } else if (name == QLatin1String("--devices")) {
            if (!takeValue(args, &i, name, &devices, &error))
                return Error;
        } else if (name == QLatin1String("--scenario")) {
            if (!takeValue(args, &i, name, &scenarioFile, &error))
                return Error;
        } else if (name == QLatin1String("--link")) {
            if (!takeValue(args, &i, name, &linkPath, &error))
                return Error;
        } else if (name == QLatin1String("--time-scale")) {
            if (!takeValue(args, &i, name, &timeScale, &error))
                return Error;
        } else if (arg == QLatin1String("--no-pacing")) {
            noPacing = true;
        } else {
            error = QStringLiteral("%1: unknown option (see --help)").arg(arg);
            return Error;
        }
    }
    if (!devices.isEmpty() && !scenarioFile.isEmpty()) {
        error = QStringLiteral("--devices, --scenario: give one of them, not both");
        return Error;
    }
    // Loading comes before the overrides below because it fills the whole scenario and would wipe
    // them out.
    if (!scenarioFile.isEmpty()) {
        if (!SimScenario::fromFile(scenarioFile, &scenario, &error))
            return Error;
    } else if (!devices.isEmpty()) {
        if (!SimScenario::fromDeviceList(devices, &scenario, &error))
            return Error;
        // A bus given on the command line behaves like real hardware.
        scenario.bus.pacing = true;
    } else {
        scenario = SimScenario::demo();
    }
    if (!timeScale.isEmpty()) {
        bool ok = false;
        // The whole text must be a number, so "2x" is refused, as is 0.0005 for being under the
        // range. A value of 60 passes one device minute per real second.
        const double k = timeScale.toDouble(&ok);
        if (!ok || k < 0.001 || k > 100000.0) {
            error =
                QStringLiteral("--time-scale: expected a number from 0.001 to 100000 (value \"%1\")").arg(timeScale);
            return Error;
        }
        scenario.timeScale = k;
    }
    // Applied last so that it wins over a scenario file and over the pacing switched on for a
    // device list.
    if (noPacing)
        scenario.bus.pacing = false;
    return Run;
}

// Option names, the time-scale meaning and the default bus are repeated here by hand, so a change
// in parse() needs the same change in this text.
QString SimulatorOptions::helpText()
{
    return QStringLiteral("Usage: pxu-simulator [options]\n"
                          "Serves a bus of simulated PXUs on a pseudo-terminal. The first line on\n"
                          "standard output is the slave device to open as the serial port. Runs\n"
                          "until SIGINT or SIGTERM.\n"
                          "\n"
                          "  --devices LIST     PXUs at these addresses, e.g. 01,05,1A or 01-08\n"
                          "  --scenario FILE    a scenario file (see sim/README.md)\n"
                          "  --link PATH        create a symbolic link PATH to the slave device;\n"
                          "                     an existing link is replaced, the link is removed at exit\n"
                          "  --time-scale K     run the device clock K times faster than real time\n"
                          "  --no-pacing        answer at pty speed instead of the wire's baud rate\n"
                          "  --help             show this text\n"
                          "\n"
                          "Without --devices or --scenario the built-in demo bus runs.\n"
                          "A bad option or scenario ends with one line on standard error and exit status 2.\n");
}
