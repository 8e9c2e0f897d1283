/*
 * Checks the parts of the publish command that need neither a broker nor a bus. Words from a
 * command line or a config file go through CliOptions::parse, and what it leaves in publishWords
 * is then read by PublishOptions::parse. The queue, the retained topics and the event tracker are
 * driven by hand, with the test choosing the message ids that a connection would give and deciding
 * when an acknowledgement or a broken connection comes. The tests share only a temporary folder,
 * in which each writes files under its own names.
 */
#include "CliOptions.h"
#include "CliOutput.h"
#include "MqttCredentials.h"
#include "PublishOptions.h"
#include "PublishQueue.h"
#include "PxuEventTracker.h"
#include "RetainedTopics.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The publish command line, its config file and credentials file, and the
// queue that keeps messages while the broker is away.
class tst_PublishOptions : public QObject
{
    Q_OBJECT

private slots:
    void parsesTheBrokerAndTheSite();
    void usageErrors_data();
    void usageErrors();
    void configFileGivesDefaultsTheCommandLineOverrides();
    void credentialsComeFromTheFileOrTheEnvironment();
    void queueKeepsOrderAcrossABrokenConnection();
    void fullQueueDropsTheOldestWaitingMessage();
    void retainedTopicsKeepTheLatestOfEachAndSendAllAgain();
    void conditionEventsWithinOneState();
    void controlBytesAreEscaped_data();
    void controlBytesAreEscaped();

private:
    // Gives the full path of the written file, or an empty string when it could not be written.
    QString writeFile(const QString &name, const QByteArray &text);
    QTemporaryDir dir;
};

QString tst_PublishOptions::writeFile(const QString &name, const QByteArray &text)
{
    QFile file(dir.filePath(name));
    // A short write counts as a failure too. What QFile still buffers is written out when file is
    // destroyed at the return, so the caller opens a complete file.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return QString();
    return file.fileName();
}

void tst_PublishOptions::parsesTheBrokerAndTheSite()
{
    CliOptions options;
    QString error;
    // The words mix both ways to give a value, "--site=north" and "--cafile" followed by its path,
    // and both have to end up in the same options.
    QVERIFY2(CliOptions::parse({"--simulate", "publish", "--broker", "mqtts://broker.example:9883", "--site=north",
                                "--discovery", "--cafile", "/tmp/ca.pem"},
                               &options, &error),
             qPrintable(error));
    QCOMPARE(options.command, QString("publish"));
    PublishOptions publish;
    QVERIFY(PublishOptions::parse(options.publishWords, &publish, &error));
    QCOMPARE(publish.host, QString("broker.example"));
    QCOMPARE(publish.port, 9883);
    QVERIFY(publish.tls);
    QCOMPARE(publish.site, QString("north"));
    QVERIFY(publish.discovery);
    QCOMPARE(publish.caFile, QString("/tmp/ca.pem"));

    // Both result objects are used again on purpose: the second parse has to replace port 9883 and
    // the TLS flag of the first one. A URL without a port gives 1883, and the mqtt scheme turns
    // TLS off.
    QVERIFY(CliOptions::parse({"--simulate", "publish", "--broker", "mqtt://10.0.0.1"}, &options, &error));
    QVERIFY(PublishOptions::parse(options.publishWords, &publish, &error));
    QCOMPARE(publish.port, 1883);
    QVERIFY(!publish.tls);
    QVERIFY(!publish.site.isEmpty()); // the host name
}

