/*
 * Gathers the options of publish from the command line and config files and checks them together.
 * takePublishWord() recognises publish's own words and brings those with a value into the form
 * "--name=value"; expandConfig() turns config files into words of the same form and puts them
 * ahead of the given ones. parse() reads the words from left to right, a later value replacing an
 * earlier one, and then tests what depends on several options. expandConfig() has to run before
 * parse(), which does not open config files. Failures come back as false with a message in *error.
 */
#include "PublishOptions.h"

#include <QFile>
#include <QSysInfo>
#include <QTextStream>
#include <QUrl>

namespace {

// Options of publish that take a value; --discovery alone takes none.
const QStringList &valueOptions()
{
    // A name added here is accepted by takePublishWord() and in config files at once. parse()
    // needs a branch of its own for it, or the word passes without effect.
    static const QStringList names = {QStringLiteral("--broker"),
                                      QStringLiteral("--site"),
                                      QStringLiteral("--topic-prefix"),
                                      QStringLiteral("--queue-size"),
                                      QStringLiteral("--link-every"),
                                      QStringLiteral("--cafile"),
                                      QStringLiteral("--cert"),
                                      QStringLiteral("--key"),
                                      QStringLiteral("--credentials-file"),
                                      QStringLiteral("--config"),
                                      QStringLiteral("--discovery-prefix")};
    return names;
}

// Keys a config file may hold besides the publish options.
const QStringList &globalConfigKeys()
{
    // readConfig() passes these on as words such as "--port=...", but parse() has no branch for
    // them: they are meant for the general options.
    static const QStringList keys = {QStringLiteral("port"), QStringLiteral("simulate"), QStringLiteral("quiet"),
                                     QStringLiteral("json")};
    return keys;
}

bool isTrue(const QString &value)
{
    const QString v = value.toLower();
    return v == QLatin1String("true") || v == QLatin1String("yes") || v == QLatin1String("on")
           || v == QLatin1String("1");
}

// Not simply the opposite of isTrue(): an empty value or a word such as "maybe" is neither, which
// lets readConfig() refuse it for a switch.
bool isFalse(const QString &value)
{
    const QString v = value.toLower();
    return v == QLatin1String("false") || v == QLatin1String("no") || v == QLatin1String("off")
           || v == QLatin1String("0");
}

// A topic level of our own: not empty, no level separator, no wildcard.
bool isTopicLevel(const QString &text)
{
    // MQTT forbids '+' and '#' in the topic of a published message, and a '/' would add a level
    // and shift the ones after it.
    return !text.isEmpty() && !text.contains(QLatin1Char('/')) && !text.contains(QLatin1Char('+'))
           && !text.contains(QLatin1Char('#'));
}

// A prefix may have several levels, each a topic level.
bool isTopicPrefix(const QString &text)
{
    // Empty parts are kept by the split, so "", "/a", "a/" and "a//b" each contain an empty level
    // and are refused.
    const QStringList levels = text.split(QLatin1Char('/'));
    for (const QString &level : levels) {
        if (!isTopicLevel(level))
            return false;
    }
    return true;
}

// Appends to *options, so that several files add up in the order given. After an error the list
// may hold the words of earlier lines; expandConfig() then drops it.
bool readConfig(const QString &path, QStringList *options, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot read the config file %1: %2").arg(path, file.errorString());
        return false;
    }
    QTextStream in(&file);
    int number = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // Blank lines and comments count too, so the number in a message matches the one an editor
        // shows.
        ++number;
        // Section headings are skipped like comments; they do not change what the keys below them
        // mean.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';'))
            || (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))))
            continue;
        // The first '=' divides the line, so a value may contain more of them. Without any,
        // indexOf() gives -1 and key becomes the whole line; that is refused below, but still
        // searched for "user" and "pass" to choose the hint.
        const int equals = line.indexOf(QLatin1Char('='));
        const QString key = line.left(equals).trimmed().toLower();
        QString value = line.mid(equals + 1).trimmed();
        // Quotes come off after trimming, so a quoted value can keep spaces at its ends. The
        // length test stops a single quote character from counting as both the opening and the
        // closing one.
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        const QString option = QStringLiteral("--") + key;
        // "config" is left out, so a config file cannot name another one and no loop of files can
        // arise.
        const bool known = globalConfigKeys().contains(key) || key == QLatin1String("discovery")
                           || (valueOptions().contains(option) && key != QLatin1String("config"));
        if (equals <= 0 || !known) {
            // Only the key: the line may hold a secret put in the wrong place.
            const bool secret = key.contains(QLatin1String("user")) || key.contains(QLatin1String("pass"));
            *error =
                QStringLiteral("%1 line %2: %3 is not an option of publish%4")
                    .arg(path)
                    .arg(number)
                    .arg(equals <= 0 ? QStringLiteral("a line without key = value")
                                     : QLatin1Char('"') + key + QLatin1Char('"'),
                         secret ? QStringLiteral(" (user name and password go in the credentials file)") : QString());
            return false;
        }
        // A switch that is on becomes a bare word, as on the command line. One that is off adds
        // nothing, the same as leaving the line out.
        if (key == QLatin1String("discovery") || key == QLatin1String("quiet") || key == QLatin1String("json")) {
            if (isTrue(value))
                *options << option;
            else if (!isFalse(value)) {
                *error = QStringLiteral("%1 line %2: %3 needs true or false").arg(path).arg(number).arg(key);
                return false;
            }
        } else if (key == QLatin1String("simulate")) {
            // This key is a switch or carries a value: "simulate = true" or an empty value gives
            // "--simulate", "simulate = no" gives nothing, and "simulate = abc" gives
            // "--simulate=abc".
            if (isTrue(value) || value.isEmpty())
                *options << option;
            else if (!isFalse(value))
                *options << option + QLatin1Char('=') + value;
        } else {
            *options << option + QLatin1Char('=') + value;
        }
    }
    return true;
}

