/*
 * Runs the built program as a separate process between a simulated bus and a real broker, and
 * compares what a recording subscriber gets with the devices that were simulated. A test usually
 * starts the broker and the bus, then a recorder, then the publisher, and waits for a condition on
 * the recorded messages before it disturbs one of the parts. Helpers wrap the process and judge
 * lists of recorded messages. Config files, credentials and certificates share one temporary
 * folder that lasts for the whole test class.
 */
#include "BrokerFixture.h"
#include "DiscoveryConfigs.h"
#include "ExpectedPxuRows.h"
#include "MqttRecorder.h"
#include "SimulatorFixture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>

// The built pxu-cli publish, run as a site runs it, on simulated buses
// (pseudo-terminals) against a real mosquitto on 127.0.0.1: what a
// subscriber receives, compared with the simulated devices; a broker that
// restarts; brokers that refuse; two sites on one broker.
class tst_PxuPublish : public QObject
{
    Q_OBJECT

private slots:
    void statesSettingsEventsAndDiscovery();
    void brokerRestartLosesNothing_data();
    void brokerRestartLosesNothing();
    void brokerErrorsExitThree_data();
    void brokerErrorsExitThree();
    void configurationOutlivesASmallQueueAndABrokerRestart();
    void noSecretInAnyOutput_data();
    void noSecretInAnyOutput();
    void tlsFailureNamesTheCheck_data();
    void tlsFailureNamesTheCheck();
    void passwordFromTheEnvironment_data();
    void passwordFromTheEnvironment();
    void twoSitesOnOneBroker();
    void lostSerialPortKeepsPublishing();
    void crashLeavesOfflineRetained();

private:
    QString writeFile(const QString &name, const QByteArray &text);
    bool makeCertificates();
    QString certificate(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
    // Set by makeCertificates when an openssl call fails, and shown as the reason by the test that
    // needed the certificates.
    QString certificateError;
};

namespace {

// Fixed readings, so a state can be compared with the device.
const QByteArray BUS = R"({
    "animate": false,
    "devices": [
        { "address": "01", "name": "Hall North" },
        { "address": "05", "name": "Platform 2", "firmware": "PXU-FW 4.0.1" },
        { "address": "1A", "name": "Car Park", "earth": { "leakage": 1 } }
    ]
})";

// These addresses do not occur in BUS, so a state that lands under the wrong site can be
// recognised by its id.
const QByteArray OTHER_BUS = R"({
    "animate": false,
    "devices": [ { "address": "10", "name": "West A" }, { "address": "11", "name": "West B" } ]
})";

// The upper limit for one wait. The waits end as soon as their condition holds, so a generous
// value costs time only when something fails.
const int WaitMs = 60000;

QProcessEnvironment environment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Scan probes at their floor: the scan takes seconds.
    env.insert("PXU_CLI_TEST_TIME_SCALE", "8");
    // An account set in the shell of whoever runs the tests must not reach the publisher, or the
    // rows without credentials would no longer be without them.
    env.remove("OPD_MQTT_USERNAME");
    env.remove("OPD_MQTT_PASSWORD");
    return env;
}

// One pxu-cli publish process.
class Publisher
{
public:
    // The default argument is evaluated for each object, so each publisher gets a fresh copy of
    // the environment.
    explicit Publisher(const QProcessEnvironment &env = environment()) { process.setProcessEnvironment(env); }
    // A failing QVERIFY returns from the test at once and skips stop(). The process is ended here,
    // so that it does not go on polling the bus and talking to the broker.
    ~Publisher()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    void start(const QStringList &args) { process.start(QStringLiteral(PXU_CLI_PATH), args); }
    // The exit status after SIGTERM; -1 when it did not end normally.
    int stop()
    {
        ::kill(pid_t(process.processId()), SIGTERM);
        return waitForExit();
    }
    // SIGKILL: as a crash ends it.
    void kill()
    {
        process.kill();
        process.waitForFinished(WaitMs);
    }
    // Gives the exit code after a normal end, -1 after a crash or a signal, and -2 when the
    // process is still running after ms milliseconds. The negative values cannot be mistaken for
    // an exit code that a test expects.
    int waitForExit(int ms = WaitMs)
    {
        if (!process.waitForFinished(ms))
            return -2;
        errors += process.readAllStandardError();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    bool isRunning() const { return process.state() == QProcess::Running; }
    // Reading from QProcess removes the text from its buffer, so each piece is added to errors.
    // Repeated calls therefore see everything from the start of the process, not just what is new.
    QByteArray err()
    {
        errors += process.readAllStandardError();
        return errors;
    }

private:
    QProcess process;
    QByteArray errors;
};

// Site north and id 05 give "pxu/north/05/state".
QString stateTopic(const QString &site, const QString &id)
{
    return QStringLiteral("pxu/%1/%2/state").arg(site, id);
}

// Every id has an answered state with every value confirmed (the first
// poll's values wait for a second reply).
bool haveAnsweredStates(const QList<RecordedMessage> &messages, const QString &site, const QStringList &ids)
{
    // Looks through all messages and not only the newest, so an id counts once a single confirmed
    // answer from it was recorded, whatever came later.
    QSet<QString> seen;
    for (const RecordedMessage &m : messages) {
        const QJsonObject state = m.json();
        // The slash after the site belongs to the test: without it, messages of a site "north2"
        // would also pass for "north". An absent "unconfirmed" reads as an empty array and counts
        // as confirmed.
        if (m.topic.startsWith(QStringLiteral("pxu/%1/").arg(site)) && m.topic.endsWith("/state")
            && state.value("answered").toBool() && state.value("unconfirmed").toArray().isEmpty())
            seen.insert(state.value("id").toString());
    }
    for (const QString &id : ids) {
        if (!seen.contains(id))
            return false;
    }
    return true;
}

// Gives 0 when the topic has no message yet, so a wait for a number above 0 simply goes on.
int highestSequence(const QList<RecordedMessage> &messages, const QString &topic)
{
    int highest = 0;
    for (const RecordedMessage &m : messages) {
        if (m.topic == topic)
            highest = qMax(highest, m.json().value("sequence").toInt());
    }
    return highest;
}

// Every PXU's state sequence numbers as received: each new one is the next
// (or, allowGaps, later than all before); a number seen before is a QoS 1
// redelivery and allowed. Returns what is wrong, empty when nothing is.
QString checkSequences(const QList<RecordedMessage> &messages, bool allowGaps, int *count)
{
    // last keeps the highest number of each topic and seen keeps all of them. For 1, 2, 3, 2, 4
    // the second 2 is a redelivery and the count is 4. For 1, 2, 4 the gap is reported unless
    // allowGaps is set, and for 1, 2, 4, 3 the 3 is reported even then.
    QHash<QString, int> last;
    QHash<QString, QSet<int>> seen;
    *count = 0;
    for (const RecordedMessage &m : messages) {
        if (!m.topic.endsWith("/state"))
            continue;
        const int sequence = m.json().value("sequence").toInt();
        QSet<int> &numbers = seen[m.topic];
        // The first message of a topic may carry any number, because there is nothing before it to
        // compare with.
        if (last.contains(m.topic)) {
            const int previous = last.value(m.topic);
            if (sequence <= previous && !numbers.contains(sequence))
                return QStringLiteral("%1: %2 after %3, never seen before").arg(m.topic).arg(sequence).arg(previous);
            if (sequence > previous + 1 && !allowGaps)
                return QStringLiteral("%1: %2 after %3").arg(m.topic).arg(sequence).arg(previous);
        }
        // Counts distinct numbers, so a redelivery does not add to the result.
        if (!numbers.contains(sequence))
            ++*count;
        numbers.insert(sequence);
        // The maximum keeps a redelivered old number from lowering the mark: after 1, 2, 3, 2 the
        // mark is still 3, and 4 is accepted as the next.
        last[m.topic] = qMax(last.value(m.topic), sequence);
    }
    return QString();
}

// A row that is missing or is no array becomes an empty list, which then fails the comparison
// instead of stopping the test.
QStringList cellsOf(const QJsonValue &row)
{
    QStringList cells;
    for (const QJsonValue &cell : row.toArray())
        cells << cell.toString();
    return cells;
}

} // namespace