void tst_PublishOptions::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    // A piece of the error text and not all of it, so the rest of the wording can change without
    // breaking the row.
    QTest::addColumn<QString>("message");
    QTest::newRow("no broker") << QStringList{"--simulate", "publish"} << "needs --broker";
    QTest::newRow("not mqtt") << QStringList{"--simulate", "publish", "--broker", "http://h:1"} << "mqtt://HOST";
    // The user info comes back as ***, while the host and port stay readable so that the user can
    // recognise the URL.
    QTest::newRow("password in the url") << QStringList{"--simulate", "publish", "--broker", "mqtt://u:p@h:1"}
                                         << "not \"mqtt://***@h:1\" (user name and password go in the credentials";
    // 0 and, in the next row, 65536 are the nearest numbers outside the range 1 to 65535.
    QTest::newRow("port 0") << QStringList{"--simulate", "publish", "--broker", "mqtt://127.0.0.1:0"}
                            << "a port from 1 to 65535";
    QTest::newRow("port past 65535") << QStringList{"--simulate", "publish", "--broker", "mqtt://127.0.0.1:65536"}
                                     << "mqtt://127.0.0.1:65536";
    QTest::newRow("colon without a port")
        << QStringList{"--simulate", "publish", "--broker", "mqtts://h:"} << "a port from 1 to 65535";
    // A slash separates topic levels in MQTT, and the site has to be a single level between the
    // prefix and the PXU's id.
    QTest::newRow("site with a level") << QStringList{"--simulate", "publish", "--broker", "mqtt://h", "--site", "a/b"}
                                       << "--site";
    // # is an MQTT wildcard, which is valid in a subscription but not in a topic that is published
    // to.
    QTest::newRow("wildcard prefix") << QStringList{"--simulate", "publish",        "--broker",
                                                    "mqtt://h",   "--topic-prefix", "a/#"}
                                     << "topic prefix";
    QTest::newRow("queue of none") << QStringList{"--simulate", "publish", "--broker", "mqtt://h", "--queue-size", "0"}
                                   << "--queue-size";
    QTest::newRow("cert without key") << QStringList{"--simulate", "publish", "--broker", "mqtts://h", "--cert", "c"}
                                      << "go together";
    // Certificate and key are both given, so the rule that they go together is met and the plain
    // mqtt scheme is what is left to refuse.
    QTest::newRow("cert without tls") << QStringList{"--simulate", "publish", "--broker", "mqtt://h",
                                                     "--cert",     "c",       "--key",    "k"}
                                      << "needs TLS";
    QTest::newRow("broker for another command")
        << QStringList{"--simulate", "scan", "--broker", "mqtt://h"} << "belongs to publish";
    QTest::newRow("no password option") << QStringList{"--simulate", "publish",    "--broker",
                                                       "mqtt://h",   "--password", "x"}
                                        << "unknown option --password";
    QTest::newRow("missing config") << QStringList{"--config", "/nonexistent/publish.conf", "publish"}
                                    << "/nonexistent/publish.conf";
}

void tst_PublishOptions::usageErrors()
{
    // Runs once for each row of usageErrors_data. The refusal has to come from CliOptions::parse
    // itself, so a mistake in the publish options is found before PublishOptions::parse is called
    // on its own.
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    CliOptions options;
    QString error;
    QVERIFY(!CliOptions::parse(args, &options, &error));
    QVERIFY2(error.contains(message), qPrintable(error));
}

void tst_PublishOptions::configFileGivesDefaultsTheCommandLineOverrides()
{
    // Two ports appear here: "port" is the serial device and ends in options.port, while the
    // broker's 1884 is part of its URL and ends in publish.port.
    const QString config = writeFile("publish.conf", "# site north\n"
                                                     "[publish]\n"
                                                     "port = /dev/ttyUSB7\n"
                                                     "broker = mqtt://10.1.2.3:1884\n"
                                                     "site = north\n"
                                                     "discovery = true\n"
                                                     "queue-size = 500\n");
    QVERIFY(!config.isEmpty());
    CliOptions options;
    QString error;
    // The site is given twice, north in the file and south on the command line. South must win,
    // while the broker, discovery and queue size still come from the file.
    QVERIFY2(CliOptions::parse({"--config", config, "publish", "--site", "south"}, &options, &error),
             qPrintable(error));
    QCOMPARE(options.port, QString("/dev/ttyUSB7"));
    PublishOptions publish;
    QVERIFY(PublishOptions::parse(options.publishWords, &publish, &error));
    QCOMPARE(publish.host, QString("10.1.2.3"));
    QCOMPARE(publish.port, 1884);
    QCOMPARE(publish.site, QString("south"));
    QVERIFY(publish.discovery);
    QCOMPARE(publish.queueSize, 500);

    const QString bad = writeFile("bad.conf", "broker = mqtt://h\npassword = secret\n");
    QVERIFY(!CliOptions::parse({"--config", bad, "publish"}, &options, &error));
    QVERIFY2(error.contains("line 2"), qPrintable(error));
    QVERIFY2(!error.contains("secret"), qPrintable(error));
}