// Both limits are allowed values. *number is overwritten even on failure, with 0 for text that is
// no number, so the caller must discard it then; parse() does so by working on a local copy.
bool takeNumber(const QString &name, const QString &value, int minimum, int maximum, int *number, QString *error)
{
    bool ok = false;
    *number = value.toInt(&ok);
    if (ok && *number >= minimum && *number <= maximum)
        return true;
    *error = QStringLiteral("%1 needs a whole number from %2 to %3, not \"%4\"")
                 .arg(name)
                 .arg(minimum)
                 .arg(maximum)
                 .arg(value);
    return false;
}

// The broker as written, with any user info as "***": the text may go to
// the journal, and a password must not.
QString maskedBroker(const QString &text)
{
    const int schemeEnd = text.indexOf(QLatin1String("://"));
    const int hostStart = schemeEnd < 0 ? 0 : schemeEnd + 3;
    const int at = text.lastIndexOf(QLatin1Char('@'));
    if (at < hostStart)
        return text;
    return text.left(hostStart) + QStringLiteral("***") + text.mid(at);
}

bool parseBroker(const QString &text, PublishOptions *o, QString *error)
{
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // The text is tested as well as the URL, because QUrl reports no user info for text it cannot
    // parse, and the hint and the refusal are wanted there too.
    const bool userInfo = maskedBroker(text) != text || !url.userInfo().isEmpty();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("mqtt") && scheme != QLatin1String("mqtts"))
        || !(url.path().isEmpty() || url.path() == QLatin1String("/")) || userInfo) {
        *error = QStringLiteral("--broker needs mqtt://HOST[:PORT] or mqtts://HOST[:PORT], not \"%1\"%2")
                     .arg(maskedBroker(text), userInfo ? QStringLiteral(" (user name and password go in the "
                                                                        "credentials file, never in the broker URL)")
                                                       : QString());
        return false;
    }
    // QUrl takes ":0" and an empty ":" as ports; no broker listens there.
    const QString authority = text.mid(text.indexOf(QLatin1String("://")) + 3).section(QLatin1Char('/'), 0, 0);
    // A colon counts as a port separator only after the closing bracket of an IPv6 address:
    // "[::1]" has no port written, "[::1]:1883" has one. For a plain "host" both searches give -1,
    // so the answer is no.
    const bool portWritten = authority.lastIndexOf(QLatin1Char(':')) > authority.lastIndexOf(QLatin1Char(']'));
    // The default follows the scheme: 8883 for mqtts, 1883 for mqtt.
    const int port = url.port(scheme == QLatin1String("mqtts") ? 8883 : 1883);
    // For "host:" url.port() is -1 and the default would hide the mistake, so a written port is
    // tested by itself. The message may show the text unmasked, since user info was refused above.
    if ((portWritten && url.port() < 1) || port < 1 || port > 65535) {
        *error = QStringLiteral("--broker needs a port from 1 to 65535, not \"%1\"").arg(text);
        return false;
    }
    o->host = url.host();
    o->tls = o->tls || scheme == QLatin1String("mqtts");
    o->port = port;
    return true;
}

} // namespace