// Gives the full path, or an empty string on failure. The name may contain a folder, but that
// folder has to exist already.
QString tst_PxuPublish::writeFile(const QString &name, const QByteArray &text)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return QString();
    // Credentials are written through here as well, and a credentials file that other users can
    // read draws a warning.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return file.fileName();
}

void tst_PxuPublish::statesSettingsEventsAndDiscovery()
{
    BrokerFixture broker;
    QVERIFY2(broker.start(), qPrintable(broker.errorString()));
    SimulatorFixture sim;
    QVERIFY2(sim.startJson(BUS), qPrintable(sim.errorString()));
    MqttRecorder recorder;
    // Subscribed to everything before the publisher starts, so its first messages are recorded
    // too.
    QVERIFY2(recorder.subscribe(broker.port(), "#", "states", false), qPrintable(recorder.errorString()));

    // Started as the service starts it: the site's options in a file.
    const QString config =
        writeFile("north.conf", "port = " + sim.slavePath().toUtf8() + "\nbroker = " + broker.url().toUtf8()
                                    + "\nsite = north\ndiscovery = true\nlink-every = 1\n");
    // Declared after the broker, the bus and the recorder. Locals are destroyed in reverse order,
    // so the publisher ends before the things it is connected to.
    Publisher publisher;
    publisher.start({"--config", config, "publish"});
    const QStringList ids = {"01", "05", "1A"};
    // Waits until each of the three PXUs has a confirmed answer. Comparing earlier could meet a
    // state whose values are still listed as unconfirmed.
    QVERIFY2(
        recorder.waitFor([&](const QList<RecordedMessage> &m) { return haveAnsweredStates(m, "north", ids); }, WaitMs),
        publisher.err().constData());

    for (const QString &id : ids) {
        const SimDeviceSnapshot device = sim.device(id);
        const QString name = QString::fromLatin1(device.settings.name);
        const QJsonObject state = recorder.latest(stateTopic("north", id)).json();
        QCOMPARE(state.value("site").toString(), QString("north"));
        QCOMPARE(state.value("unconfirmed").toArray().size(), 0);
        QVERIFY(state.value("timestamp").toString().contains('T'));
        QVERIFY(state.value("sequence").toInt() >= 1);
        const QList<QStringList> expected = expectedPxuRows(device, name, false);
        const QJsonArray rows = state.value("rows").toArray();
        // The fixed 11 guards the loop below, which goes by the expected rows and would not notice
        // extra ones in the message.
        QCOMPARE(rows.size(), 11);
        for (int row = 0; row < expected.size(); ++row)
            QCOMPARE(cellsOf(rows.at(row)), expected.at(row));
        QCOMPARE(state.value("primaryVoltageMv").toInt(), int(device.primaryVoltage));
        QCOMPARE(state.value("secondaryCurrentRaw").toInt(), int(device.secondaryCurrent));
    }
    // The earth leakage that BUS gives to 1A is what puts it in Fault from the start, and the
    // events further down build on that.
    QCOMPARE(recorder.latest(stateTopic("north", "1A")).json().value("mode").toString(), QString("Fault"));

    // Settings as the PXU holds them, and the link statistics of the bus.
    QVERIFY(recorder.waitFor(
        [&](const QList<RecordedMessage> &) {
            // The condition ignores the list it is handed and asks for the newest message of each
            // topic, as it is the current state that counts.
            for (const QString &id : ids) {
                if (recorder.latest(QStringLiteral("pxu/north/%1/settings").arg(id)).payload.isEmpty())
                    return false;
            }
            const QJsonObject pxus = recorder.latest("pxu/north/link").json().value("pxus").toObject();
            // A PXU that is not in the link message yet reads as 0 answers, so the wait goes on
            // instead of failing.
            return std::all_of(ids.cbegin(), ids.cend(), [&](const QString &id) {
                return pxus.value(id).toObject().value("answers").toDouble() > 0;
            });
        },
        WaitMs));
    const QJsonObject settings = recorder.latest("pxu/north/05/settings").json();
    QCOMPARE(settings.value("name").toString(), QString("Platform 2"));
    QCOMPARE(settings.value("firmware").toString(), QString("PXU-FW 4.0.1"));
    const QJsonObject link = recorder.latest("pxu/north/link").json();
    QVERIFY(link.value("total").toObject().value("answers").toDouble() > 0);
    QCOMPARE(link.value("publisher").toObject().value("overflow").toInt(), 0);
    QCOMPARE(recorder.latest("pxu/north/availability").payload, QByteArray("online"));
    for (const QString &id : ids)
        QCOMPARE(recorder.latest(QStringLiteral("pxu/north/%1/availability").arg(id)).payload, QByteArray("online"));

    // Every discovery config points at a value its state carries, is
    // available only while both the site and its PXU are, and a number that
    // can be graphed has its unit and state class.
    for (const QString &id : ids) {
        const QJsonObject state = recorder.latest(stateTopic("north", id)).json();
        // The site's topic comes before the PXU's own. The lists are compared as a whole, so the
        // order in the config matters too.
        const QStringList expectedTopics = {"pxu/north/availability",
                                            QStringLiteral("pxu/north/%1/availability").arg(id)};
        const auto availabilityOf = [](const QJsonObject &config) {
            QStringList topics;
            for (const QJsonValue &entry : config.value("availability").toArray())
                topics << entry.toObject().value("topic").toString();
            return topics;
        };
        for (const QString &key : DiscoveryConfigs::valueKeys()) {
            const QString topic = QStringLiteral("discovery/sensor/pxu_north_%1/%2/config").arg(id, key);
            const RecordedMessage config = recorder.latest(topic);
            QVERIFY2(!config.payload.isEmpty(), qPrintable(topic));
            const QJsonObject object = config.json();
            QCOMPARE(object.value("state_topic").toString(), stateTopic("north", id));
            QCOMPARE(availabilityOf(object), expectedTopics);
            QCOMPARE(object.value("availability_mode").toString(), QString("all"));
            // Takes the key out of the template: the text after the first dot, cut at the next
            // blank. "{{ value_json.primaryVoltageMv }}" gives "primaryVoltageMv".
            const QString valueKey = object.value("value_template").toString().section('.', 1).section(' ', 0, 0);
            QVERIFY2(state.contains(valueKey), qPrintable(valueKey));
            // A number in the state is a reading only when it measures something. Keys that end in
            // "State", and "state" and "address" themselves, can be numeric as well but are codes,
            // for which a graph has no meaning.
            const bool reading = state.value(valueKey).isDouble() && !valueKey.endsWith("State")
                                 && valueKey != QLatin1String("state") && valueKey != QLatin1String("address");
            // The unit is demanded only for readings. The state class goes both ways:
            // "measurement" for a reading, and absent for anything else.
            QVERIFY2(!reading || !object.value("unit_of_measurement").toString().isEmpty(), qPrintable(topic));
            QCOMPARE(object.value("state_class").toString(), reading ? QString("measurement") : QString());
        }
        const QJsonObject problem =
            recorder.latest(QStringLiteral("discovery/binary_sensor/pxu_north_%1/problem/config").arg(id)).json();
        QCOMPARE(problem.value("device_class").toString(), QString("problem"));
        QCOMPARE(problem.value("state_topic").toString(), stateTopic("north", id));
        QCOMPARE(availabilityOf(problem), expectedTopics);
        // The device is named once: its name (or its address) and the site.
        const QString name = QString::fromLatin1(sim.device(id).settings.name);
        // Device 01 gives "Hall North (north)". With an empty name the address takes its place, as
        // in "PXU 01 (north)".
        QCOMPARE(problem.value("device").toObject().value("name").toString(),
                 QStringLiteral("%1 (north)").arg(name.isEmpty() ? "PXU " + id : name));
    }

    // Events: a loop that opens, a PXU that falls silent and comes back,
    // and conditions that change while a PXU stays in Fault.
    const QJsonObject before05 = recorder.latest(stateTopic("north", "05")).json();
    QVERIFY(sim.bus().setLoopCondition("01", 1, 0, 0));
    QVERIFY(sim.bus().setPresent("05", false));
    QVERIFY(sim.bus().setLoopCondition("1A", 0, 1, 0));
    QVERIFY(sim.bus().setAmplifier("1A", 2));
    // Finds the first event of a kind in the order received. An empty object means that none has
    // come, and the waits below use that as their condition.
    const auto eventOf = [&](const QString &id, const QString &kind) {
        for (const RecordedMessage &m : recorder.messages()) {
            if (m.topic == QStringLiteral("pxu/north/%1/events").arg(id) && m.json().value("event").toString() == kind)
                return m.json();
        }
        return QJsonObject();
    };
    QVERIFY(recorder.waitFor(
        [&](const QList<RecordedMessage> &) {
            return !eventOf("1A", "loop").isEmpty() && !eventOf("1A", "amplifier").isEmpty()
                   && !eventOf("01", "loop").isEmpty();
        },
        WaitMs));
    QCOMPARE(eventOf("1A", "loop").value("from").toInt(), 0);
    QVERIFY(eventOf("1A", "loop").value("to").toInt() != 0);
    QCOMPARE(eventOf("1A", "loop").value("toText").toString(),
             recorder.latest(stateTopic("north", "1A")).json().value("loop").toString());
    QCOMPARE(eventOf("1A", "amplifier").value("to").toInt(), 2);
    // This says something only after the loop and amplifier events have arrived: the changes were
    // seen and still caused no change of state.
    QVERIFY2(eventOf("1A", "state").isEmpty(), "1A stayed in Fault");
    QVERIFY(recorder.waitFor([&](const QList<RecordedMessage> &) { return !eventOf("05", "disconnected").isEmpty(); },
                             WaitMs));
    QVERIFY(
        recorder.waitFor([&](const QList<RecordedMessage> &) { return !eventOf("01", "state").isEmpty(); }, WaitMs));
    const QJsonObject change = eventOf("01", "state");
    QVERIFY(change.value("from").toInt() != change.value("to").toInt());
    QCOMPARE(change.value("toMode").toString(),
             recorder.latest(stateTopic("north", "01")).json().value("mode").toString());
    // The silent PXU's state says so too (the event may come first), and
    // keeps its last values under their own time; it is offline.
    QVERIFY(recorder.waitFor(
        [&](const QList<RecordedMessage> &) {
            const QJsonObject state = recorder.latest(stateTopic("north", "05")).json();
            // A missing key also reads as false, so contains() keeps a state that is absent or
            // incomplete from passing for a silent PXU.
            return state.contains("answered") && !state.value("answered").toBool();
        },
        WaitMs));
    const QJsonObject silent = recorder.latest(stateTopic("north", "05")).json();
    QCOMPARE(silent.value("name").toString(), QString("Platform 2"));
    QCOMPARE(silent.value("primaryVoltageMv").toInt(), before05.value("primaryVoltageMv").toInt());
    // The last reading is still a number; it has not turned into null because the PXU is silent.
    QVERIFY(silent.value("primaryVoltage").isDouble());
    // Comparing the times as text gives their order as long as both use the same format and
    // offset, with the largest unit first.
    QVERIFY(silent.value("timestamp").toString() >= before05.value("timestamp").toString());
    QVERIFY2(silent.value("timestamp").toString() < silent.value("time").toString(),
             "the values' own time, not the stand-in's");
    // The availability is a message of its own and can arrive after the state, so it gets its own
    // wait.
    QVERIFY(recorder.waitFor(
        [&](const QList<RecordedMessage> &) {
            return recorder.latest("pxu/north/05/availability").payload == "offline";
        },
        WaitMs));
    // The return has to show in two places: an event, and the availability going back to online.
    QVERIFY(sim.bus().setPresent("05", true));
    QVERIFY(recorder.waitFor(
        [&](const QList<RecordedMessage> &) {
            return !eventOf("05", "reconnected").isEmpty()
                   && recorder.latest("pxu/north/05/availability").payload == "online";
        },
        WaitMs));

    // A subscriber that comes later gets the retained states at once.
    MqttRecorder late;
    QVERIFY(late.subscribe(broker.port(), "pxu/north/+/state", "late", false));
    QVERIFY(late.waitFor([&](const QList<RecordedMessage> &m) { return m.size() >= ids.size(); }, WaitMs));
    // A broker sets this flag on a stored message that it hands to a new subscription, not on one
    // that it passes on live. So it proves where the message came from.
    QVERIFY(late.messages().first().retained);

    // SIGTERM: a clean end with "offline" kept for later subscribers.
    QCOMPARE(publisher.stop(), 0);
    QVERIFY2(publisher.err().contains("published \"offline\""), publisher.err().constData());
    MqttRecorder after;
    // Subscribed only after the publisher has gone, so what arrives can only be what the broker
    // kept.
    QVERIFY(after.subscribe(broker.port(), "pxu/north/availability", "after", false));
    QVERIFY(after.waitFor([](const QList<RecordedMessage> &m) { return !m.isEmpty(); }, WaitMs));
    QCOMPARE(after.messages().first().payload, QByteArray("offline"));
    QVERIFY(after.messages().first().retained);
}

