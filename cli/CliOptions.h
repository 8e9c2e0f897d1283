#pragma once

#include <QString>
#include <QStringList>

// The command line of pxu-cli, parsed: the global options, the subcommand
// and its own arguments, checked as far as that is possible without the
// bus (addresses, setting names and values, the watch interval), so that a
// usage error costs no scan.
//
//   pxu-cli [--port NAME | --simulate[=SCENARIO]] [--json] [--quiet] [--timeout S] [--scan]
//           [--expect ID,ID...] COMMAND [ARGS]
//
// Global options may stand before or after the command. Before the command,
// "--simulate SCENARIO" also takes the next word as scenario unless it is a
// command name; after the command only "--simulate=SCENARIO" does, so an
// address is never mistaken for a scenario.
struct CliOptions
{
    QString port;
    bool simulate = false;
    QString scenario; // empty: the demo bus
    bool json = false;
    bool quiet = false;
    bool help = false; // --help, -h or "help [COMMAND]"
    bool scan = false; // --scan: scan the bus even when the command names PXUs

    QString command;         // one of commandNames(); empty with help alone
    QStringList ids;         // PXU addresses as two upper-case hex digits; "FF" for "all"
    QStringList assignments; // set: "key=value" as given
    QString file;            // export, import, report
    QString site;            // report and publish: --site; report: --engineer, --notes
    QString engineer;
    QString notes;
    bool letter = false;    // report: --page letter (default A4)
    QString action;         // reset: "obx", "pxu" or "service"
    int everySeconds = 1;   // watch
    int timeoutSeconds = 0; // --timeout; 0: the command's default
    // --expect: the PXUs that must be on the bus, in address order; empty:
    // the PXUs seen before on this bus are named as a warning only.
    QStringList expected;
    QStringList publishWords; // publish: its options as "--name=value" (PublishOptions)
    static constexpr int MaxTimeoutSeconds = 86400;

    static QStringList commandNames();

    // The command names its PXUs (no "all") and --scan is not given: the
    // run asks those addresses without scanning the bus.
    bool addressesDirectly() const;

    // args without the program name; "--config FILE" stands for the
    // options in that file (PublishOptions::expandConfig). False and
    // *error for a usage error.
    static bool parse(const QStringList &args, CliOptions *options, QString *error);

    // "1a", "0x1A" and "1A" all give "1A"; false for anything but 00 to FD.
    static bool parseId(const QString &text, QString *hexId);
    // "01,05,1a" into *expected (each once, in address order).
    static bool parseExpected(const QString &list, QStringList *expected, QString *error);
};
