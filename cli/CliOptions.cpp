/*
 * Turns the words of the command line into a checked CliOptions. parse() first lets PublishOptions
 * expand the words, then takes options wherever they stand and collects the rest as the command
 * and its arguments. After that come the checks that need the whole line: help, the command's
 * name, options that belong to another command, the bus, and last the arguments of the command. It
 * works on a local copy and fills the caller's object only on success, so a failed call leaves
 * that object untouched and puts its reason in *error.
 */
#include "CliOptions.h"

#include "PublishOptions.h"
#include "PxuProtocol.h"
#include "PxuSettingsFields.h"

namespace {

// One hour. The help of watch states the same number.
const int MaxEverySeconds = 3600;

// Commands whose arguments are just IDs, as many as wanted or none.
bool takesIds(const QString &command)
{
    return command == QLatin1String("status") || command == QLatin1String("watch");
}

// "--name N" or "--name=N": whole seconds from 1 to maximum.
bool takeSeconds(const QStringList &args, int *i, const QString &name, int maximum, int *seconds, QString *error)
{
    // A value in the next word moves *i onto it, so that the caller's loop does not read it again.
    // If there is no next word, value stays empty and the number check below reports it.
    const QString &arg = args.at(*i);
    QString value;
    if (arg.contains(QLatin1Char('=')))
        value = arg.section(QLatin1Char('='), 1);
    else if (*i + 1 < args.size())
        value = args.at(++*i);
    bool ok = false;
    *seconds = value.toInt(&ok);
    // "--every=0" and "--every=2.5" both end in the error. *seconds has been overwritten by then,
    // which does no harm because parse() drops its copy on failure.
    if (ok && *seconds >= 1 && *seconds <= maximum)
        return true;
    *error = QStringLiteral("%1 needs whole seconds from 1 to %2, not \"%3\"").arg(name).arg(maximum).arg(value);
    return false;
}

} // namespace

// parse() and completion both test against this list, in exact case. A name added here also needs
// a branch at the end of parse(), or its arguments are dropped without an error, and a text in
// CliHelp, or its help is the overview.
QStringList CliOptions::commandNames()
{
    return {QStringLiteral("scan"),    QStringLiteral("status"), QStringLiteral("watch"),  QStringLiteral("settings"),
            QStringLiteral("set"),     QStringLiteral("export"), QStringLiteral("import"), QStringLiteral("reset"),
            QStringLiteral("monitor"), QStringLiteral("report"), QStringLiteral("publish")};
}

// True if the PXUs can be asked without a scan. "status" without IDs means all PXUs and "reset
// all" holds the broadcast address; both give false, as does --scan.
bool CliOptions::addressesDirectly() const
{
    static const QStringList direct = {QStringLiteral("status"), QStringLiteral("watch"), QStringLiteral("settings"),
                                       QStringLiteral("set"), QStringLiteral("reset")};
    return !scan && direct.contains(command) && !ids.isEmpty()
           && !ids.contains(QString::fromLatin1(PxuAddress::Broadcast));
}

// Brings an ID into one form, two upper-case digits: "5", "05" and "0x5" all become "05". The
// callers rely on that when they look for duplicates by comparing text. *hexId is written only on
// success.
bool CliOptions::parseId(const QString &text, QString *hexId)
{
    QString digits = text.trimmed();
    if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        digits = digits.mid(2);
    if (digits.isEmpty() || digits.size() > 2)
        return false;
    bool ok = false;
    // Two characters leave room for a sign, so "-1" gets this far and is refused by the test for a
    // negative address.
    const int address = digits.toInt(&ok, 16);
    // FE is the frame's own marker and FF the broadcast: neither is a PXU.
    if (!ok || address < 0 || address > 0xFD)
        return false;
    *hexId = QStringLiteral("%1").arg(address, 2, 16, QLatin1Char('0')).toUpper();
    return true;
}

