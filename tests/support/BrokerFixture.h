#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A real MQTT broker (Debian's mosquitto) for a test or a benchmark, on
// 127.0.0.1 only, on a free port picked at the first start and kept across
// restarts. Its config, password file and store live in a temporary folder.
//
//   BrokerFixture broker;
//   broker.requirePassword("site", "secret");   // optional, before start()
//   broker.keepStore();                         // sessions survive a restart
//   QVERIFY2(broker.start(), qPrintable(broker.errorString()));
//   ... broker.url() ...
//   broker.stop(); broker.start();              // same port again
//
// stop() ends the broker with SIGTERM, so with keepStore() it writes its
// store (retained messages, the persistent sessions and the messages queued
// for them) and a restart goes on from there. The test's thread only.
class BrokerFixture
{
public:
    BrokerFixture();
    ~BrokerFixture();
    BrokerFixture(const BrokerFixture &) = delete;
    BrokerFixture &operator=(const BrokerFixture &) = delete;

    // Anonymous clients are refused; user may connect with password.
    void requirePassword(const QString &user, const QString &password);
    void keepStore() { persistent = true; }
    // The listener speaks TLS only, with this certificate and key; with
    // requireCertificate a client must show one signed by caFile.
    void useTls(const QString &caFile, const QString &certFile, const QString &keyFile, bool requireCertificate)
    {
        tlsFiles = QStringList{caFile, certFile, keyFile};
        tlsClientCertificate = requireCertificate;
    }

    // Starts the broker and waits until it takes connections.
    bool start();
    // SIGTERM (after SIGCONT for a frozen broker): what the broker has not
    // read off its sockets yet is never acknowledged.
    void stop();
    // SIGSTOP: the broker hangs with its connections open; clients' messages
    // pile up unacknowledged until stop() or thaw().
    void freeze();
    void thaw();
    bool isRunning() const { return process.state() == QProcess::Running; }

    int port() const { return brokerPort; }
    QString url() const
    {
        return QStringLiteral("%1://127.0.0.1:%2")
            .arg(tlsFiles.isEmpty() ? QLatin1String("mqtt") : QLatin1String("mqtts"))
            .arg(brokerPort);
    }
    QString errorString() const { return lastError; }
    // What the broker wrote so far.
    QByteArray log();

    // A port on 127.0.0.1 nobody listens on right now.
    static int freePort();

private:
    bool writeConfig();

    QTemporaryDir dir;
    QProcess process;
    QByteArray output;
    int brokerPort = 0;
    bool persistent = false;
    QStringList tlsFiles; // CA, certificate, key
    bool tlsClientCertificate = false;
    QString passwordUser;
    QString passwordSecret;
    QString lastError;
};
