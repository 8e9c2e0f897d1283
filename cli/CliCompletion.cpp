/*
 * Derives shell completion candidates from the wording of the help texts, so the layout of those
 * texts is input here and not just prose. candidates() glues the words bash split together again,
 * then walks those before the last one to learn the bus, the command, its plain arguments and an
 * option still waiting for its value. That state picks one source of candidates, which is finally
 * cut down to what fits the word being typed. Nothing but the two compiled patterns is kept
 * between calls.
 */
#include "CliCompletion.h"

#include "CliHelp.h"
#include "CliOptions.h"
#include "PxuSettingsFields.h"
#include "ScanCache.h"
#include "SimScenario.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPortInfo>

#include <algorithm>

namespace {

struct Option
{
    QString name;
    bool takesValue = false; // "--port NAME"; "--simulate[=SCENARIO]" takes one only in its = form
};

// "--name" and the word after it, as a help text writes an option.
QList<Option> optionsIn(const QString &text)
{
    // A value counts only if it is written in capitals after a single space: "--every S" takes
    // one, while "--simulate[=SCENARIO]" stops matching at the bracket and so does not.
    static const QRegularExpression pattern(QStringLiteral("(--[a-z][a-z-]*)( [A-Z]+\\b)?"));
    QList<Option> options;
    auto it = pattern.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        options << Option{match.captured(1), !match.captured(2).isEmpty()};
    }
    return options;
}

// The overview's "Options:" part: one option per line that starts with one.
QList<Option> globalOptions()
{
    const QString overview = CliHelp::text(QString());
    // The 10 added to start below is the length of this heading with both its line breaks.
    const int start = overview.indexOf(QLatin1String("\nOptions:\n"));
    QList<Option> options;
    if (start < 0)
        return options;
    const QStringList lines = overview.mid(start + 10).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // The first blank line ends the part, so the text after it is not searched for options.
        if (line.trimmed().isEmpty())
            break;
        // Continuation lines are indented deeper and fail this test, which keeps an option
        // mentioned in a description out of the list. The first two words, such as "--port NAME",
        // are enough to tell whether a value follows.
        if (line.startsWith(QLatin1String("  --")))
            options << optionsIn(line.section(QLatin1Char(' '), 0, 1, QString::SectionSkipEmpty)).mid(0, 1);
    }
    return options;
}

// For callers that have checked the command: an unknown one would yield the first line of the
// overview.
QString usageLine(const QString &command)
{
    return CliHelp::text(command).section(QLatin1Char('\n'), 0, 0);
}

// The usage line's arguments after the command: each slot's alternatives
// ("ID|all"), options left out; repeats: the last slot takes any number.
QList<QStringList> argumentSlots(const QString &command, bool *repeats)
{
    QString rest = usageLine(command);
    rest = rest.mid(rest.indexOf(QLatin1Char(' ') + command) + command.size() + 1);
    // A bracketed group is one token, spaces included, so "[--every S]" is dropped whole below and
    // its S does not become a slot.
    static const QRegularExpression token(QStringLiteral("\\[[^\\]]*\\]|\\S+"));
    QList<QStringList> argumentList;
    *repeats = false;
    auto it = token.globalMatch(rest);
    while (it.hasNext()) {
        QString word = it.next().captured(0);
        word.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        if (word.startsWith(QLatin1String("--")))
            continue;
        *repeats = word.endsWith(QLatin1String("..."));
        // The dots go before the split: "[ID...]" ends as the single alternative "ID", with
        // repeats set.
        word.remove(QLatin1String("..."));
        argumentList << word.split(QLatin1Char('|'));
    }
    return argumentList;
}

QStringList scenarioNames()
{
    SimScenario::registerResources();
    QStringList names;
    const QDir folder = QFileInfo(SimScenario::demoResourcePath()).dir();
    for (const QString &file : folder.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
        names << QFileInfo(file).completeBaseName();
    return names;
}

QStringList portNames()
{
    QStringList names;
    for (const QSerialPortInfo &port : QSerialPortInfo::availablePorts())
        names << port.systemLocation();
    return names << QString::fromLatin1(CliCompletion::FilesMarker);
}

// Bash splits "key=value" into "key", "=" and "value"; the program's words
// keep them whole.
QStringList joinAssignments(const QStringList &bashWords)
{
    // "name", "=", "Hall" becomes "name=Hall", and a trailing "=" gives "name=". The first word is
    // kept even if it is "=", so a list that is not empty never comes back empty.
    QStringList words;
    bool glue = false;
    for (const QString &word : bashWords) {
        if (word == QLatin1String("=") && !words.isEmpty()) {
            words.last() += word;
            glue = true;
        } else if (glue) {
            words.last() += word;
            glue = false;
        } else {
            words << word;
        }
    }
    return words;
}

// The pointer leads into the caller's list, so use it before that list changes.
const Option *findOption(const QList<Option> &options, const QString &word)
{
    for (const Option &option : options)
        if (option.name == word.section(QLatin1Char('='), 0, 0))
            return &option;
    return nullptr;
}

} // namespace

