#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

struct mosquitto;

// Where and how MqttLink connects.
struct MqttLinkSettings
{
    QString host;
    int port = 1883;
    bool tls = false;
    QString caFile; // empty with tls: the system's CAs
    QString certFile;
    QString keyFile;
    QString username; // empty: no user name is sent
    QString password;
    QString clientId;
    QString willTopic; // the broker publishes willPayload there (retained, QoS 1) when the link dies
    QByteArray willPayload;
    int keepAliveSeconds = 30;
    int maxInFlight = 100;
    int firstRetryMs = 1000; // back-off between tries, doubled up to lastRetryMs
    int lastRetryMs = 60000;
    int connackTimeoutMs = 10000;
};

// One client connection to an MQTT broker through libmosquitto, publishing
// only (QoS 1): it subscribes to nothing. It runs a network thread of its
// own that connects, keeps the connection alive and, after the first
// connection has been made, reconnects with back-off whenever it breaks.
// Every connection is a fresh client session: a message handed over on a
// connection that broke is not sent again by the library, so its owner
// sends it again (see publish() and disconnected()).
//
// Threads: create, call and destroy in one thread (the main thread); its
// signals are emitted there, queued from the network thread in the order
// things happened on the wire.
class MqttLink : public QObject
{
    Q_OBJECT

public:
    explicit MqttLink(const MqttLinkSettings &settings, QObject *parent = nullptr);
    // close() without a last message, if it was not called.
    ~MqttLink() override;

    // Starts the network thread and the first connection.
    void open();
    // Hands a message to the current connection; returns its id (above 0),
    // which delivered() names once the broker has it, or 0 when there is no
    // connection. Ids belong to one connection: after disconnected() every
    // id not yet delivered will never be.
    int publish(const QString &topic, const QByteArray &payload, bool retain);
    bool isConnected() const;
    // Connections made so far (the first one included).
    int connectionCount() const;

    // Ends the link: on a working connection publishes the retained last
    // message (when topic is not empty), waits up to timeoutMs for the
    // broker to have it and disconnects cleanly, so the will is not sent.
    // Waits for the network thread. True when the last message was delivered.
    bool close(const QString &topic = QString(), const QByteArray &payload = QByteArray(), int timeoutMs = 0);

signals:
    void connected();
    // A working connection broke, or a later try failed; the next try follows
    // after the back-off. reason: in the library's or the system's words.
    void disconnected(const QString &reason);
    // The first connection could not be made (refused, unreachable, bad
    // credentials, TLS); the link has ended and tries nothing more.
    void failed(const QString &reason);
    void delivered(int messageId);

private:
    // Network thread.
    void run();
    mosquitto *createClient(QString *reason);
    QString waitForConnack(mosquitto *client);
    QString keepConnected(mosquitto *client);
    void finish(mosquitto *client);
    bool waitBeforeRetry(int ms);
    QString describe(int result, int savedErrno) const;
    static void onConnect(mosquitto *, void *link, int result);
    static void onPublish(mosquitto *, void *link, int messageId);

    const MqttLinkSettings settings;
    std::thread network;

    mutable std::mutex mutex; // guards the members up to wake
    mosquitto *client = nullptr;
    bool linkUp = false;
    bool stopping = false;
    int connections = 0;
    QString lastTopic;
    QByteArray lastPayload;
    int lastTimeoutMs = 0;
    std::condition_variable wake;

    // Network thread only.
    bool connackSeen = false;
    int connackResult = -1;
    int lastMessageId = 0;
    bool lastDelivered = false;
};
