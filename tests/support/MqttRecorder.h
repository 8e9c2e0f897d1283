#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <mutex>

struct mosquitto;

// One message as a subscriber received it.
struct RecordedMessage
{
    QString topic;
    QByteArray payload;
    bool retained = false;
    qint64 receivedAtMs = 0; // wall clock, ms since the epoch

    QJsonObject json() const;
};

// A subscriber for tests and benchmarks: libmosquitto in its own network
// thread, subscribed with QoS 1 to one topic filter, recording every message
// in arrival order. With a persistent session (the default) the broker
// keeps what arrives while the recorder is away, also across a broker
// restart with BrokerFixture::keepStore(); the library reconnects by
// itself. Call from one thread; messages() may be read while it records.
class MqttRecorder
{
public:
    MqttRecorder();
    ~MqttRecorder();
    MqttRecorder(const MqttRecorder &) = delete;
    MqttRecorder &operator=(const MqttRecorder &) = delete;

    // Connects to 127.0.0.1:port and subscribes; waits up to timeoutMs for
    // the subscription to be granted. clientId names the session.
    bool subscribe(int port, const QString &topicFilter, const QString &clientId, bool persistentSession = true,
                   int timeoutMs = 10000);
    void disconnect();
    QString errorString() const;
    // Before subscribe(): every message goes to sink, in the network thread,
    // instead of the list (for long benchmark runs).
    void setSink(std::function<void(const RecordedMessage &)> sink) { messageSink = std::move(sink); }

    QList<RecordedMessage> messages() const;
    int count() const;
    // The latest message on topic (an empty one when none came).
    RecordedMessage latest(const QString &topic) const;
    // Keeps the event loop of the calling thread running while it waits.
    bool waitFor(const std::function<bool(const QList<RecordedMessage> &)> &condition, int timeoutMs);

private:
    static void onConnect(mosquitto *, void *self, int result);
    static void onSubscribe(mosquitto *, void *self, int, int, const int *);
    static void onMessage(mosquitto *, void *self, const struct mosquitto_message *message);

    mosquitto *client = nullptr;
    QByteArray filter;
    mutable std::mutex mutex; // guards received and subscribed
    QList<RecordedMessage> received;
    std::function<void(const RecordedMessage &)> messageSink;
    bool subscribed = false;
    QString lastError;
};
