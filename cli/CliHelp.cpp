/*
 * Holds the help texts as plain strings and picks one by command name. The texts serve two
 * readers: the user, and CliCompletion.cpp, which takes options and argument kinds out of their
 * layout, so a change of wording can change what the shell offers. Most texts are fixed; the one
 * for set is put together on each call from the keys of PxuSettingsFields, and the one for publish
 * comes from PublishOptions. No state is kept, and the calls need no order.
 */
#include "CliHelp.h"

#include "PublishOptions.h"
#include "PxuSettingsFields.h"

namespace {

// globalOptions() in CliCompletion.cpp reads the "Options:" part of this text. The heading must
// stand alone on its line, each option must start after exactly two spaces, descriptions that run
// on must be indented deeper, and a blank line must come only after the last option. A value is
// recognised by capitals one space after the name, as in "--timeout S". The commands listed here
// are typed by hand, so a new one needs a line here as well as an entry in
// CliOptions::commandNames(). Keep the text in Latin-1, since text() decodes it that way.
const char OVERVIEW[] =
    "Usage: pxu-cli [--port NAME | --simulate[=SCENARIO]] [--json] [--quiet] [--timeout S] [--scan]\n"
    "               [--expect ID,ID...] COMMAND [ARGS]\n"
    "\n"
    "The PXU bus from a terminal, through the application's serial engine.\n"
    "A command that names PXUs asks them at once; the others (and those with\n"
    "all) scan the bus first (about 30 s on a real bus).\n"
    "\n"
    "Commands:\n"
    "  scan                        the PXUs found: ID, name, mode, firmware\n"
    "  status [ID...]              one poll of each PXU, every row of its data\n"
    "  watch [--every S] [ID...]   polled rows as data logger CSV lines, until interrupted\n"
    "  settings ID                 the PXU's settings\n"
    "  set ID key=value...         change settings, then read them back\n"
    "  export FILE                 the settings of every PXU to a file\n"
    "  import FILE                 the settings of a file into the PXUs\n"
    "  reset ID|all obx|pxu|service  OBX reset, PXU reset or service mode\n"
    "  monitor                     one line per exchange on the wire, until interrupted\n"
    "  report FILE [--site NAME] [--engineer NAME] [--notes TEXT] [--page a4|letter]\n"
    "                              a site report of every PXU, PDF or (FILE.html) HTML\n"
    "  publish --broker URL ...    every PXU's polls to an MQTT broker, until interrupted\n"
    "  help [COMMAND]              this text, or a command's\n"
    "\n"
    "Options:\n"
    "  --port NAME                 the serial port, e.g. /dev/ttyUSB0 or ttyUSB0\n"
    "  --simulate[=SCENARIO]       the built-in simulated bus (the demo bus without SCENARIO);\n"
    "                              before the command, --simulate SCENARIO works too\n"
    "  --json                      one JSON object per line instead of text\n"
    "  --quiet                     nothing but errors\n"
    "  --timeout S                 give up S seconds after the start (scan included) and\n"
    "                              name every PXU that did not answer (exit status 1);\n"
    "                              default 60 s plus 1 s per PXU found (2 s for export and\n"
    "                              import, 3 s for report); watch and monitor: bounds only\n"
    "                              the first answer or the scan; a command that names PXUs\n"
    "                              without a scan: default 5 s plus 1 s per PXU named\n"
    "  --scan                      scan the bus first even when the command names PXUs\n"
    "  --expect ID,ID...           the PXUs that must be on the bus: one the scan does not\n"
    "                              find is named, and scan, status, report and export exit\n"
    "                              with status 1 (the file is still written and names it);\n"
    "                              without it, the PXUs found on this bus before are\n"
    "                              named as a warning when the scan misses them\n"
    "  --help                      help for the program or, after a command, for it\n"
    "\n"
    "ID: a bus address in hexadecimal, 00 to FD.\n"
    "\n"
    "Exit status:\n"
    "  0  success\n"
    "  1  a PXU refused, or not all PXUs answered (they are named), or an expected PXU\n"
    "     is missing\n"
    "  2  usage error, or a FILE that cannot be opened or holds a bad line\n"
    "  3  the serial port cannot be used (with the system's reason); publish: nor the broker\n"
    "SIGINT or SIGTERM stops cleanly and closes the port.\n";

// The key list is built from the same PxuSettingsFields that CliOptions::parse() checks
// assignments with and that completion offers, so a new key shows up in the help without a change
// here.
QString setText()
{
    // The first line gives completion two slots: ID, then key=value, whose dots let it repeat for
    // each further word.
    QString text = QStringLiteral("Usage: pxu-cli [BUS] set ID key=value...\n"
                                  "\n"
                                  "Reads the PXU's settings, sends the change commands of only the keys given\n"
                                  "whose value differs (then always the end-of-write) and reads the settings\n"
                                  "back. Every other value stays as the PXU holds it, even outside the limits\n"
                                  "below. Nothing is written to a PXU whose settings could not be read first.\n"
                                  "The audio mute of a PXU in service mode cannot be changed.\n"
                                  "\n"
                                  "Keys:\n");
    // Padding to 27 characters after the two leading spaces makes the rules start in column 31. A
    // longer key is not cut; it only pushes its own rule to the right. Both strings go into one
    // arg() call, so a "%1" inside a rule would stay as it is.
    for (const QString &key : PxuSettingsFields::keys())
        text += QStringLiteral("  %1 %2\n").arg(key.leftJustified(27), PxuSettingsFields::valueRule(key));
    // The keys named in this part are typed by hand, unlike the list above, so renaming one of
    // them means changing this text too.
    text += QStringLiteral(
        "Switches take on/off, 1/0, true/false or yes/no. Setting open-detection-delay\n"
        "switches open detection on; open-detection=off sends a delay of 0.\n"
        "\n"
        "Example: pxu-cli --port ttyUSB0 set 1A name=\"Hall North\" open-detection-delay=20 audio-mute=off\n"
        "Each command the PXU refuses or does not answer is named; the read-back says\n"
        "which keys hold the new value and which the old. Exit status 1 then, or when\n"
        "the PXU reads back other values.\n");
    return text;
}

} // namespace