// *i must be a valid index. When the value is the following word, *i moves on to it, so the
// caller's own step leads past both. A word that is not publish's returns false with *i and *taken
// unchanged.
bool PublishOptions::takePublishWord(const QStringList &args, int *i, QStringList *taken)
{
    const QString &arg = args.at(*i);
    if (arg == QLatin1String("--discovery")) {
        *taken << arg;
        return true;
    }
    const QString name = arg.section(QLatin1Char('='), 0, 0);
    if (!valueOptions().contains(name))
        return false;
    // "--site lab" and "--site=lab" both end as "--site=lab". An option at the end of the line
    // becomes "--site=", which parse() reports as lacking its value.
    if (arg.contains(QLatin1Char('=')))
        *taken << arg;
    else if (*i + 1 < args.size())
        *taken << arg + QLatin1Char('=') + args.at(++*i);
    else
        *taken << arg + QLatin1Char('=');
    return true;
}

bool PublishOptions::expandConfig(const QStringList &args, QStringList *expanded, QString *error)
{
    // Kept apart so that file words can go first, wherever --config stood. With "queue-size = 500"
    // in the file and --queue-size 1000 given, parse() sees 500 first and ends with 1000. Of two
    // files, the later one wins.
    QStringList fromFiles;
    QStringList rest;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg != QLatin1String("--config") && !arg.startsWith(QLatin1String("--config="))) {
            rest << arg;
            continue;
        }
        // Takes all that follows the first '=', so a path may contain that character. For a bare
        // --config it is empty, and the next word is used instead.
        QString path = arg.section(QLatin1Char('='), 1);
        if (!arg.contains(QLatin1Char('=')) && i + 1 < args.size())
            path = args.at(++i);
        if (path.isEmpty()) {
            *error = QStringLiteral("--config needs a file");
            return false;
        }
        if (!readConfig(path, &fromFiles, error))
            return false;
        // Marks the run as configured from a file, so only publish takes it.
        rest << QStringLiteral("--config=") + path;
    }
    *expanded = fromFiles + rest;
    return true;
}

// Expects words in the form that takePublishWord() and expandConfig() produce. Works on a local
// copy, so *options changes only when everything has passed.
bool PublishOptions::parse(const QStringList &words, PublishOptions *options, QString *error)
{
    PublishOptions o;
    bool brokerGiven = false;
    for (const QString &word : words) {
        const QString name = word.section(QLatin1Char('='), 0, 0);
        const QString value = word.section(QLatin1Char('='), 1);
        if (name == QLatin1String("--discovery")) {
            o.discovery = true;
            continue;
        }
        // Catches "--site=" from either source; --discovery has been dealt with before, as it has
        // no value.
        if (value.isEmpty()) {
            *error = QStringLiteral("%1 needs a value").arg(name);
            return false;
        }
        if (name == QLatin1String("--broker")) {
            if (!parseBroker(value, &o, error))
                return false;
            brokerGiven = true;
        } else if (name == QLatin1String("--site")) {
            o.site = value;
        } else if (name == QLatin1String("--topic-prefix")) {
            o.topicPrefix = value;
        } else if (name == QLatin1String("--discovery-prefix")) {
            o.discoveryPrefix = value;
        } else if (name == QLatin1String("--queue-size")) {
            if (!takeNumber(name, value, 1, MaxQueueSize, &o.queueSize, error))
                return false;
        } else if (name == QLatin1String("--link-every")) {
            if (!takeNumber(name, value, 1, 3600, &o.linkEverySeconds, error))
                return false;
        } else if (name == QLatin1String("--cafile")) {
            o.caFile = value;
            o.tls = true;
        } else if (name == QLatin1String("--cert")) {
            o.certFile = value;
        } else if (name == QLatin1String("--key")) {
            o.keyFile = value;
        } else if (name == QLatin1String("--credentials-file")) {
            o.credentialsFile = value;
        }
        // --config was read by expandConfig().
    }
    if (!brokerGiven) {
        *error = QStringLiteral("publish needs --broker mqtt://HOST[:PORT]");
        return false;
    }
    // The host name goes through the same test as a given site. If the system has none, the site
    // stays empty and is refused below.
    if (o.site.isEmpty())
        o.site = QSysInfo::machineHostName();
    if (!isTopicLevel(o.site)) {
        *error = QStringLiteral("--site needs a name without '/', '+' and '#', not \"%1\"").arg(o.site);
        return false;
    }
    if (!isTopicPrefix(o.topicPrefix) || !isTopicPrefix(o.discoveryPrefix)) {
        *error = QStringLiteral("a topic prefix needs levels without '+' and '#', none empty");
        return false;
    }
    // True when exactly one of the two is given; both or neither is accepted.
    if (o.certFile.isEmpty() != o.keyFile.isEmpty()) {
        *error = QStringLiteral("--cert and --key go together");
        return false;
    }
    // Tested after the loop, because --cafile or the broker that switches TLS on may come after
    // --cert.
    if (!o.certFile.isEmpty() && !o.tls) {
        *error = QStringLiteral("--cert needs TLS: give --cafile or an mqtts:// broker");
        return false;
    }
    *options = o;
    return true;
}