void tst_PxuPublish::brokerRestartLosesNothing_data()
{
    // 100000 leaves ample room for all messages of the outage, while 5 is far below the at least
    // 40 polls of device 01 alone that happen without a working broker.
    QTest::addColumn<int>("queueSize");
    QTest::newRow("queue holds the outage") << 100000;
    QTest::newRow("queue overflows") << 5;
}

void tst_PxuPublish::brokerRestartLosesNothing()
{
    QFETCH(int, queueSize);
    BrokerFixture broker;
    // Lets the broker keep its sessions and messages over the restart; without that, the
    // recorder's waiting messages would be lost with the old process.
    broker.keepStore();
    QVERIFY2(broker.start(), qPrintable(broker.errorString()));
    SimulatorFixture sim;
    QVERIFY2(sim.startJson(BUS), qPrintable(sim.errorString()));
    // A persistent session: what comes while the broker is down and before
    // this recorder is back waits for it in the broker's store.
    MqttRecorder recorder;
    QVERIFY2(recorder.subscribe(broker.port(), "pxu/restart/#", "restart-recorder"),
             qPrintable(recorder.errorString()));

    Publisher publisher;
    publisher.start({"--port", sim.slavePath(), "publish", "--broker", broker.url(), "--site", "restart",
                     "--link-every", "1", "--queue-size", QString::number(queueSize)});
    // Device 01 stands for the whole bus when progress is measured. Reaching sequence 5 shows that
    // publishing runs steadily before the broker is disturbed.
    const QString topic01 = stateTopic("restart", "01");
    QVERIFY2(
        recorder.waitFor([&](const QList<RecordedMessage> &m) { return highestSequence(m, topic01) >= 5; }, WaitMs),
        publisher.err().constData());

    // The broker hangs while polls go on, so messages are in flight
    // unacknowledged when it dies; the bus is polled on while it is away.
    const auto pollOf01 = [](const SimRequestRecord &r) { return r.request.address == QLatin1String("01"); };
    broker.freeze();
    // The log is cleared after each change at the broker, so the 20 requests counted next were
    // made in the new situation and not before it.
    sim.clearLog();
    QVERIFY(sim.waitForRequestCount(pollOf01, 20, WaitMs));
    broker.stop();
    sim.clearLog();
    QVERIFY(sim.waitForRequestCount(pollOf01, 20, WaitMs));
    // The last number that got through before the outage. If it is 12, the wait below runs until
    // 32, which needs messages made after the broker stopped answering.
    const int atRestart = highestSequence(recorder.messages(), topic01);
    QVERIFY2(broker.start(), qPrintable(broker.errorString()));

    QVERIFY2(recorder.waitFor(
                 [&](const QList<RecordedMessage> &m) {
                     // Two conditions in one: the states have moved well past the outage, and a
                     // link message reports at least two broker connections, so it was written
                     // after the reconnect.
                     return highestSequence(m, topic01) >= atRestart + 20
                            && recorder.latest("pxu/restart/link")
                                       .json()
                                       .value("publisher")
                                       .toObject()
                                       .value("brokerConnections")
                                       .toInt()
                                   >= 2;
                 },
                 WaitMs),
             publisher.err().constData());
    QVERIFY2(publisher.err().contains("trying again"), publisher.err().constData());
    int received = 0;
    // Gaps are accepted only in the row whose queue overflows. With the large queue each number
    // has to follow the one before, and redeliveries are fine in both rows.
    const QString wrong = checkSequences(recorder.messages(), queueSize < 100, &received);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    // An empty recording would also have no wrong sequence, so at least one state has to be there.
    QVERIFY(received > 0);
    const double overflow =
        recorder.latest("pxu/restart/link").json().value("publisher").toObject().value("overflow").toDouble();
    // The publisher's own count has to agree with the row: messages were dropped with the queue of
    // 5 and none with the large one.
    if (queueSize < 100)
        QVERIFY(overflow > 0);
    else
        QCOMPARE(overflow, 0.0);
    QCOMPARE(publisher.stop(), 0);
}