// Names are compared exactly, case included, and a name without a branch gets the overview instead
// of an error. CliOptions::parse() therefore refuses an unknown command before its help can be
// asked for. In each command's text the first line must hold the command's name followed by its
// arguments, because completion cuts that line after the name and reads the rest as slots.
QString CliHelp::text(const QString &command)
{
    // Nothing follows the name in the usage line, so completion has no slot to fill, which matches
    // parse() refusing extra words for scan.
    if (command == QLatin1String("scan"))
        return QStringLiteral("Usage: pxu-cli [BUS] scan\n\n"
                              "Scans the bus and lists each PXU found with its ID, name, mode and firmware\n"
                              "identification. --json: one object per PXU with id, address, name, mode,\n"
                              "state and firmware. Exit status 1 when no PXU answers or one does not answer fully.\n");
    // The brackets are only for the reader; completion strips them. The dots matter: they make it
    // offer IDs for the second and later words as well.
    if (command == QLatin1String("status"))
        return QStringLiteral("Usage: pxu-cli [BUS] status [ID...]\n\n"
                              "One poll of each PXU named (all found when none is named): every row of its\n"
                              "data, as the application shows it. Only a real reply counts: a PXU the\n"
                              "engine counts as disconnected is waited for until the timeout, then named\n"
                              "with no values (--json: \"answered\": false). A value the engine marks\n"
                              "unconfirmed (a damaged line, not yet repeated by a later reply) is waited\n"
                              "out for up to three polls, then printed marked \"*\" (--json: the field\n"
                              "names under \"unconfirmed\"). --json: one object per PXU with the decoded\n"
                              "values and the rows. Exit status 1 for a PXU not on the bus or not answering.\n");
    // Completion reads "[--every S]" as an option with a value and leaves it out of the slots, so
    // IDs are offered both before and after it. The limit of 3600 repeats MaxEverySeconds in
    // CliOptions.cpp; change both together.
    if (command == QLatin1String("watch"))
        return QStringLiteral("Usage: pxu-cli [BUS] watch [--every S] [ID...]\n\n"
                              "The polled rows of the PXUs named (all when none is named) in the data\n"
                              "logger's CSV format on standard output, a header line first, until SIGINT\n"
                              "or SIGTERM (exit status 0). --every S keeps one poll per PXU every S seconds\n"
                              "(1 to 3600, default 1), as the logger's \"Log Every\". --json: one object per poll\n"
                              "(\"answered\": false and no values while the PXU counts as disconnected). Exit\n"
                              "status 1 when no PXU asked answers before the timeout.\n");
    // One ID without dots: after the first ID completion has nothing more to offer, and parse()
    // accepts exactly one.
    if (command == QLatin1String("settings"))
        return QStringLiteral("Usage: pxu-cli [BUS] settings ID\n\n"
                              "Reads the PXU's settings and firmware identification, as the settings panel\n"
                              "does, and prints them under the keys that set takes, as the PXU holds them;\n"
                              "a value outside the panel's limits is marked (--json: \"outsideLimits\").\n");
    if (command == QLatin1String("set"))
        return setText();
    // FILE in capitals is a kind that completion knows: it answers with the marker for the shell's
    // own file names. Another placeholder in capitals, such as PATH, would offer nothing.
    if (command == QLatin1String("export"))
        return QStringLiteral("Usage: pxu-cli [BUS] export FILE\n\n"
                              "Writes the settings of every PXU found to FILE, in the application's\n"
                              "settings file format. Exit status 1 when a PXU does not answer (named),\n"
                              "2 when FILE cannot be written.\n");
    // The same FILE slot as for export, so the shell completes file names here too.
    if (command == QLatin1String("import"))
        return QStringLiteral("Usage: pxu-cli [BUS] import FILE\n\n"
                              "Writes the settings of FILE (as export makes it) into the PXUs it names,\n"
                              "with the application's rules: every line is checked before anything is\n"
                              "written. Exit status 2 for a FILE that cannot be read or holds a bad line,\n"
                              "1 when a PXU refuses or does not answer a write (each is named), a line names\n"
                              "a PXU not on the bus, or a PXU has no line.\n");
    // Each "|" separates alternatives of one slot. The first slot offers the IDs of the last scan
    // and the word "all", the second the three lower-case words as they stand. parse() has its own
    // list of these actions, so a new one has to be added in both places.
    if (command == QLatin1String("reset"))
        return QStringLiteral("Usage: pxu-cli [BUS] reset ID|all obx|pxu|service\n\n"
                              "obx: OBX reset; pxu: PXU reset; service: service mode. \"all\" sends one\n"
                              "command to every PXU at once (address FF), which nobody answers. A PXU in\n"
                              "service mode takes only a PXU reset. Exit status 1 when the PXU refuses (NAK)\n"
                              "or does not answer; the message says which.\n");
    // No slot here either; parse() refuses words after monitor.
    if (command == QLatin1String("monitor"))
        return QStringLiteral("Usage: pxu-cli [BUS] monitor\n\n"
                              "One line per exchange on the wire, from the scan on, until SIGINT or SIGTERM\n"
                              "(exit status 0): time, PXU, direction and outcome, latency, the bytes in hex\n"
                              "and their decoded meaning. --json: one object per exchange. Exit status 1\n"
                              "when the scan does not end before the timeout.\n");
    // FILE is the only slot on the first line, since the bracketed options beside it are skipped.
    // The shell's file names are therefore offered for the first plain word and not for a second
    // one.
    if (command == QLatin1String("report"))
        return QStringLiteral("Usage: pxu-cli [BUS] report FILE [--site NAME] [--engineer NAME] [--notes TEXT]\n"
                              "                             [--page a4|letter]\n\n"
                              "Scans the bus, reads every PXU's firmware and settings and waits for its\n"
                              "latest rows, then writes a site report to FILE: a PDF (A4 unless --page\n"
                              "letter), or self-contained HTML when FILE ends in .html or .htm. It holds\n"
                              "the summary, one block per PXU (state, port values, every setting and\n"
                              "whether it complies, the link statistics of this run), the notes and a\n"
                              "signature box, in the language chosen in the application. Exit status 1\n"
                              "when a PXU does not answer (it is named, and the report says so), 2 when\n"
                              "FILE cannot be written (with the system's reason).\n");
    // The text is kept beside the options it describes. Its first line is read by completion like
    // the others, so the rule for usage lines holds there too.
    if (command == QLatin1String("publish"))
        return PublishOptions::helpText();
    // Reached with an empty command, which is what parse() leaves for "--help" or "help" alone,
    // and by globalOptions() when it looks for the options.
    return QString::fromLatin1(OVERVIEW);
}
