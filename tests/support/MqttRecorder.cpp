/*
 * Runs a mosquitto client on the library's network thread and collects what arrives for the test
 * thread to read. subscribe() creates the client, installs the callbacks and starts the loop;
 * onConnect() then asks for the subscription, and onSubscribe() sets the flag subscribe() is
 * waiting for. onMessage() passes each message to the sink or to the list. The mutex covers the
 * flag and the list, but not the filter or the sink, so those two must be in place before the loop
 * starts.
 */
#include "MqttRecorder.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QTest>

#include <mosquitto.h>

QJsonObject RecordedMessage::json() const
{
    // A payload that is not a JSON object, be it malformed text or an array, gives an empty
    // object.
    return QJsonDocument::fromJson(payload).object();
}

MqttRecorder::MqttRecorder()
{
    mosquitto_lib_init();
}

MqttRecorder::~MqttRecorder()
{
    disconnect();
    mosquitto_lib_cleanup();
}

bool MqttRecorder::subscribe(int port, const QString &topicFilter, const QString &clientId, bool persistentSession,
                             int timeoutMs)
{
    // Ends an earlier client first, so no network thread reads the filter while it is replaced.
    // Messages already recorded stay in the list.
    disconnect();
    filter = topicFilter.toUtf8();
    // The library's flag means "clean session", hence the negation. The last argument comes back
    // as self in each callback.
    client = mosquitto_new(clientId.toUtf8().constData(), !persistentSession, this);
    if (!client) {
        lastError = QStringLiteral("mosquitto_new failed");
        return false;
    }
    mosquitto_connect_callback_set(client, &MqttRecorder::onConnect);
    mosquitto_subscribe_callback_set(client, &MqttRecorder::onSubscribe);
    mosquitto_message_callback_set(client, &MqttRecorder::onMessage);
    // Retries a lost connection every second, without exponential back-off.
    mosquitto_reconnect_delay_set(client, 1, 1, false);
    // Room for a burst of queued messages after a restart.
    mosquitto_max_inflight_messages_set(client, 0);
    int result = mosquitto_connect(client, "127.0.0.1", port, 30);
    if (result == MOSQ_ERR_SUCCESS)
        result = mosquitto_loop_start(client);
    if (result != MOSQ_ERR_SUCCESS) {
        lastError = QString::fromUtf8(mosquitto_strerror(result));
        // The network loop is not running here, so the client can be destroyed without stopping a
        // thread.
        mosquitto_destroy(client);
        client = nullptr;
        return false;
    }
    if (!QTest::qWaitFor(
            [this] {
                std::lock_guard<std::mutex> lock(mutex);
                return subscribed;
            },
            timeoutMs)) {
        // The client keeps running after a time-out, until disconnect() or the next subscribe()
        // ends it.
        lastError = QStringLiteral("no subscription within %1 ms").arg(timeoutMs);
        return false;
    }
    return true;
}

void MqttRecorder::disconnect()
{
    if (!client)
        return;
    mosquitto_disconnect(client);
    // Waits for the network thread to finish, which it does because of the disconnect just before.
    // The mutex must not be held here: a callback waiting for it would block the join.
    mosquitto_loop_stop(client, false);
    mosquitto_destroy(client);
    client = nullptr;
    std::lock_guard<std::mutex> lock(mutex);
    subscribed = false;
}

QString MqttRecorder::errorString() const
{
    return lastError;
}

QList<RecordedMessage> MqttRecorder::messages() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return received;
}

int MqttRecorder::count() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return received.size();
}

RecordedMessage MqttRecorder::latest(const QString &topic) const
{
    std::lock_guard<std::mutex> lock(mutex);
    for (int i = received.size() - 1; i >= 0; --i) {
        if (received.at(i).topic == topic)
            return received.at(i);
    }
    return RecordedMessage();
}

bool MqttRecorder::waitFor(const std::function<bool(const QList<RecordedMessage> &)> &condition, int timeoutMs)
{
    // The condition gets a copy of the list and runs without the lock, so it may call the recorder
    // itself.
    return QTest::qWaitFor([&] { return condition(messages()); }, timeoutMs);
}

void MqttRecorder::onConnect(mosquitto *client, void *self, int result)
{
    auto *recorder = static_cast<MqttRecorder *>(self);
    // Also after a reconnect: a broker without a store forgot the subscription.
    if (result == 0)
        mosquitto_subscribe(client, nullptr, recorder->filter.constData(), 1);
}

void MqttRecorder::onSubscribe(mosquitto *, void *self, int, int, const int *)
{
    auto *recorder = static_cast<MqttRecorder *>(self);
    std::lock_guard<std::mutex> lock(recorder->mutex);
    recorder->subscribed = true;
}

void MqttRecorder::onMessage(mosquitto *, void *self, const mosquitto_message *message)
{
    auto *recorder = static_cast<MqttRecorder *>(self);
    RecordedMessage recorded;
    recorded.topic = QString::fromUtf8(message->topic);
    // Copies the bytes, because the library frees the message once the callback returns.
    recorded.payload = QByteArray(static_cast<const char *>(message->payload), message->payloadlen);
    recorded.retained = message->retain;
    recorded.receivedAtMs = QDateTime::currentMSecsSinceEpoch();
    if (recorder->messageSink) {
        // Called without the lock. Messages that go to a sink never reach count(), latest() or
        // waitFor().
        recorder->messageSink(recorded);
        return;
    }
    std::lock_guard<std::mutex> lock(recorder->mutex);
    recorder->received.append(recorded);
}