bool CliOptions::parseExpected(const QString &list, QStringList *expected, QString *error)
{
    // Empty parts are skipped: "01,,05" is two IDs, while "," alone is none and an error.
    const QStringList words = list.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (words.isEmpty()) {
        *error = QStringLiteral("--expect needs PXU IDs, such as 01,05,1A");
        return false;
    }
    for (const QString &word : words) {
        QString hexId;
        if (!parseId(word, &hexId)) {
            *error = QStringLiteral("--expect: \"%1\" is no PXU ID (00 to FD)").arg(word.trimmed());
            return false;
        }
        // The list is added to, not replaced, so "--expect 01 --expect 05,1" gives 01 and 05.
        if (!expected->contains(hexId))
            expected->append(hexId);
    }
    // Sorting as text is also sorting by address, because the IDs have equal length and the digits
    // come before the capital letters.
    expected->sort();
    return true;
}

bool CliOptions::parse(const QStringList &givenArgs, CliOptions *options, QString *error)
{
    QStringList args;
    if (!PublishOptions::expandConfig(givenArgs, &args, error))
        return false;
    CliOptions o;
    QStringList words; // the command and its arguments
    bool reportOptionGiven = false;
    bool siteGiven = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        // Once a command is there, a word after a bare --simulate is its argument: in "status
        // --simulate 05" the 05 stays an ID.
        const bool beforeCommand = words.isEmpty();
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            o.help = true;
        } else if (arg == QLatin1String("--json")) {
            o.json = true;
        } else if (arg == QLatin1String("--quiet") || arg == QLatin1String("-q")) {
            o.quiet = true;
        } else if (arg == QLatin1String("--scan")) {
            o.scan = true;
        } else if (arg == QLatin1String("--port") || arg.startsWith(QLatin1String("--port="))) {
            if (arg.contains(QLatin1Char('='))) {
                // Everything after the first "=" is the value, further "=" included.
                o.port = arg.section(QLatin1Char('='), 1);
            } else if (i + 1 < args.size()) {
                o.port = args.at(++i);
            }
            if (o.port.isEmpty()) {
                *error = QStringLiteral("--port needs a port name");
                return false;
            }
        } else if (arg == QLatin1String("--simulate") || arg.startsWith(QLatin1String("--simulate="))) {
            o.simulate = true;
            // "--simulate scan" runs scan on the default bus, since a command name is not taken as
            // a scenario. "--simulate=scan" does name a scenario. CliCompletion::candidates()
            // repeats this test.
            if (arg.contains(QLatin1Char('=')))
                o.scenario = arg.section(QLatin1Char('='), 1);
            else if (beforeCommand && i + 1 < args.size() && !args.at(i + 1).startsWith(QLatin1Char('-'))
                     && !commandNames().contains(args.at(i + 1)) && args.at(i + 1) != QLatin1String("help"))
                o.scenario = args.at(++i);
        } else if (arg == QLatin1String("--expect") || arg.startsWith(QLatin1String("--expect="))) {
            // Stays empty when nothing follows, and parseExpected() then reports it.
            QString list;
            if (arg.contains(QLatin1Char('=')))
                list = arg.section(QLatin1Char('='), 1);
            else if (i + 1 < args.size())
                list = args.at(++i);
            if (!parseExpected(list, &o.expected, error))
                return false;
        } else if (arg == QLatin1String("--every") || arg.startsWith(QLatin1String("--every="))) {
            if (!takeSeconds(args, &i, QStringLiteral("--every"), MaxEverySeconds, &o.everySeconds, error))
                return false;
        } else if (arg == QLatin1String("--timeout") || arg.startsWith(QLatin1String("--timeout="))) {
            if (!takeSeconds(args, &i, QStringLiteral("--timeout"), MaxTimeoutSeconds, &o.timeoutSeconds, error))
                return false;
        } else if (arg == QLatin1String("--site") || arg == QLatin1String("--engineer")
                   || arg == QLatin1String("--notes") || arg == QLatin1String("--page")
                   || arg.startsWith(QLatin1String("--site=")) || arg.startsWith(QLatin1String("--engineer="))
                   || arg.startsWith(QLatin1String("--notes=")) || arg.startsWith(QLatin1String("--page="))) {
            // Free text: the next word is the value whatever it looks like.
            const QString name = arg.section(QLatin1Char('='), 0, 0);
            // "--site=" is accepted as an empty value; "--site" as the last word is an error.
            QString value;
            if (arg.contains(QLatin1Char('=')))
                value = arg.section(QLatin1Char('='), 1);
            else if (i + 1 < args.size())
                value = args.at(++i);
            else {
                *error = QStringLiteral("%1 needs a value").arg(name);
                return false;
            }
            if (name == QLatin1String("--site"))
                o.site = value;
            else if (name == QLatin1String("--engineer"))
                o.engineer = value;
            else if (name == QLatin1String("--notes"))
                o.notes = value;
            else if (value.compare(QLatin1String("letter"), Qt::CaseInsensitive) == 0)
                o.letter = true;
            else if (value.compare(QLatin1String("a4"), Qt::CaseInsensitive) != 0) {
                *error = QStringLiteral("--page needs a4 or letter, not \"%1\"").arg(value);
                return false;
            }
            // --site names the site of publish too; the rest is the report's.
            if (name == QLatin1String("--site"))
                siteGiven = true;
            else
                reportOptionGiven = true;
        } else if (PublishOptions::takePublishWord(args, &i, &o.publishWords)) {
        } else if (arg.startsWith(QLatin1String("--")) && arg.size() > 2) {
            // Only the name: the value of a mistyped option may be a password.
            *error = QStringLiteral("unknown option %1").arg(arg.section(QLatin1Char('='), 0, 0));
            return false;
        } else {
            // A lone "--" and words with one dash, such as "-x", also land here and are judged as
            // command or argument.
            words << arg;
        }
    }

    // Only the first plain word counts, so "help set" becomes help for set.
    if (!words.isEmpty() && words.first() == QLatin1String("help")) {
        o.help = true;
        words.removeFirst();
    }
    if (!words.isEmpty())
        o.command = words.takeFirst();
    // Comes before the bus and argument checks, so help needs neither --port nor complete
    // arguments.
    if (o.help) {
        if (!o.command.isEmpty() && !commandNames().contains(o.command)) {
            *error = QStringLiteral("unknown command \"%1\"").arg(o.command);
            return false;
        }
        *options = o;
        return true;
    }
    if (o.command.isEmpty()) {
        *error = QStringLiteral("no command given");
        return false;
    }
    if (!commandNames().contains(o.command)) {
        *error = QStringLiteral("unknown command \"%1\"").arg(o.command);
        return false;
    }
    // Has to run before the two ownership checks below. For publish the site is passed on as one
    // "--site=" word; for commands other than report it is marked as a report option, so the check
    // below refuses it.
    if (siteGiven && o.command == QLatin1String("publish"))
        o.publishWords << QStringLiteral("--site=") + o.site;
    else if (siteGiven && o.command != QLatin1String("report"))
        reportOptionGiven = true;
    if (!o.publishWords.isEmpty() && o.command != QLatin1String("publish")) {
        *error = QStringLiteral("%1 belongs to publish").arg(o.publishWords.first().section(QLatin1Char('='), 0, 0));
        return false;
    }
    if (o.everySeconds != 1 && o.command != QLatin1String("watch")) {
        *error = QStringLiteral("--every belongs to watch");
        return false;
    }
    if (reportOptionGiven && o.command != QLatin1String("report")) {
        *error = QStringLiteral("--site, --engineer, --notes and --page belong to report");
        return false;
    }
    if (o.simulate && !o.port.isEmpty()) {
        *error = QStringLiteral("give either --port or --simulate, not both");
        return false;
    }
    // With the check above, exactly one of --port and --simulate is left.
    if (!o.simulate && o.port.isEmpty()) {
        *error = QStringLiteral("no bus: give --port NAME or --simulate");
        return false;
    }

    // This and wrongCount return false so that a branch can set the message and leave in one
    // statement.
    const auto badId = [&](const QString &text) {
        *error = QStringLiteral("\"%1\" is not a PXU address (00 to FD)").arg(text);
        return false;
    };
    const auto wrongCount = [&]() {
        *error = QStringLiteral("wrong arguments for %1; see pxu-cli help %1").arg(o.command);
        return false;
    };

    if (o.command == QLatin1String("scan") || o.command == QLatin1String("monitor")
        || o.command == QLatin1String("publish")) {
        if (!words.isEmpty())
            return wrongCount();
        // Filled only to check the words early; the result is dropped and publishWords is what the
        // caller gets.
        PublishOptions publish;
        if (o.command == QLatin1String("publish") && !PublishOptions::parse(o.publishWords, &publish, error))
            return false;
    } else if (takesIds(o.command)) {
        // IDs keep the order given, without duplicates. No words leave ids empty, which stands for
        // all PXUs.
        for (const QString &word : qAsConst(words)) {
            QString hexId;
            if (!parseId(word, &hexId))
                return badId(word);
            if (!o.ids.contains(hexId))
                o.ids << hexId;
        }
    } else if (o.command == QLatin1String("settings")) {
        QString hexId;
        if (words.size() != 1)
            return wrongCount();
        if (!parseId(words.first(), &hexId))
            return badId(words.first());
        o.ids << hexId;
    } else if (o.command == QLatin1String("set")) {
        QString hexId;
        // An ID and at least one assignment.
        if (words.size() < 2)
            return wrongCount();
        if (!parseId(words.first(), &hexId))
            return badId(words.first());
        o.ids << hexId;
        // Checked here on scratch fields; applied to what the PXU reports.
        PxuSettingsFields scratch;
        for (int i = 1; i < words.size(); ++i) {
            const QString &assignment = words.at(i);
            // The first "=" splits, so "name=a=b" sets name to "a=b". A position of -1 (no "=")
            // and of 0 (no key, as in "=5") are both refused.
            const int equals = assignment.indexOf(QLatin1Char('='));
            if (equals <= 0) {
                *error = QStringLiteral("\"%1\" is not key=value").arg(assignment);
                return false;
            }
            // A key or value that is refused ends the parsing here, before a PXU has been asked
            // for anything.
            if (!scratch.set(assignment.left(equals), assignment.mid(equals + 1), error))
                return false;
            o.assignments << assignment;
        }
    } else if (o.command == QLatin1String("export") || o.command == QLatin1String("import")
               || o.command == QLatin1String("report")) {
        // A quoted empty word still counts as a word, hence the second test.
        if (words.size() != 1 || words.first().isEmpty())
            return wrongCount();
        o.file = words.first();
    } else if (o.command == QLatin1String("reset")) {
        if (words.size() != 2)
            return wrongCount();
        QString hexId;
        // "all" is the one way to the broadcast address: parseId() refuses FF typed as a number.
        if (words.first().compare(QLatin1String("all"), Qt::CaseInsensitive) == 0)
            hexId = QString::fromLatin1(PxuAddress::Broadcast);
        else if (!parseId(words.first(), &hexId))
            return badId(words.first());
        o.ids << hexId;
        // Lower case lets "OBX" through, while the error message shows the word as it was typed.
        o.action = words.at(1).toLower();
        if (o.action != QLatin1String("obx") && o.action != QLatin1String("pxu")
            && o.action != QLatin1String("service")) {
            *error = QStringLiteral("reset needs obx, pxu or service, not \"%1\"").arg(words.at(1));
            return false;
        }
    }
    *options = o;
    return true;
}
