/*
 * Keeps a publishing connection to an MQTT broker on a thread of its own. open() starts run(),
 * which creates a client, waits for the broker's answer, works the socket until the connection
 * breaks and then tries again after a pause. The main thread reaches the current client only
 * through publish(), under the mutex, and results return to it as queued calls that emit the
 * signals. close() raises the stop flag, which the waiting loops check on each pass, and joins the
 * thread.
 */
#include "MqttLink.h"

#include "TlsDiagnosis.h"

#include <QElapsedTimer>

#include <mosquitto.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace {

// How long one pass of the network loop may wait for the socket; a
// publish from the main thread wakes it at once.
const int LoopWaitMs = 500;
// A clean end writes the DISCONNECT in a few passes.
const int DisconnectPasses = 20;

QByteArray utf8OrNull(const QString &text)
{
    return text.isEmpty() ? QByteArray() : text.toUtf8();
}

// The pointer belongs to the array passed in, so callers keep that array in a named variable until
// the library call is over.
const char *orNull(const QByteArray &bytes)
{
    return bytes.isEmpty() ? nullptr : bytes.constData();
}

} // namespace

MqttLink::MqttLink(const MqttLinkSettings &settings, QObject *parent)
    : QObject(parent)
    , settings(settings)
{
    mosquitto_lib_init();
}

MqttLink::~MqttLink()
{
    // Joins the network thread first, so that no library call is running when the library is
    // cleaned up.
    close();
    mosquitto_lib_cleanup();
}

void MqttLink::open()
{
    // The thread stays joinable until close() joins it, even when run() has already returned after
    // a failed first connection. A second open() therefore does nothing.
    if (network.joinable())
        return;
    network = std::thread([this] { run(); });
}

int MqttLink::publish(const QString &topic, const QByteArray &payload, bool retain)
{
    // Held across mosquitto_publish() because run() clears the client under the same lock before
    // destroying it; without it the client could vanish during the call.
    std::unique_lock<std::mutex> lock(mutex);
    if (!linkUp || !client)
        return 0;
    int messageId = 0;
    const QByteArray name = topic.toUtf8();
    const int result =
        mosquitto_publish(client, &messageId, name.constData(), payload.size(), payload.constData(), 1, retain);
    return result == MOSQ_ERR_SUCCESS ? messageId : 0;
}

bool MqttLink::isConnected() const
{
    std::unique_lock<std::mutex> lock(mutex);
    return linkUp;
}

int MqttLink::connectionCount() const
{
    std::unique_lock<std::mutex> lock(mutex);
    return connections;
}

bool MqttLink::close(const QString &topic, const QByteArray &payload, int timeoutMs)
{
    // Never opened, or already closed.
    if (!network.joinable())
        return false;
    {
        // The last message is stored together with the flag, so the network thread finds it
        // complete when it sees the stop. The notification cuts a back-off short.
        std::unique_lock<std::mutex> lock(mutex);
        stopping = true;
        lastTopic = topic;
        lastPayload = payload;
        lastTimeoutMs = timeoutMs;
        wake.notify_all();
    }
    // Joined without the lock, which the network thread needs in order to see the flag; holding it
    // here would deadlock. After the join lastDelivered can be read without a lock.
    network.join();
    return lastDelivered;
}