void tst_PxuPublish::configurationOutlivesASmallQueueAndABrokerRestart()
{
    // No store: the restarted broker has lost every retained message.
    BrokerFixture broker;
    QVERIFY2(broker.start(), qPrintable(broker.errorString()));
    SimulatorFixture sim;
    QVERIFY2(sim.startJson(BUS), qPrintable(sim.errorString()));
    Publisher publisher;
    publisher.start({"--port", sim.slavePath(), "publish", "--broker", broker.url(), "--site", "small", "--discovery",
                     "--link-every", "1", "--queue-size", "5"});
    const QStringList ids = {"01", "05", "1A"};
    // Even without the value sensors this makes 1 + 3 * 3 = 10 topics, twice what the queue of 5
    // holds. Configuration that took its place in that queue would push itself out.
    QStringList configuration = {"pxu/small/availability"};
    for (const QString &id : ids) {
        configuration << QStringLiteral("pxu/small/%1/settings").arg(id)
                      << QStringLiteral("pxu/small/%1/availability").arg(id)
                      << QStringLiteral("discovery/binary_sensor/pxu_small_%1/problem/config").arg(id);
        for (const QString &key : DiscoveryConfigs::valueKeys())
            configuration << QStringLiteral("discovery/sensor/pxu_small_%1/%2/config").arg(id, key);
    }
    // Every configuration topic, once it has come (live or retained), is
    // retained for a subscriber that comes later.
    const auto allRetained = [&](const QString &clientId) {
        // Holds what the most recent check did not find, so after a wait that timed out it names
        // the missing topics for the error text.
        QStringList missing;
        const auto whatIsMissing = [&](bool retainedOnly) {
            // retainedOnly is captured by value because it is a parameter of the outer lambda and
            // is gone when the returned one runs. missing and configuration outlive it and are
            // captured by reference.
            return [&, retainedOnly](const QList<RecordedMessage> &messages) {
                // Starts from the full list on each call, since the check looks at all messages
                // received so far and not just the new ones.
                missing = configuration;
                for (const RecordedMessage &m : messages) {
                    if (m.retained || !retainedOnly)
                        missing.removeAll(m.topic);
                }
                return missing.isEmpty();
            };
        };
        MqttRecorder live;
        if (!live.subscribe(broker.port(), "#", clientId + "-live", false))
            return QStringLiteral("cannot subscribe: %1").arg(live.errorString());
        // Live messages count here as well. The late subscriber must not connect before everything
        // was sent once, or a topic that is merely late would look as if it were not retained.
        if (!live.waitFor(whatIsMissing(false), WaitMs))
            return QStringLiteral("never sent: ") + missing.join(", ");
        MqttRecorder late;
        // The first recorder is still connected, and a broker closes the older of two connections
        // with the same client id. The two endings keep the ids apart.
        if (!late.subscribe(broker.port(), "#", clientId + "-late", false))
            return QStringLiteral("cannot subscribe: %1").arg(late.errorString());
        // The result of the wait is not needed: whether it succeeded or timed out shows in
        // missing.
        late.waitFor(whatIsMissing(true), WaitMs);
        return missing.isEmpty() ? QString() : QStringLiteral("not retained: ") + missing.join(", ");
    };
    QString missing = allRetained("first");
    QVERIFY2(missing.isEmpty(), qPrintable(missing + "\n" + publisher.err()));

    // While the broker is away the small queue overflows with states; the
    // configuration is sent again to the new broker all the same.
    broker.stop();
    const auto pollOf01 = [](const SimRequestRecord &r) { return r.request.address == QLatin1String("01"); };
    sim.clearLog();
    // 20 polls of device 01 alone bring more than the queue of 5 can hold, so it overflows while
    // the broker is away.
    QVERIFY(sim.waitForRequestCount(pollOf01, 20, WaitMs));
    QVERIFY2(broker.start(), qPrintable(broker.errorString()));
    // Other client ids than in the first round, and an empty broker: what is found now was sent
    // after the restart.
    missing = allRetained("after-restart");
    QVERIFY2(missing.isEmpty(), qPrintable(missing + "\n" + publisher.err()));
    MqttRecorder link;
    QVERIFY(link.subscribe(broker.port(), "pxu/small/link", "link", false));
    QVERIFY(link.waitFor(
        [](const QList<RecordedMessage> &m) {
            // Proves that the overflow really took place; otherwise the test could pass without
            // having put the configuration at risk.
            return !m.isEmpty() && m.last().json().value("publisher").toObject().value("overflow").toDouble() > 0;
        },
        WaitMs));
    QVERIFY2(publisher.err().contains("the queue of 5 was full"), publisher.err().constData());
    QCOMPARE(publisher.stop(), 0);
}