// The text is fixed: the defaults (pxu, 100000, discovery), the retry times and the exit statuses
// are written out by hand, so a change to one of them in the code has to be repeated here.
QString PublishOptions::helpText()
{
    return QStringLiteral(
        "Usage: pxu-cli [BUS] publish --broker mqtt://HOST[:PORT] [--site NAME] [--topic-prefix P]\n"
        "               [--queue-size N] [--link-every S] [--cafile FILE [--cert FILE --key FILE]]\n"
        "               [--credentials-file FILE] [--discovery [--discovery-prefix P]] [--config FILE]\n"
        "\n"
        "Scans the bus, then publishes every poll of every PXU to an MQTT broker (QoS 1)\n"
        "until SIGINT or SIGTERM, which publishes \"offline\" and ends with status 0:\n"
        "  P/SITE/ID/state       retained JSON of each poll: every value, the rows, the\n"
        "                        ISO 8601 time, \"unconfirmed\" fields, a sequence number\n"
        "  P/SITE/ID/settings    retained JSON of the PXU's settings and firmware\n"
        "  P/SITE/ID/events      changes of state, loop, earth and amplifier; disconnected\n"
        "                        and reconnected\n"
        "  P/SITE/ID/availability  retained \"online\" while the PXU answers, else \"offline\"\n"
        "  P/SITE/link           retained link statistics and the queue's figures, every S s\n"
        "  P/SITE/availability   retained \"online\", or \"offline\" (also as last will)\n"
        "P is --topic-prefix (default pxu), SITE is --site (default the host name).\n"
        "\n"
        "While the broker is away, polling goes on and messages wait in a queue of\n"
        "--queue-size messages (default 100000; when full the oldest waiting one is\n"
        "dropped and counted in the link message); discovery configs, settings and\n"
        "availability are kept apart, never dropped, and sent again after every\n"
        "reconnect. The broker is tried again after\n"
        "1 s, 2 s, 4 s ... up to 60 s, and the queue is delivered in order. A lost serial\n"
        "port is tried again every 2 s.\n"
        "\n"
        "mqtts:// or --cafile FILE: TLS, checked against the CA file (mqtts:// alone:\n"
        "the system's CAs); --cert and --key: a client certificate. User name and\n"
        "password: --credentials-file FILE with lines \"username=...\" and \"password=...\",\n"
        "the service manager's credential publish.credentials ($CREDENTIALS_DIRECTORY),\n"
        "or the environment variables OPD_MQTT_USERNAME and OPD_MQTT_PASSWORD; never\n"
        "on the command line or in the broker URL. Nothing is subscribed: the broker\n"
        "cannot reach the bus.\n"
        "\n"
        "--discovery: retained sensor configs for building and home automation\n"
        "dashboards, one per PXU value, on DP/sensor/NODE/VALUE/config, and a problem\n"
        "binary sensor per PXU (DP: --discovery-prefix, default discovery). --config FILE: \"key = value\" lines with "
        "these options'\n"
        "long names (and port, simulate); the command line wins.\n"
        "\n"
        "Exit status 3 when the first connection to the broker fails (refused, bad\n"
        "user name or password, TLS with the check that failed) or the serial port\n"
        "cannot be used, with the reason;\n"
        "2 for a usage error or a credentials file that cannot be read.\n");
}