void tst_PublishOptions::credentialsComeFromTheFileOrTheEnvironment()
{
    // Only the first = separates name and value, and blanks around the value are dropped:
    // "password= p=ss word " gives "p=ss word", with the inner = and blank kept.
    const QString file = writeFile("credentials", "# the site's account\nusername=site-north\npassword= p=ss word \n");
    // Set explicitly because the mode of a new file depends on the umask, and a file that others
    // can read would bring the warning that is expected to be absent here.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    MqttCredentials credentials;
    QString error;
    QString warning;
    QVERIFY2(MqttCredentials::load(file, &credentials, &error, &warning), qPrintable(error));
    QCOMPARE(credentials.username, QString("site-north"));
    QCOMPARE(credentials.password, QString("p=ss word"));
    QVERIFY(warning.isEmpty());

    // Being readable by others is no error: the load still succeeds and only the warning is filled
    // in.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    QVERIFY(MqttCredentials::load(file, &credentials, &error, &warning));
    QVERIFY(warning.contains("other users"));

    // Neither line starts with username= or password=. The stray second line could be a password,
    // so the error must not repeat it.
    const QString broken = writeFile("broken", "user=site\nhunter2\n");
    QVERIFY(!MqttCredentials::load(broken, &credentials, &error, &warning));
    QVERIFY(!error.contains("hunter2"));

    qputenv(PublishOptions::UsernameVariable, "env-user");
    qputenv(PublishOptions::PasswordVariable, "env-secret");
    // Without a file name the account comes from the two environment variables.
    QVERIFY(MqttCredentials::load(QString(), &credentials, &error, &warning));
    QCOMPARE(credentials.username, QString("env-user"));
    QCOMPARE(credentials.password, QString("env-secret"));
    // The variables belong to the whole process, so they are removed again before another test
    // runs.
    qunsetenv(PublishOptions::UsernameVariable);
    qunsetenv(PublishOptions::PasswordVariable);
}

namespace {

// The number becomes the payload, which lets a test read back which message it has; the topic is
// the same for all of them.
PublishMessage message(int n)
{
    return {QStringLiteral("t"), QByteArray::number(n), false};
}

} // namespace

void tst_PublishOptions::queueKeepsOrderAcrossABrokenConnection()
{
    PublishQueue queue(10);
    for (int n = 1; n <= 5; ++n)
        queue.push(message(n));
    // Messages 1 to 3 go out under the ids 101 to 103, which leaves 4 and 5 waiting.
    for (int id = 101; id <= 103; ++id) {
        QVERIFY(queue.hasWaiting());
        queue.markSent(id);
    }
    QVERIFY(queue.acknowledge(101));
    // An id is good for one acknowledgement. A second one is refused and so cannot raise the
    // delivered count.
    QVERIFY(!queue.acknowledge(101));
    // The connection breaks with 2 and 3 unacknowledged: they go first again.
    queue.requeueInFlight();
    QCOMPARE(queue.inFlightCount(), 0);
    QStringList order;
    // The ids start again at 1, as they may on a new connection; the queue must not mix them up
    // with the 102 and 103 from before the break.
    int id = 1;
    while (queue.hasWaiting()) {
        order << QString::fromLatin1(queue.nextWaiting().payload);
        queue.markSent(id);
        QVERIFY(queue.acknowledge(id++));
    }
    // One message was acknowledged before the break and four after it, which makes the 5
    // delivered, although 2 and 3 were sent twice.
    QCOMPARE(order, QStringList({"2", "3", "4", "5"}));
    QCOMPARE(queue.deliveredCount(), quint64(5));
    QCOMPARE(queue.size(), 0);
}

void tst_PublishOptions::fullQueueDropsTheOldestWaitingMessage()
{
    PublishQueue queue(3);
    queue.push(message(1));
    queue.markSent(7); // in flight: never dropped
    queue.push(message(2));
    queue.push(message(3));
    // The message in flight counts towards the size of 3, so 1, 2 and 3 fill the queue. Pushing 4
    // drops 2, the oldest one still waiting, and leaves 1 in flight with 3 and 4 waiting.
    queue.push(message(4));
    QCOMPARE(queue.droppedCount(), quint64(1));
    QCOMPARE(queue.size(), 3);
    QCOMPARE(queue.nextWaiting().payload, QByteArray("3"));
    QVERIFY(queue.acknowledge(7));

    // With the only place taken by a message in flight there is nothing waiting to drop, so the
    // new message is the one that goes.
    PublishQueue allInFlight(1);
    allInFlight.push(message(1));
    allInFlight.markSent(1);
    allInFlight.push(message(2));
    QCOMPARE(allInFlight.droppedCount(), quint64(1));
    QVERIFY(!allInFlight.hasWaiting());
}

