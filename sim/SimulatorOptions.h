#pragma once

#include "SimScenario.h"

#include <QString>
#include <QStringList>

// The command line of pxu-simulator:
//   --devices 01,05,1A   a bus of these addresses, defaults for the rest
//   --scenario FILE      a scenario file (JSON)
//   --link PATH          a symbolic link to the slave device
//   --time-scale K       device seconds per real second
//   --no-pacing          answer at pty speed instead of 9600 baud
//   --help
// Without --devices or --scenario the built-in demo bus runs.
class SimulatorOptions
{
public:
    enum Outcome { Run, Help, Error };

    Outcome parse(const QStringList &arguments); // arguments[0] is the program

    SimScenario scenario;
    QString linkPath;
    QString error; // one line, for standard error, when parse() gave Error

    static QString helpText();
};
