#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// The program's command line:
//   --port NAME          use that serial port for this run (nothing is stored)
//   --simulate [SCENARIO] run on the built-in simulated bus (default: the demo bus)
//   --help               list the options
// Parsing only; main acts on the result. GUI thread.
class CommandLineOptions
{
    Q_DECLARE_TR_FUNCTIONS(CommandLineOptions)

public:
    // arguments as QCoreApplication::arguments() gives them (program name first).
    // Returns false for an unknown option, a missing port name, or --port
    // together with --simulate; errorText() then says why.
    bool parse(const QStringList &arguments);

    bool helpRequested() const { return help; }
    QString helpText() const { return helpMessage; }
    QString errorText() const { return error; }

    // Empty when the stored port is to be used.
    QString portOverride() const { return port; }
    bool simulate() const { return simulated; }
    // Empty for the default scenario.
    QString scenario() const { return scenarioName; }

private:
    bool help = false;
    bool simulated = false;
    QString port;
    QString scenarioName;
    QString error;
    QString helpMessage;
};
