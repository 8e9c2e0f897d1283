/*
 * Carries poll results, settings, events and link figures from the serial bus to an MQTT broker.
 * enqueue() puts the stream into the bounded queue and keep() stores the latest value of a
 * configuration topic; both then call pump(), the one place that hands messages to the link.
 * pump() also runs on each connection and acknowledgement, so sending needs no timer. Settings are
 * read from one PXU at a time, with settingsReading naming the current one. prepare() has to come
 * before begin(), since it creates the link and attaches to the engine's exchange records.
 */
#include "PublishCommand.h"

#include "BusSession.h"
#include "CliOutput.h"
#include "DiscoveryConfigs.h"
#include "ExchangeRecordQueue.h"
#include "MqttCredentials.h"
#include "MqttLink.h"
#include "PublishPayloads.h"
#include "PxuDataRows.h"
#include "PxuSettingsFields.h"
#include "SerialProcessor.h"
#include "SettingsReader.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <unistd.h>

namespace {

const char ONLINE[] = "online";
const char OFFLINE[] = "offline";

// Returns the options by value so that the constructor can fill publish in its initialiser list.
// topics and queue are built from publish, so it must stay declared before them in the class.
PublishOptions parsed(const CliOptions &options)
{
    // CliOptions checked these words already.
    PublishOptions publish;
    QString error;
    PublishOptions::parse(options.publishWords, &publish, &error);
    return publish;
}

} // namespace

PublishCommand::PublishCommand(const CliOptions &options, BusSession *bus, CliOutput *output, QObject *parent)
    : CliCommand(options, bus, output, parent)
    , publish(parsed(options))
    , topics(publish.topicPrefix, publish.site, publish.discoveryPrefix)
    , queue(publish.queueSize)
    , reader(new SettingsReader(bus->engine(), this))
    , drainTimer(new QTimer(this))
    , linkTimer(new QTimer(this))
    , settingsLimit(new QTimer(this))
{
    connect(reader, &SettingsReader::done, this, &PublishCommand::onSettingsRead);
    // This signal and processRows() feed the same tracker, so a loss is recorded whether it shows
    // as a signal or as an unanswered poll.
    connect(bus, &BusSession::pxuDisconnected, this, [this](const QString &hexId) {
        keep(topics.pxuAvailability(hexId), QByteArray(OFFLINE));
        publishEvents(hexId, tracker.disconnected(hexId));
    });
    connect(bus, &BusSession::connectionLost, this, &PublishCommand::onSerialLost);
    connect(bus, &BusSession::connectionRestored, this, &PublishCommand::onSerialRestored);
    drainTimer->setInterval(ExchangeDrainMs);
    connect(drainTimer, &QTimer::timeout, this, &PublishCommand::drainExchanges);
    linkTimer->setInterval(publish.linkEverySeconds * 1000);
    connect(linkTimer, &QTimer::timeout, this, &PublishCommand::publishLink);
    settingsLimit->setSingleShot(true);
    settingsLimit->setInterval(SettingsReadLimitMs);
    connect(settingsLimit, &QTimer::timeout, this, [this] {
        // this-> is needed: the plain name would mean the constructor's parameter, which the
        // lambda does not capture.
        this->output->error(
            QStringLiteral("no settings from PXU %1 within %2 s").arg(settingsReading).arg(SettingsReadLimitMs / 1000));
        // Clearing the name first makes onSettingsRead() ignore a late answer from this PXU, and
        // frees the place for the next one.
        settingsReading.clear();
        readNextSettings();
    });
}

