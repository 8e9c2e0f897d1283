#pragma once

#include "CliCommand.h"
#include "LinkStatistics.h"
#include "PublishOptions.h"
#include "PublishQueue.h"
#include "PublishTopics.h"
#include "PxuEventTracker.h"
#include "RetainedTopics.h"

#include <QHash>
#include <QSet>

#include <memory>

class MqttLink;
class QTimer;
class SettingsReader;
struct PxuSettings;

// pxu-cli publish: every poll of every PXU, its settings, its events and
// the link statistics go to an MQTT broker (topics: PublishTopics, payloads:
// PublishPayloads, DiscoveryConfigs), until SIGINT or SIGTERM, which
// publishes "offline" on the availability topic before the program ends.
//
// States, events and link figures wait in a PublishQueue until the broker
// has them, so a broker that goes away loses nothing the queue can hold:
// polling goes on, the link reconnects with back-off and the queue is
// delivered in order. Configuration (discovery configs, settings, the
// site's and each PXU's availability) is no stream: RetainedTopics keeps
// its latest value per topic beside the queue, sends it first and again
// after every reconnect, and no queue bound drops it. The
// serial port reconnects as the window's does. The first broker connection
// failing ends the run with PortError and the reason.
// Main thread.
class PublishCommand : public CliCommand
{
    Q_OBJECT

public:
    // Messages handed to the link at once, before the broker acknowledges.
    static constexpr int InFlightWindow = 100;
    static constexpr int ExchangeDrainMs = 250;
    // At the end: how long the rest of the queue and "offline" may take.
    static constexpr int FinalFlushMs = 2000;
    static constexpr int SettingsReadLimitMs = 30000;

    PublishCommand(const CliOptions &options, BusSession *bus, CliOutput *output, QObject *parent = nullptr);
    // Delivers what it can within FinalFlushMs, publishes "offline" and
    // disconnects cleanly.
    ~PublishCommand() override;

    void prepare() override;
    void begin(const QStringList &found) override;
    int interruptedStatus() const override { return Success; }
    int defaultSecondsPerPxu() const override { return 0; }

protected:
    void processRows(const QString &hexId, const QList<QStringList> &dataList, int unconfirmedMask,
                     bool answered) override;
    void deviceListChanged(const QStringList &hexIds) override;
    // The deadline bounds only the scan, which the runner reports.
    void timedOut(const QString &) override {}

private:
    void enqueue(const QString &topic, const QByteArray &payload, bool retain);
    void keep(const QString &topic, const QByteArray &payload);
    void pump();
    void publishEvents(const QString &hexId, const QList<PxuEventTracker::Event> &events);
    void onBrokerConnected();
    void onBrokerDisconnected(const QString &reason);
    void onBrokerFailed(const QString &reason);
    void onDelivered(int messageId);
    void onSerialLost();
    void onSerialRestored();
    void askSettings(const QString &hexId);
    void readNextSettings();
    void onSettingsRead(const QString &hexId, bool settingsValid, const PxuSettings &settings, bool firmwareValid,
                        const QString &firmware);
    void drainExchanges();
    void publishLink();

    PublishOptions publish;
    PublishTopics topics;
    PublishQueue queue;
    RetainedTopics retained;
    std::unique_ptr<MqttLink> link;
    SettingsReader *reader;
    QTimer *drainTimer;
    QTimer *linkTimer;
    QTimer *settingsLimit;
    LinkStatistics statistics;
    PxuEventTracker tracker;
    QHash<QString, quint64> sequences;
    QHash<QString, QJsonObject> lastValues; // of the last answered poll, for a Disconnected PXU's state
    QHash<QString, QString> names;          // as the discovery configs have them
    QSet<QString> withSettings;
    QStringList settingsToRead;
    QString settingsReading;
    quint64 exchangeRecordsDropped = 0;
    quint64 reportedOverflow = 0;
    bool attached = false;
    bool begun = false;
    bool serialConnected = true;
};
