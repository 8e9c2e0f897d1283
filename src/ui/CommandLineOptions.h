#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// The program's command line:
//   --port NAME          use that serial port for this run (nothing is stored)
//   --simulate [SCENARIO] run on the built-in simulated bus (default: the demo bus)
//   --open-log FILE      show that data log in the log viewer
//   --help               list the options
//   --version            name and version
// Parsing only; main acts on the result. Needs a QCoreApplication (for
// the translator), not a display, so main parses before it opens a window.
// GUI thread.
class CommandLineOptions
{
    Q_DECLARE_TR_FUNCTIONS(CommandLineOptions)

public:
    // arguments as QCoreApplication::arguments() gives them (program name first).
    // Returns false for an unknown option, a missing port name, or --port
    // together with --simulate, or --open-log without a file; errorText()
    // then says why.
    bool parse(const QStringList &arguments);

    bool helpRequested() const { return help; }
    QString helpText() const { return helpMessage; }
    bool versionRequested() const { return version; }
    // "Orvanta Pelorin Dezivid 2.2" and a line break.
    static QString versionText();
    QString errorText() const { return error; }

    // Empty when the stored port is to be used.
    QString portOverride() const { return port; }
    bool simulate() const { return simulated; }
    // Empty for the default scenario.
    QString scenario() const { return scenarioName; }
    // Empty when no log is to be opened.
    QString logToOpen() const { return logFile; }

private:
    bool help = false;
    bool version = false;
    bool simulated = false;
    QString port;
    QString scenarioName;
    QString logFile;
    QString error;
    QString helpMessage;
};