void tst_PxuPublish::noSecretInAnyOutput_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QByteArray>("credentials");
    // 2 is expected when the options or files are at fault, and 3 when the broker turned the
    // account down.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("shown");
    // "%1" is the broker's host and port.
    QTest::newRow("user info in --broker") << QStringList{"--broker", "mqtts://siteuser:S3cret!pw@%1"} << QByteArray()
                                           << QByteArray() << 2 << "mqtts://***@%1";
    QTest::newRow("user info in the config's broker")
        << QStringList() << QByteArray("broker = mqtt://siteuser:S3cret!pw@%1\n") << QByteArray() << 2
        << "mqtt://***@%1";
    // The password contains an @, so the user info ends at the last one. Cutting at the first
    // would leave "x" of the password in the message.
    QTest::newRow("password with an @ in the URL") << QStringList{"--broker", "mqtt://siteuser:S3cret!pw@x@%1"}
                                                   << QByteArray() << QByteArray() << 2 << "mqtt://***@%1";
    QTest::newRow("password as a config key")
        << QStringList{"--broker", "mqtt://%1"} << QByteArray("password = S3cret!pw\n") << QByteArray() << 2
        << "\"password\" is not an option";
    QTest::newRow("password as an option") << QStringList{"--broker", "mqtt://%1", "--password=S3cret!pw"}
                                           << QByteArray() << QByteArray() << 2 << "unknown option --password";
    // The file is well formed and the URL is valid, so this row gets as far as the broker, whose
    // password is a different one.
    QTest::newRow("password the broker refuses")
        << QStringList{"--broker", "mqtt://%1"} << QByteArray() << QByteArray("username=site\npassword=S3cret!pw\n")
        << 3 << "not authori";
    QTest::newRow("credentials file with a stray line")
        << QStringList{"--broker", "mqtt://%1"} << QByteArray()
        << QByteArray("username=site\nS3cret!pw\npassword=S3cret!pw\n") << 2 << "neither username= nor password=";
}