// Each pass uses a new client. With the default settings the pauses between failed tries are 1, 2,
// 4, 8, 16 and 32 s, then 60 s since 64 is capped, and a successful connection sets them back to 1
// s.
void MqttLink::run()
{
    int retryMs = settings.firstRetryMs;
    bool everConnected = false;
    for (;;) {
        QString reason;
        mosquitto *made = createClient(&reason);
        if (made) {
            {
                std::unique_lock<std::mutex> lock(mutex);
                client = made;
            }
            reason = waitForConnack(made);
            bool wasUp = false;
            // An empty reason alone does not mean connected: waitForConnack() also returns one
            // when the link is being stopped. connackSeen tells the two apart.
            if (reason.isEmpty() && connackSeen) {
                everConnected = wasUp = true;
                retryMs = settings.firstRetryMs;
                {
                    std::unique_lock<std::mutex> lock(mutex);
                    linkUp = true;
                    ++connections;
                }
                QMetaObject::invokeMethod(
                    this, [this] { emit connected(); }, Qt::QueuedConnection);
                reason = keepConnected(made);
            }
            {
                // From here publish() returns 0 and the main thread can no longer reach this
                // client, so it can be finished and destroyed.
                std::unique_lock<std::mutex> lock(mutex);
                linkUp = false;
                client = nullptr;
            }
            // After a working connection an empty reason means close() was called. A broken
            // connection has a reason and gets neither the last message nor a disconnect.
            if (wasUp && reason.isEmpty())
                finish(made);
            mosquitto_destroy(made);
        }
        if (settings.tls && !connackSeen && !reason.isEmpty()) {
            // The library says only that TLS failed; a handshake of our own names the check.
            const QString check = TlsDiagnosis::failedCheck(settings, settings.connackTimeoutMs);
            if (!check.isEmpty())
                reason = describe(-1, 0) + QStringLiteral(": ") + check;
        }
        {
            // Checked before any signal is queued, so a requested end emits neither failed() nor
            // disconnected().
            std::unique_lock<std::mutex> lock(mutex);
            if (stopping)
                return;
        }
        // Retrying is only for links that have worked once; a first failure ends the thread.
        if (!everConnected) {
            QMetaObject::invokeMethod(
                this, [this, reason] { emit failed(reason); }, Qt::QueuedConnection);
            return;
        }
        QMetaObject::invokeMethod(
            this, [this, reason] { emit disconnected(reason); }, Qt::QueuedConnection);
        if (!waitBeforeRetry(retryMs))
            return;
        retryMs = qMin(retryMs * 2, settings.lastRetryMs);
    }
}

// Returns a client whose connect request is under way but not yet answered. The failure paths
// destroy what they made, so a null result leaves nothing to free. Will, login and TLS have to be
// set before mosquitto_connect() to count for this connection.
mosquitto *MqttLink::createClient(QString *reason)
{
    const QByteArray id = settings.clientId.toUtf8();
    mosquitto *made = mosquitto_new(id.constData(), true, this);
    if (!made) {
        *reason = QStringLiteral("cannot create an MQTT client: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return nullptr;
    }
    // Tells the library that several threads use this client; it cannot know, because the thread
    // is ours and not one started by mosquitto_loop_start().
    mosquitto_threaded_set(made, true);
    mosquitto_int_option(made, MOSQ_OPT_TCP_NODELAY, 1);
    mosquitto_max_inflight_messages_set(made, unsigned(settings.maxInFlight));
    mosquitto_connect_callback_set(made, &MqttLink::onConnect);
    mosquitto_publish_callback_set(made, &MqttLink::onPublish);
    if (!settings.willTopic.isEmpty()) {
        const QByteArray topic = settings.willTopic.toUtf8();
        mosquitto_will_set(made, topic.constData(), settings.willPayload.size(), settings.willPayload.constData(), 1,
                           true);
    }
    if (!settings.username.isEmpty()) {
        const QByteArray user = settings.username.toUtf8();
        const QByteArray password = settings.password.toUtf8();
        mosquitto_username_pw_set(made, user.constData(), orNull(password));
    }
    if (settings.tls) {
        const QByteArray ca = utf8OrNull(settings.caFile);
        const QByteArray cert = utf8OrNull(settings.certFile);
        const QByteArray key = utf8OrNull(settings.keyFile);
        // The library needs a CA file or a CA directory, so the system directory is passed exactly
        // when no file is set.
        const int result = mosquitto_tls_set(made, orNull(ca), ca.isEmpty() ? "/etc/ssl/certs" : nullptr, orNull(cert),
                                             orNull(key), nullptr);
        if (result != MOSQ_ERR_SUCCESS) {
            *reason = QStringLiteral("cannot use the TLS files (CA %1%2): %3")
                          .arg(settings.caFile.isEmpty() ? QStringLiteral("/etc/ssl/certs") : settings.caFile,
                               cert.isEmpty() ? QString() : QStringLiteral(", certificate ") + settings.certFile,
                               describe(result, errno));
            mosquitto_destroy(made);
            return nullptr;
        }
    }
    // Reset for each client, or the answer to an earlier connection would pass for this one's. The
    // callback runs only inside mosquitto_loop(), so it cannot come before this.
    connackSeen = false;
    connackResult = -1;
    const QByteArray host = settings.host.toUtf8();
    const int result = mosquitto_connect(made, host.constData(), settings.port, settings.keepAliveSeconds);
    if (result != MOSQ_ERR_SUCCESS) {
        *reason = describe(result, errno);
        mosquitto_destroy(made);
        return nullptr;
    }
    return made;
}

QString MqttLink::waitForConnack(mosquitto *made)
{
    QElapsedTimer waited;
    waited.start();
    while (!connackSeen) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            if (stopping)
                return QString();
        }
        if (waited.elapsed() > settings.connackTimeoutMs)
            return describe(-1, 0)
                   + QStringLiteral(": no answer to the connect within %1 s").arg(settings.connackTimeoutMs / 1000);
        const int result = mosquitto_loop(made, 100, 1);
        // Looked at before the result: when a broker refuses and closes at once, the loop may
        // return an error as well, and the refusal code says more.
        if (connackSeen)
            break;
        if (result != MOSQ_ERR_SUCCESS)
            return describe(result, errno);
    }
    if (connackResult != 0)
        return describe(-1, 0)
               + QStringLiteral(": the broker refused the connection: %1")
                     .arg(QString::fromUtf8(mosquitto_connack_string(connackResult)));
    return QString();
}