QStringList CliCompletion::candidates(const QStringList &bashWords)
{
    // At least one word is guaranteed here, which last() below needs.
    const QStringList words = joinAssignments(bashWords.isEmpty() ? QStringList{QString()} : bashWords);
    const QString current = words.last();
    const QList<Option> global = globalOptions();
    const QStringList commands = CliOptions::commandNames();

    // What the words before the current one say: the bus, the command and
    // its plain arguments, and an option waiting for its value.
    QString bus, command, pendingOption;
    QStringList arguments;
    QList<Option> options = global;
    for (int i = 0; i + 1 < words.size(); ++i) {
        const QString &word = words.at(i);
        // The same test as in CliOptions::parse(); keep the two in step. A word that is no
        // scenario falls through and is read as an ordinary word.
        if (pendingOption == QLatin1String("--simulate")) {
            pendingOption.clear();
            if (!word.startsWith(QLatin1Char('-')) && !commands.contains(word) && word != QLatin1String("help")) {
                bus = ScanCache::simulatorBus(word);
                continue;
            }
        } else if (!pendingOption.isEmpty()) {
            // The value is consumed here, so that it is not taken for the command or an argument.
            if (pendingOption == QLatin1String("--port"))
                bus = word;
            pendingOption.clear();
            continue;
        }
        if (word.startsWith(QLatin1String("--simulate"))) {
            bus = ScanCache::simulatorBus(word.section(QLatin1Char('='), 1));
            // Before the command the next word may be the scenario.
            if (!word.contains(QLatin1Char('=')) && command.isEmpty())
                pendingOption = word;
        } else if (word.startsWith(QLatin1String("--port="))) {
            bus = word.section(QLatin1Char('='), 1);
        } else if (word.startsWith(QLatin1String("-"))) {
            const Option *option = findOption(options, word);
            if (option && option->takesValue && !word.contains(QLatin1Char('=')))
                pendingOption = option->name;
        } else if (command.isEmpty()) {
            command = word;
            // From here on the command's own options are known too: in "watch --every 5" the 5 is
            // skipped and the next word is still the first ID.
            if (commands.contains(command))
                options += optionsIn(usageLine(command));
        } else {
            arguments << word;
        }
    }
    QStringList found;
    if (pendingOption == QLatin1String("--port")) {
        found = portNames();
    } else if (pendingOption == QLatin1String("--simulate")) {
        found = scenarioNames() + commands;
    } else if (!pendingOption.isEmpty() || current.contains(QLatin1Char('='))) {
        return {}; // a number or a value: nothing to offer
    } else if (current.startsWith(QLatin1Char('-'))) {
        for (const Option &option : qAsConst(options))
            found << option.name;
    } else if (command.isEmpty()) {
        found = commands + QStringList{QStringLiteral("help")};
    } else if (command == QLatin1String("help")) {
        found = commands;
    } else if (commands.contains(command)) {
        bool repeats = false;
        const QList<QStringList> argumentList = argumentSlots(command, &repeats);
        // After "set 1A name=x" there are two arguments and two slots, so the minimum of 2 and 1
        // stays on key=value. Without repeats a slot past the end gives an empty list and no
        // candidates.
        const int slot = repeats ? qMin(arguments.size(), argumentList.size() - 1) : arguments.size();
        for (const QString &kind : argumentList.value(slot)) {
            if (kind == QLatin1String("ID")) {
                found += ScanCache::load(bus);
            } else if (kind == QLatin1String("FILE")) {
                found << QString::fromLatin1(FilesMarker);
            } else if (kind == QLatin1String("key=value")) {
                // A key already given is not offered again.
                for (const QString &key : PxuSettingsFields::keys()) {
                    // The "=" belongs to the comparison: "open-detection-delay=20" does not start
                    // with "open-detection=", so that key stays on offer.
                    const QString assignment = key + QLatin1Char('=');
                    if (std::none_of(arguments.cbegin(), arguments.cend(),
                                     [&](const QString &given) { return given.startsWith(assignment); }))
                        found << assignment;
                }
            } else if (kind == kind.toLower()) {
                // "key=value" is lower case as well, so its branch has to come before this one.
                found << kind;
            }
        }
    }

    // Case is ignored so that "1a" finds "1A". The marker passes whatever was typed, because the
    // shell does its own matching of file names.
    QStringList matching;
    for (const QString &candidate : qAsConst(found))
        if (candidate == QLatin1String(FilesMarker) || candidate.startsWith(current, Qt::CaseInsensitive))
            if (!matching.contains(candidate))
                matching << candidate;
    return matching;
}