void tst_PxuPublish::noSecretInAnyOutput()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, config);
    QFETCH(QByteArray, credentials);
    QFETCH(int, status);
    QFETCH(QString, shown);
    // The password the rows use. The broker expects another, so it is refused wherever it is
    // offered and must not show up in an error on the way.
    const QByteArray secret = "S3cret!pw";
    BrokerFixture broker;
    broker.requirePassword("site", "Right-Secret");
    QVERIFY2(broker.start(), qPrintable(broker.errorString()));
    const QString where = QStringLiteral("127.0.0.1:%1").arg(broker.port());
    SimulatorFixture sim;
    QVERIFY2(sim.startJson(BUS), qPrintable(sim.errorString()));
    QStringList line = {"--port", sim.slavePath()};
    // config is a local copy of the row's text, so filling in the port of this run's broker leaves
    // the row itself unchanged.
    if (!config.isEmpty())
        line << "--config" << writeFile("secret.conf", config.replace("%1", where.toUtf8()));
    line << "publish"
         << "--site"
         << "secret";
    for (const QString &arg : args)
        line << QString(arg).replace("%1", where);
    if (!credentials.isEmpty())
        line << "--credentials-file" << writeFile("secret.credentials", credentials);
    // Errors may be written differently with --json, so each row runs in both forms.
    for (const bool json : {false, true}) {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(QStringLiteral(PXU_CLI_PATH), json ? QStringList{"--json"} + line : line);
        // No signal is sent: each row is a case in which the program has to end by itself.
        QVERIFY(process.waitForFinished(WaitMs));
        QCOMPARE(process.exitCode(), status);
        const QByteArray out = process.readAllStandardOutput();
        const QByteArray err = process.readAllStandardError();
        QVERIFY2(err.contains(QString(shown).replace("%1", where).toUtf8()), err.constData());
        // Standard output counts too, and the failure text shows both outputs together.
        QVERIFY2(!out.contains(secret) && !err.contains(secret), (out + err).constData());
        // The broker's log is searched as well, since the password could also leave the program on
        // its way to the broker.
        QVERIFY2(!broker.log().contains(secret), broker.log().constData());
    }
}

// Makes a CA, a second CA that nobody here should trust, and one certificate for each case.
// Returns false when a step fails, with the reason in certificateError.
bool tst_PxuPublish::makeCertificates()
{
    // Making keys takes time. The folder is shared by the data rows, so the later ones find ca.pem
    // and use the files that are there.
    if (QFile::exists(certificate("ca.pem")))
        return true;
    const auto openssl = [this](const QStringList &args) {
        QProcess process;
        // All file names handed to openssl, and those inside ca.cnf, are relative to this folder.
        process.setWorkingDirectory(dir.path());
        process.start(QStringLiteral("openssl"), args);
        if (!process.waitForFinished(WaitMs) || process.exitCode() != 0) {
            certificateError = QStringLiteral("openssl %1: %2")
                                   .arg(args.join(' '), QString::fromLocal8Bit(process.readAllStandardError()));
            return false;
        }
        return true;
    };
    // Makes a key and its own certificate in one step. -nodes leaves the key without a passphrase,
    // so nothing has to be typed.
    const auto selfSigned = [&](const QString &name, const QString &subject) {
        return openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", name + ".key", "-out",
                        name + ".pem", "-days", "2", "-subj", subject});
    };
    // Makes a key and a signing request only; the certificate comes from sign.
    const auto request = [&](const QString &name, const QString &subject) {
        return openssl({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", name + ".key", "-out", name + ".csr",
                        "-subj", subject});
    };
    // A CA of its own signs each server certificate with the dates and
    // names given, so one check fails at a time.
    writeFile("ca.cnf", "[ca]\ndefault_ca = test\n[test]\ndatabase = index.txt\nnew_certs_dir = .\n"
                        "serial = serial\ndefault_md = sha256\npolicy = any\nunique_subject = no\n"
                        "x509_extensions = ip\n[any]\ncommonName = supplied\n"
                        "[ip]\nsubjectAltName = IP:127.0.0.1\n[elsewhere]\nsubjectAltName = DNS:broker.elsewhere\n"
                        "[client]\nbasicConstraints = CA:FALSE\n");
    // openssl ca keeps its record of issued certificates here and expects the file to exist, even
    // when nothing was issued yet.
    writeFile("index.txt", "");
    writeFile("serial", "01\n");
    // The server request is signed four times and the client request twice, which works because
    // ca.cnf sets unique_subject to no. Certificates from one request share its key, so a single
    // server.key serves for all four server cases.
    const auto sign = [&](const QString &csr, const QString &ca, const QString &out, const QString &extensions,
                          const QString &from, const QString &to) {
        return openssl({"ca", "-batch", "-config", "ca.cnf", "-cert", ca + ".pem", "-keyfile", ca + ".key", "-in",
                        csr + ".csr", "-out", out + ".pem", "-extensions", extensions, "-startdate", from, "-enddate",
                        to});
    };
    // One day back in spite of the name, so the certificate is already valid whatever small
    // difference the clocks have. The quoted Z is a literal letter that marks UTC.
    const QString now = QDateTime::currentDateTimeUtc().addDays(-1).toString("yyyyMMddHHmmss'Z'");
    const QString later = QDateTime::currentDateTimeUtc().addDays(2).toString("yyyyMMddHHmmss'Z'");
    // The order matters: each signing reads a CA and a request made before it. The && chain stops
    // at the first failure, so certificateError keeps the reason of that step.
    return selfSigned("ca", "/CN=Site CA") && selfSigned("stranger", "/CN=Stranger CA")
           && request("server", "/CN=pxu broker") && request("client", "/CN=site")
           && sign("server", "ca", "good", "ip", now, later)
           && sign("server", "ca", "elsewhere", "elsewhere", now, later)
           && sign("server", "ca", "expired", "ip", "20200101000000Z", "20200201000000Z")
           && sign("server", "ca", "future", "ip", "20400101000000Z", "20410101000000Z")
           && sign("client", "stranger", "client-stranger", "client", now, later)
           && sign("client", "ca", "client-good", "client", now, later);
}