void tst_PublishOptions::retainedTopicsKeepTheLatestOfEachAndSendAllAgain()
{
    RetainedTopics retained;
    retained.set("a", "1");
    retained.set("b", "1");
    retained.set("a", "2"); // not sent yet: only the latest goes
    QCOMPARE(retained.nextWaiting(), QString("a"));
    QCOMPARE(retained.payload("a"), QByteArray("2"));
    retained.markSent(1);
    // Changed while in flight: sent again once the broker has the older one.
    retained.set("a", "3");
    QCOMPARE(retained.nextWaiting(), QString("b"));
    retained.markSent(2);
    // Topic a already has the newer value 3, but it is held back until id 1, which carried the 2,
    // is acknowledged. So nothing counts as waiting here.
    QVERIFY(!retained.hasWaiting());
    QVERIFY(retained.acknowledge(1));
    QVERIFY(!retained.acknowledge(1));
    QVERIFY(retained.hasWaiting());
    QCOMPARE(retained.nextWaiting(), QString("a"));
    retained.markSent(3);
    // Acknowledgements may come in another order than the sends: 3 comes before 2.
    QVERIFY(retained.acknowledge(3));
    QVERIFY(retained.acknowledge(2));
    // The same payload again changes nothing.
    retained.set("b", "1");
    QVERIFY(!retained.hasWaiting());

    // A broken connection: everything again, in the order first set.
    retained.resendAll();
    QStringList order;
    while (retained.hasWaiting()) {
        order << retained.nextWaiting() + "=" + retained.payload(retained.nextWaiting());
        // order has just grown by one, so its size gives the ids 1 and 2. None of them is
        // acknowledged, which is why two are in flight at the end.
        retained.markSent(order.size());
    }
    QCOMPARE(order, QStringList({"a=3", "b=1"}));
    QCOMPARE(retained.inFlightCount(), 2);
}

void tst_PublishOptions::conditionEventsWithinOneState()
{
    using Tracker = PxuEventTracker;
    // The first condition has the same value in each answered poll, so the events can only come
    // from the three that vary.
    const auto poll = [](int loop, int earth, int amplifier) {
        return Tracker::Conditions{{254, "Fault"}, {loop, "loop"}, {earth, "earth"}, {amplifier, "amplifier"}};
    };
    Tracker tracker;
    // The first poll of an address has nothing to be compared with and only sets the starting
    // point.
    QVERIFY(tracker.poll("01", true, poll(1, 0, 0)).isEmpty());
    // Open to Short within Fault, then the earth and the amplifier.
    QList<Tracker::Event> events = tracker.poll("01", true, poll(4, 0, 0));
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.first().kind, QString("loop"));
    QCOMPARE(events.first().details.value("from").toInt(), 1);
    QCOMPARE(events.first().details.value("to").toInt(), 4);
    // Two values change in one poll. Each gives its own event, in the order in which the
    // conditions are listed.
    events = tracker.poll("01", true, poll(4, 4, 2));
    QCOMPARE(events.size(), 2);
    QCOMPARE(events.at(0).kind, QString("earth"));
    QCOMPARE(events.at(1).kind, QString("amplifier"));
    QVERIFY(tracker.poll("01", true, poll(4, 4, 2)).isEmpty());
    // A silence is one event, and the return another; nothing compares
    // across the gap.
    QCOMPARE(tracker.poll("01", false, {}).first().kind, QString("disconnected"));
    QVERIFY(tracker.poll("01", false, {}).isEmpty());
    // All three values differ from the 4, 4 and 2 before the silence, yet the return is the only
    // event.
    events = tracker.poll("01", true, poll(0, 0, 0));
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.first().kind, QString("reconnected"));
}

void tst_PublishOptions::controlBytesAreEscaped_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain, tab kept") << "Hall\tNorth é"
                                     << "Hall\tNorth é";
    QTest::newRow("escape sequence") << "PXU \x1b]0;owned\x07 name"
                                     << "PXU \\x1b]0;owned\\x07 name";
    // U+009B is added as a QChar because the byte 0x9b alone is not valid UTF-8. The c stands
    // apart because \x9bc in one literal would be read as a single escape.
    QTest::newRow("line ends, DEL and C1") << QString("a\r\nb\x7f") + QChar(0x9b) + "c"
                                           << "a\\x0d\\x0ab\\x7f\\x9bc";
}

void tst_PublishOptions::controlBytesAreEscaped()
{
    QFETCH(QString, line);
    QFETCH(QString, shown);
    QCOMPARE(CliOutput::printable(line), shown);
}

// The class with Q_OBJECT is defined in a .cpp file, so the code moc generates for it has to be
// included below.
QTEST_GUILESS_MAIN(tst_PublishOptions)
#include "tst_PublishOptions.moc"