// The bus must still exist here, because its engine's records are drained and released. attached
// and link are tested separately, since prepare() may have returned before setting either.
PublishCommand::~PublishCommand()
{
    if (attached) {
        // The engine has stopped by now.
        drainExchanges();
        bus->engine()->exchangeRecords().detachReader();
    }
    if (!link)
        return;
    // The event loop is over; the link's acknowledgements still arrive
    // through the queued calls processed here.
    QElapsedTimer flushing;
    flushing.start();
    const auto undelivered = [this] {
        // Waiting retained topics count as one, however many there are, so the sum serves mainly
        // to tell whether something is left.
        return queue.size() + retained.inFlightCount() + (retained.hasWaiting() ? 1 : 0);
    };
    // A lost connection ends the wait at once; otherwise it lasts until nothing is left or 2000 ms
    // have passed.
    while (link->isConnected() && undelivered() > 0 && flushing.elapsed() < FinalFlushMs) {
        pump();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    // Without a single connection there is no count to report: onBrokerFailed() has its own
    // message for that case.
    if (undelivered() > 0 && link->connectionCount() > 0)
        output->error(QStringLiteral("%1 messages not delivered at the end").arg(undelivered()));
    if (link->close(topics.availability(), QByteArray(OFFLINE), FinalFlushMs))
        output->progress(QStringLiteral("published \"offline\" on %1").arg(topics.availability()));
}

void PublishCommand::prepare()
{
    // With TZ unset the C library reads the zone file again at every local
    // time conversion, a fifth of the work of a state message; named, it is
    // read once. A zone change on the system then needs a restart.
    if (!qEnvironmentVariableIsSet("TZ") && QFile::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
    MqttCredentials credentials;
    QString error;
    QString warning;
    if (!MqttCredentials::load(publish.credentialsFile, &credentials, &error, &warning)) {
        output->error(error);
        // The event loop runs once the runner has started the bus.
        QTimer::singleShot(0, this, [this] { finish(UsageError); });
        // link stays null and attached false, which pump(), publishLink() and the destructor allow
        // for.
        return;
    }
    if (!warning.isEmpty())
        output->error(warning);

    MqttLinkSettings settings;
    settings.host = publish.host;
    settings.port = publish.port;
    settings.tls = publish.tls;
    settings.caFile = publish.caFile;
    settings.certFile = publish.certFile;
    settings.keyFile = publish.keyFile;
    settings.username = credentials.username;
    settings.password = credentials.password;
    // The process number keeps two runs for one site on a machine apart, e.g.
    // pxu-publish-lab-4711. A broker drops the older of two clients that share an ID.
    settings.clientId = QStringLiteral("pxu-publish-%1-%2").arg(publish.site).arg(::getpid());
    // The will has the topic and payload that the destructor closes with, so subscribers see
    // "offline" after a crash just as after an orderly end.
    settings.willTopic = topics.availability();
    settings.willPayload = QByteArray(OFFLINE);
    settings.maxInFlight = InFlightWindow;
    link = std::make_unique<MqttLink>(settings);
    // Connected before open(), so that no signal of the first attempt can be missed.
    connect(link.get(), &MqttLink::connected, this, &PublishCommand::onBrokerConnected);
    connect(link.get(), &MqttLink::disconnected, this, &PublishCommand::onBrokerDisconnected);
    connect(link.get(), &MqttLink::failed, this, &PublishCommand::onBrokerFailed);
    connect(link.get(), &MqttLink::delivered, this, &PublishCommand::onDelivered);
    output->progress(QStringLiteral("connecting to broker %1:%2%3")
                         .arg(publish.host)
                         .arg(publish.port)
                         .arg(publish.tls ? QStringLiteral(" (TLS)") : QString()));
    // First of all configuration, and again after every reconnect.
    keep(topics.availability(), QByteArray(ONLINE));
    link->open();

    // The serial side comes back by itself, as in the window.
    bus->setReconnectEnabled(true);
    bus->engine()->exchangeRecords().attachReader();
    attached = true;
    drainTimer->start();
}

// begun is set before the settings are asked for, and from here on deviceListChanged() and
// "reconnected" events may ask as well. The first link message goes out at once instead of after
// the first timer interval.
void PublishCommand::begin(const QStringList &found)
{
    endDeadline();
    begun = true;
    // Dropping the last level of the link topic leaves the site's root, e.g. "pxu/lab/link"
    // becomes "pxu/lab".
    output->progress(QStringLiteral("scan done, PXU found: %1; publishing under %2")
                         .arg(found.isEmpty() ? QStringLiteral("none") : found.join(QStringLiteral(", ")),
                              topics.link().section(QLatin1Char('/'), 0, -2)));
    for (const QString &hexId : found)
        askSettings(hexId);
    linkTimer->start();
    publishLink();
}

void PublishCommand::processRows(const QString &hexId, const QList<QStringList> &dataList, int unconfirmedMask,
                                 bool answered)
{
    if (dataList.isEmpty())
        return;
    // A new PXU starts at 1, because the hash creates its entry as 0. Unanswered polls count too,
    // but an empty list has returned above without using up a number.
    const quint64 sequence = ++sequences[hexId];
    enqueue(
        topics.state(hexId),
        PublishPayloads::state(publish.site, hexId, sequence, dataList, answered, unconfirmedMask, &lastValues[hexId]),
        true);
    keep(topics.pxuAvailability(hexId), QByteArray(answered ? ONLINE : OFFLINE));
    const PxuDataRows rows(dataList);
    // A row without a readable code counts as code 0; its text is passed along with it.
    const auto condition = [&rows](PxuDataRows::Row row) {
        return PxuEventTracker::Condition{rows.code(row).value_or(0), rows.text(row)};
    };
    const PxuEventTracker::Conditions conditions = {condition(PxuDataRows::ModeRow), condition(PxuDataRows::LoopRow),
                                                    condition(PxuDataRows::EarthRow),
                                                    condition(PxuDataRows::AmplifierRow)};
    publishEvents(hexId, tracker.poll(hexId, answered, conditions));
    // Only an answered poll may set the name, so configs are made from rows the PXU has just sent.
    if (!answered || !publish.discovery)
        return;
    // A renamed PXU gets configs under its new name.
    const auto known = names.constFind(hexId);
    // Without this test the whole set of configs would be stored and sent again at each answered
    // poll.
    if (known != names.cend() && known.value() == rows.name())
        return;
    names.insert(hexId, rows.name());
    for (const PublishMessage &message : DiscoveryConfigs::messages(topics, hexId, rows.name()))
        keep(message.topic, message.payload);
}

void PublishCommand::deviceListChanged(const QStringList &hexIds)
{
    if (!begun)
        return;
    for (const QString &hexId : hexIds) {
        if (!withSettings.contains(hexId))
            askSettings(hexId);
    }
}

void PublishCommand::publishEvents(const QString &hexId, const QList<PxuEventTracker::Event> &events)
{
    // Taken once, so that events found in the same poll carry the same time.
    const QDateTime now = QDateTime::currentDateTime();
    for (const PxuEventTracker::Event &event : events) {
        // Events are not retained: a broker would hand a retained one to each new subscriber as if
        // it had just happened.
        enqueue(topics.events(hexId), PublishPayloads::event(publish.site, hexId, event.kind, now, event.details),
                false);
        // A PXU that comes back may have been replaced or reset.
        if (event.kind == QLatin1String("reconnected") && begun)
            askSettings(hexId);
    }
}

void PublishCommand::enqueue(const QString &topic, const QByteArray &payload, bool retain)
{
    queue.push({topic, payload, retain});
    pump();
}

void PublishCommand::keep(const QString &topic, const QByteArray &payload)
{
    retained.set(topic, payload);
    pump();
}

// Sends as much as the shared window allows, configuration first. The sum of both in-flight counts
// is limited: with 30 retained and 70 queued messages unacknowledged, 100 is reached and both
// loops stop until onDelivered() frees a place.
void PublishCommand::pump()
{
    if (!link)
        return;
    while (retained.hasWaiting() && retained.inFlightCount() + queue.inFlightCount() < InFlightWindow) {
        const QString topic = retained.nextWaiting();
        const int id = link->publish(topic, retained.payload(topic), true);
        // An id of 0 or less means the link did not take the message. It is not marked as sent, so
        // it stays waiting for the next pump(). Returning here also keeps the queue from
        // overtaking the configuration.
        if (id <= 0)
            return;
        retained.markSent(id);
    }
    while (queue.hasWaiting() && retained.inFlightCount() + queue.inFlightCount() < InFlightWindow) {
        const PublishMessage &next = queue.nextWaiting();
        const int id = link->publish(next.topic, next.payload, next.retain);
        if (id <= 0)
            return;
        queue.markSent(id);
    }
}

void PublishCommand::onBrokerConnected()
{
    output->progress(QStringLiteral("connected to broker %1:%2").arg(publish.host).arg(publish.port));
    pump();
}

void PublishCommand::onBrokerDisconnected(const QString &reason)
{
    // Messages sent but not acknowledged go back to waiting, so a subscriber may get one twice;
    // the sequence number shows a repeated state. Nothing is sent from here, as
    // onBrokerConnected() calls pump().
    queue.requeueInFlight();
    retained.resendAll();
    output->error(QStringLiteral("%1; trying again, %2 messages kept").arg(reason).arg(queue.size()));
}

void PublishCommand::onBrokerFailed(const QString &reason)
{
    output->error(reason);
    finish(PortError);
}

void PublishCommand::onDelivered(int messageId)
{
    // Both stores get their ids from the same link, so an id that the retained topics do not know
    // is offered to the queue.
    if (!retained.acknowledge(messageId))
        queue.acknowledge(messageId);
    pump();
}

void PublishCommand::onSerialLost()
{
    // Set before publishLink(), so that the loss appears in the link message sent right away.
    serialConnected = false;
    output->error(QStringLiteral("the serial port %1 went away; trying it again").arg(bus->portName()));
    publishLink();
}

void PublishCommand::onSerialRestored()
{
    serialConnected = true;
    output->progress(QStringLiteral("the serial port %1 is back").arg(bus->portName()));
    publishLink();
}

// A PXU already waiting or being read is not added twice. withSettings is not consulted here, so
// that a reconnected PXU is read again; deviceListChanged() checks it for itself.
void PublishCommand::askSettings(const QString &hexId)
{
    if (settingsToRead.contains(hexId) || settingsReading == hexId)
        return;
    settingsToRead << hexId;
    if (settingsReading.isEmpty())
        readNextSettings();
}

// Call it only while settingsReading is empty, or the read in progress would lose its place. The
// callers test or clear it first.
void PublishCommand::readNextSettings()
{
    if (settingsToRead.isEmpty())
        return;
    settingsReading = settingsToRead.takeFirst();
    // Started before the read, so that even an answer arriving from within read() stops it.
    // Without the limit, a read that never ends would hold up the PXUs behind it.
    settingsLimit->start();
    reader->read(settingsReading);
}

void PublishCommand::onSettingsRead(const QString &hexId, bool settingsValid, const PxuSettings &settings,
                                    bool firmwareValid, const QString &firmware)
{
    if (hexId != settingsReading)
        return;
    settingsLimit->stop();
    settingsReading.clear();
    if (settingsValid) {
        const QByteArray payload =
            PublishPayloads::settings(publish.site, hexId, PxuSettingsFields::fromSettings(settings),
                                      firmwareValid ? firmware : QString(), QDateTime::currentDateTime());
        // Marked only on success: after a failure or a timeout, the next change of the device list
        // asks this PXU again.
        withSettings.insert(hexId);
        keep(topics.settings(hexId), payload);
    } else {
        output->error(QStringLiteral("no settings from PXU %1").arg(hexId));
    }
    readNextSettings();
}

// Runs every 250 ms, before each link message and once at the end. Dropped records are added to a
// running total, because each call takes the count gathered since the one before.
void PublishCommand::drainExchanges()
{
    ExchangeRecordQueue &records = bus->engine()->exchangeRecords();
    statistics.add(records.takeAll());
    exchangeRecordsDropped += records.takeDroppedCount();
}

void PublishCommand::publishLink()
{
    // Drained first, so that the figures include exchanges recorded since the last timer tick.
    drainExchanges();
    PublisherFigures figures;
    figures.queued = queue.size();
    figures.queueSize = queue.capacity();
    figures.overflow = queue.droppedCount();
    figures.delivered = queue.deliveredCount();
    figures.retainedTopics = retained.size();
    figures.exchangeRecordsDropped = exchangeRecordsDropped;
    figures.brokerConnections = link ? link->connectionCount() : 0;
    figures.serialConnected = serialConnected;
    // The queue's count is a total, so only the increase is reported: with 100 reported and 120
    // dropped by now, the message says 20.
    if (figures.overflow > reportedOverflow) {
        output->error(QStringLiteral("%1 messages dropped: the queue of %2 was full")
                          .arg(figures.overflow - reportedOverflow)
                          .arg(queue.capacity()));
        reportedOverflow = figures.overflow;
    }
    enqueue(topics.link(), PublishPayloads::link(publish.site, statistics, figures, QDateTime::currentDateTime()),
            true);
}