void tst_PxuPublish::tlsFailureNamesTheCheck_data()
{
    QTest::addColumn<QString>("serverCertificate");
    QTest::addColumn<bool>("requireClient");
    QTest::addColumn<QStringList>("clientOptions");
    // Empty means that the connection has to succeed; any other text has to appear in the error.
    QTest::addColumn<QString>("check");
    // The certificate itself is in order, but the publisher is told to trust a CA that did not
    // sign it.
    QTest::newRow("unknown CA") << "good" << false << QStringList{"--cafile", "stranger.pem"} << "(unknown CA)";
    // Signed by the right CA and within its dates, but issued for broker.elsewhere, while the
    // publisher connects to 127.0.0.1.
    QTest::newRow("host-name mismatch") << "elsewhere" << false << QStringList{"--cafile", "ca.pem"}
                                        << "(host-name mismatch)";
    // The date comes from the end that makeCertificates gives this certificate, 20200201000000Z.
    QTest::newRow("expired") << "expired" << false << QStringList{"--cafile", "ca.pem"} << "expired on 2020-02-01";
    QTest::newRow("not yet valid") << "future" << false << QStringList{"--cafile", "ca.pem"}
                                   << "not valid before 2040-01-01";
    // The certificate fits client.key, but the stranger CA signed it. The publisher can load the
    // pair, and it is the broker that turns it down.
    QTest::newRow("client certificate refused")
        << "good" << true << QStringList{"--cafile", "ca.pem", "--cert", "client-stranger.pem", "--key", "client.key"}
        << "refused the client certificate";
    QTest::newRow("no client certificate")
        << "good" << true << QStringList{"--cafile", "ca.pem"} << "may want a client certificate";
    // The counterpart to the failing rows: with the same CA and broker setup a matching client
    // certificate is accepted, so the refusals above come from the certificates.
    QTest::newRow("all checks pass") << "good" << true << QStringList{"--cafile",        "ca.pem", "--cert",
                                                                      "client-good.pem", "--key",  "client.key"}
                                     << QString();
}

void tst_PxuPublish::tlsFailureNamesTheCheck()
{
    QFETCH(QString, serverCertificate);
    QFETCH(bool, requireClient);
    QFETCH(QStringList, clientOptions);
    QFETCH(QString, check);
    QVERIFY2(makeCertificates(), qPrintable(certificateError));
    BrokerFixture broker;
    // server.key fits whichever certificate the row names, since all of them come from the same
    // request.
    broker.useTls(certificate("ca.pem"), certificate(serverCertificate + ".pem"), certificate("server.key"),
                  requireClient);
    QVERIFY2(broker.start(), qPrintable(broker.errorString()));
    SimulatorFixture sim;
    QVERIFY2(sim.startJson(BUS), qPrintable(sim.errorString()));
    QStringList args = {"--port", sim.slavePath(), "publish", "--broker", broker.url(), "--site", "tls"};
    // The rows give bare file names; those ending in .pem or .key become paths in the shared
    // folder, and option names pass through unchanged.
    for (const QString &option : clientOptions)
        args << (option.endsWith(".pem") || option.endsWith(".key") ? certificate(option) : option);
    Publisher publisher;
    publisher.start(args);
    // When all checks pass the publisher keeps running, so the test looks for the connection in
    // its output and then ends it. In the other rows it has to end by itself with status 3.
    if (check.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(publisher.err().contains("connected to broker"), WaitMs);
        QCOMPARE(publisher.stop(), 0);
        return;
    }
    QCOMPARE(publisher.waitForExit(), 3);
    const QByteArray err = publisher.err();
    QVERIFY2(err.contains(check.toUtf8()), err.constData());
    // The message also has to say which broker it concerns and that TLS was the step that failed.
    QVERIFY2(err.contains(QStringLiteral("broker 127.0.0.1:%1: TLS: ").arg(broker.port()).toUtf8()), err.constData());
}

void tst_PxuPublish::brokerErrorsExitThree_data()
{
    QTest::addColumn<bool>("brokerRuns");
    QTest::addColumn<QByteArray>("credentials");
    QTest::addColumn<QString>("reason");
    // The broker is never started in this row, so nobody listens on the port and no account is
    // asked for.
    QTest::newRow("unreachable") << false << QByteArray() << "Connection refused";
    QTest::newRow("wrong password") << true << QByteArray("username=site\npassword=Wr0ng-Secret\n") << "not authori";
    QTest::newRow("no credentials") << true << QByteArray() << "not authori";
}

void tst_PxuPublish::brokerErrorsExitThree()
{
    QFETCH(bool, brokerRuns);
    QFETCH(QByteArray, credentials);
    QFETCH(QString, reason);
    BrokerFixture broker;
    broker.requirePassword("site", "Right-Secret");
    if (brokerRuns)
        QVERIFY2(broker.start(), qPrintable(broker.errorString()));
    // A port that is free at this moment, so the connection is refused at once and does not have
    // to time out.
    const QString url =
        brokerRuns ? broker.url() : QStringLiteral("mqtt://127.0.0.1:%1").arg(BrokerFixture::freePort());
    SimulatorFixture sim;
    QVERIFY2(sim.startJson(BUS), qPrintable(sim.errorString()));
    QStringList args = {"--port", sim.slavePath(), "publish", "--broker", url};
    // Without the option the publisher has no account at all, because environment() has removed
    // the variables.
    if (!credentials.isEmpty())
        args << "--credentials-file" << writeFile("credentials", credentials);
    Publisher publisher;
    publisher.start(args);
    QCOMPARE(publisher.waitForExit(), 3);
    const QByteArray err = publisher.err();
    QVERIFY2(err.contains(reason.toUtf8()), err.constData());
    QVERIFY2(err.contains(url.mid(7).toUtf8()), err.constData());
    QVERIFY(!err.contains("Wr0ng-Secret"));
}

void tst_PxuPublish::passwordFromTheEnvironment_data()
{
    QTest::addColumn<bool>("serviceCredential");
    QTest::newRow("environment variables") << false;
    QTest::newRow("credential handed over by the service manager") << true;
}

void tst_PxuPublish::passwordFromTheEnvironment()
{
    QFETCH(bool, serviceCredential);
    BrokerFixture broker;
    broker.requirePassword("site", "Right-Secret");
    QVERIFY2(broker.start(), qPrintable(broker.errorString()));
    SimulatorFixture sim;
    QVERIFY2(sim.startJson(BUS), qPrintable(sim.errorString()));
    // Starts without an account, and each row then adds exactly one source, so a connection shows
    // that this source was read.
    QProcessEnvironment env = environment();
    if (serviceCredential) {
        // writeFile does not create folders, so this one has to be there first.
        QVERIFY(QDir(dir.path()).mkpath("service"));
        QVERIFY(!writeFile("service/publish.credentials", "username=site\npassword=Right-Secret\n").isEmpty());
        // systemd sets this variable for a service that has LoadCredential; here the test plays
        // that part. No option names the file, so the program has to find it by itself.
        env.insert("CREDENTIALS_DIRECTORY", dir.filePath("service"));
    } else {
        env.insert("OPD_MQTT_USERNAME", "site");
        env.insert("OPD_MQTT_PASSWORD", "Right-Secret");
    }
    Publisher publisher(env);
    publisher.start({"--port", sim.slavePath(), "publish", "--broker", broker.url(), "--site", "env"});
    // The broker accepts only the site's account: a connection and a
    // delivered "offline" at the end prove the credentials were used.
    QTRY_VERIFY_WITH_TIMEOUT(publisher.err().contains("connected to broker"), WaitMs);
    QCOMPARE(publisher.stop(), 0);
    const QByteArray err = publisher.err();
    QVERIFY2(err.contains("published \"offline\""), err.constData());
    QVERIFY(!err.contains("Right-Secret"));
}