// Returns an empty text only on a stop, because describe() always gives at least the broker's
// address.
QString MqttLink::keepConnected(mosquitto *made)
{
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            if (stopping)
                return QString();
        }
        const int result = mosquitto_loop(made, LoopWaitMs, 1);
        if (result != MOSQ_ERR_SUCCESS)
            return describe(result, errno);
    }
}

void MqttLink::finish(mosquitto *made)
{
    // Stopping on a working connection: the last message, then a clean
    // disconnect so the broker does not send the will.
    if (!lastTopic.isEmpty()) {
        const QByteArray topic = lastTopic.toUtf8();
        lastDelivered = false;
        // The library fills in lastMessageId before the acknowledgement can be handled, since that
        // happens in the mosquitto_loop() calls below on this same thread. onPublish() then sets
        // lastDelivered and ends the wait.
        if (mosquitto_publish(made, &lastMessageId, topic.constData(), lastPayload.size(), lastPayload.constData(), 1,
                              true)
            == MOSQ_ERR_SUCCESS) {
            QElapsedTimer waited;
            waited.start();
            while (!lastDelivered && waited.elapsed() < lastTimeoutMs) {
                if (mosquitto_loop(made, 50, 1) != MOSQ_ERR_SUCCESS)
                    break;
            }
        }
    }
    mosquitto_disconnect(made);
    // The loop returns an error once the connection is closed, which is the expected way out.
    // Otherwise 20 passes of up to 50 ms limit the wait to about a second.
    for (int pass = 0; pass < DisconnectPasses; ++pass) {
        if (mosquitto_loop(made, 50, 1) != MOSQ_ERR_SUCCESS)
            break;
    }
}

bool MqttLink::waitBeforeRetry(int ms)
{
    std::unique_lock<std::mutex> lock(mutex);
    // The condition is also tested before waiting, so a stop raised earlier is not missed, and a
    // spurious wake-up does not shorten the pause.
    wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping; });
    return !stopping;
}

// A negative result gives just the "broker host:port" prefix, to which callers add their own
// words. errno is passed in as a value because the calls made here could change it.
QString MqttLink::describe(int result, int savedErrno) const
{
    const QString where = QStringLiteral("broker %1:%2").arg(settings.host).arg(settings.port);
    if (result < 0)
        return where;
    if (result == MOSQ_ERR_ERRNO)
        return where + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(savedErrno));
    if (result == MOSQ_ERR_CONN_LOST && savedErrno != 0)
        return where + QStringLiteral(": connection lost (%1)").arg(QString::fromLocal8Bit(std::strerror(savedErrno)));
    return where + QStringLiteral(": ") + QString::fromUtf8(mosquitto_strerror(result));
}

// Runs inside mosquitto_loop() on the network thread, the same thread that reads these fields, so
// no lock is needed.
void MqttLink::onConnect(mosquitto *, void *link, int result)
{
    auto *self = static_cast<MqttLink *>(link);
    self->connackSeen = true;
    self->connackResult = result;
}

void MqttLink::onPublish(mosquitto *, void *link, int messageId)
{
    auto *self = static_cast<MqttLink *>(link);
    // No lock here: the main thread may hold it inside mosquitto_publish.
    // Only finish() sets lastMessageId, in this thread.
    if (self->lastMessageId != 0 && messageId == self->lastMessageId)
        self->lastDelivered = true;
    // Queued so that delivered() is emitted in the object's own thread. The last message is
    // announced this way too.
    QMetaObject::invokeMethod(
        self, [self, messageId] { emit self->delivered(messageId); }, Qt::QueuedConnection);
}