void tst_PxuPublish::twoSitesOnOneBroker()
{
    BrokerFixture broker;
    QVERIFY2(broker.start(), qPrintable(broker.errorString()));
    SimulatorFixture east;
    QVERIFY2(east.startJson(BUS), qPrintable(east.errorString()));
    SimulatorFixture west;
    QVERIFY2(west.startJson(OTHER_BUS), qPrintable(west.errorString()));
    MqttRecorder recorder;
    // Each + stands for exactly one level, so this one recorder gets the states of both sites and
    // would also see one under a wrong site.
    QVERIFY2(recorder.subscribe(broker.port(), "pxu/+/+/state", "both-sites", false),
             qPrintable(recorder.errorString()));

    Publisher eastPublisher;
    eastPublisher.start({"--port", east.slavePath(), "publish", "--broker", broker.url(), "--site", "east"});
    Publisher westPublisher;
    westPublisher.start({"--port", west.slavePath(), "publish", "--broker", broker.url(), "--site", "west"});
    QVERIFY2(
        recorder.waitFor(
            [](const QList<RecordedMessage> &m) {
                // Both sites have to be complete before anything is compared, since the two
                // publishers scan independently and finish at different times.
                return haveAnsweredStates(m, "east", {"01", "05", "1A"}) && haveAnsweredStates(m, "west", {"10", "11"});
            },
            WaitMs),
        (eastPublisher.err() + westPublisher.err()).constData());
    // Each site's states are its own bus's devices.
    for (const QString &id : QStringList{"01", "05", "1A"}) {
        const QJsonObject state = recorder.latest(stateTopic("east", id)).json();
        QCOMPARE(state.value("name").toString(), QString::fromLatin1(east.device(id).settings.name));
        QCOMPARE(state.value("primaryVoltageMv").toInt(), int(east.device(id).primaryVoltage));
    }
    for (const QString &id : QStringList{"10", "11"}) {
        const QJsonObject state = recorder.latest(stateTopic("west", id)).json();
        QCOMPARE(state.value("name").toString(), QString::fromLatin1(west.device(id).settings.name));
        QCOMPARE(state.value("site").toString(), QString("west"));
    }
    // Address 01 exists on the east bus only. An empty payload means that no message was recorded
    // for the topic, so nothing crossed over to the other site.
    QVERIFY(recorder.latest(stateTopic("west", "01")).payload.isEmpty());
    QCOMPARE(eastPublisher.stop(), 0);
    QCOMPARE(westPublisher.stop(), 0);
}

void tst_PxuPublish::lostSerialPortKeepsPublishing()
{
    BrokerFixture broker;
    QVERIFY2(broker.start(), qPrintable(broker.errorString()));
    SimulatorFixture sim;
    QVERIFY2(sim.startJson(BUS), qPrintable(sim.errorString()));
    MqttRecorder recorder;
    QVERIFY2(recorder.subscribe(broker.port(), "pxu/lost/#", "lost", false), qPrintable(recorder.errorString()));
    Publisher publisher;
    publisher.start(
        {"--port", sim.slavePath(), "publish", "--broker", broker.url(), "--site", "lost", "--link-every", "1"});
    // The port has to be in use before it is taken away; otherwise this would test a failed start
    // and not a loss during the run.
    QVERIFY2(
        recorder.waitFor([](const QList<RecordedMessage> &m) { return haveAnsweredStates(m, "lost", {"01"}); }, WaitMs),
        publisher.err().constData());

    // The adapter is pulled: the run goes on, trying the port again, and
    // says so on the link topic.
    sim.stop();
    QVERIFY2(recorder.waitFor(
                 [&](const QList<RecordedMessage> &) {
                     const QJsonObject link = recorder.latest("pxu/lost/link").json();
                     // A missing key would read as false and look like a lost port, so the key has
                     // to be present.
                     return link.contains("serialConnected") && !link.value("serialConnected").toBool();
                 },
                 WaitMs),
             publisher.err().constData());
    // The lost port must not end the process, and SIGTERM still has to bring a normal exit with
    // status 0 while the port is gone.
    QVERIFY(publisher.isRunning());
    QCOMPARE(publisher.stop(), 0);
    QCOMPARE(recorder.latest("pxu/lost/availability").payload, QByteArray("offline"));
}

void tst_PxuPublish::crashLeavesOfflineRetained()
{
    BrokerFixture broker;
    QVERIFY2(broker.start(), qPrintable(broker.errorString()));
    SimulatorFixture sim;
    QVERIFY2(sim.startJson(BUS), qPrintable(sim.errorString()));
    MqttRecorder recorder;
    QVERIFY2(recorder.subscribe(broker.port(), "pxu/crash/#", "crash", false), qPrintable(recorder.errorString()));
    Publisher publisher;
    publisher.start({"--port", sim.slavePath(), "publish", "--broker", broker.url(), "--site", "crash"});
    QVERIFY2(recorder.waitFor([](const QList<RecordedMessage> &m) { return haveAnsweredStates(m, "crash", {"01"}); },
                              WaitMs),
             publisher.err().constData());
    // Makes sure that a retained "online" is there to be replaced.
    QCOMPARE(recorder.latest("pxu/crash/availability").payload, QByteArray("online"));

    // A crash: no clean end, so the broker publishes the last will, which
    // must replace the retained "online" for every later subscriber.
    publisher.kill();
    QVERIFY(recorder.waitFor(
        [&](const QList<RecordedMessage> &) { return recorder.latest("pxu/crash/availability").payload == "offline"; },
        WaitMs));
    // The recorder above got the will as a live message. Only a new subscriber can show that it
    // was also kept and has taken the place of "online".
    MqttRecorder after;
    QVERIFY(after.subscribe(broker.port(), "pxu/crash/availability", "after-crash", false));
    QVERIFY(after.waitFor([](const QList<RecordedMessage> &m) { return !m.isEmpty(); }, WaitMs));
    QCOMPARE(after.messages().first().payload, QByteArray("offline"));
    QVERIFY(after.messages().first().retained);
}

QTEST_GUILESS_MAIN(tst_PxuPublish)
#include "tst_PxuPublish.moc"
