/*
 * Runs a mosquitto process for tests: start() writes a config into the temporary folder, launches
 * the broker with it and probes the port until a connection succeeds. Password, TLS and
 * persistence settings reach the broker only through writeConfig(), so they have to be set before
 * start(). The port and the folder outlive stop(), so a later start() comes back at the same
 * address. What the broker prints gathers in output across runs.
 */
#include "BrokerFixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const char MOSQUITTO[] = "/usr/sbin/mosquitto";
const char MOSQUITTO_PASSWD[] = "/usr/bin/mosquitto_passwd";
const int StartLimitMs = 10000;

// Makes one TCP connection to the loopback address and closes it at once, without sending any
// MQTT. Success shows that the listener is up, not that a client would be let in.
bool accepts(int port)
{
    const int socketFd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socketFd < 0)
        return false;
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(socketFd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(socketFd);
    return ok;
}

} // namespace

BrokerFixture::BrokerFixture()
{
    process.setProcessChannelMode(QProcess::MergedChannels);
}

BrokerFixture::~BrokerFixture()
{
    stop();
}

void BrokerFixture::requirePassword(const QString &user, const QString &password)
{
    passwordUser = user;
    passwordSecret = password;
}

int BrokerFixture::freePort()
{
    const int socketFd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socketFd < 0)
        return 0;
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    // Port 0 makes the kernel choose an unused port at bind(), and getsockname() reads the choice
    // back. The socket is closed before returning, so the port is not reserved and another process
    // could still take it. 0 is returned on failure.
    address.sin_port = 0;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(socketFd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
        && ::getsockname(socketFd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(socketFd);
    return port;
}

bool BrokerFixture::writeConfig()
{
    QByteArray config;
    config += "listener " + QByteArray::number(brokerPort) + " 127.0.0.1\n";
    // Started as root, the broker would switch to its own user, who cannot
    // read this folder.
    if (::getuid() == 0)
        config += "user root\n";
    config += "set_tcp_nodelay true\n";
    // useTls() fills the list with all three paths at once, so a non-empty list always has indexes
    // 0 to 2.
    if (!tlsFiles.isEmpty()) {
        config += "cafile " + tlsFiles.at(0).toUtf8() + "\ncertfile " + tlsFiles.at(1).toUtf8() + "\nkeyfile "
                  + tlsFiles.at(2).toUtf8() + "\n";
        config += tlsClientCertificate ? "require_certificate true\n" : "require_certificate false\n";
    }
    // Every message a slow or absent subscriber has not taken yet is kept.
    config += "max_queued_messages 0\n";
    config += "log_type error\nlog_type warning\nlog_type notice\nlog_dest stdout\n";
    if (persistent) {
        config += "persistence true\n";
        config += "persistence_location " + dir.path().toUtf8() + "/\n";
    }
    if (passwordUser.isEmpty()) {
        config += "allow_anonymous true\n";
    } else {
        const QString passwords = dir.filePath(QStringLiteral("passwords"));
        // Created at the first start that needs it and reused by restarts, so credentials changed
        // later do not reach an existing file.
        if (!QFile::exists(passwords)) {
            const int status = QProcess::execute(QString::fromLatin1(MOSQUITTO_PASSWD),
                                                 {"-b", "-c", passwords, passwordUser, passwordSecret});
            // execute() waits for the tool; a negative status means that it could not be run or
            // crashed.
            if (status != 0) {
                lastError = QStringLiteral("mosquitto_passwd failed with %1").arg(status);
                return false;
            }
        }
        config += "allow_anonymous false\npassword_file " + passwords.toUtf8() + "\n";
    }
    QFile file(dir.filePath(QStringLiteral("mosquitto.conf")));
    // A short write counts as a failure too, so the broker is not launched on a truncated config.
    if (!file.open(QIODevice::WriteOnly) || file.write(config) != config.size()) {
        lastError = QStringLiteral("cannot write %1").arg(file.fileName());
        return false;
    }
    return true;
}

bool BrokerFixture::start()
{
    if (isRunning())
        return true;
    if (!dir.isValid()) {
        lastError = QStringLiteral("no temporary folder");
        return false;
    }
    // Chosen only while still 0, which keeps url() the same after a restart.
    if (brokerPort == 0)
        brokerPort = freePort();
    if (brokerPort == 0 || !writeConfig())
        return false;
    process.start(QString::fromLatin1(MOSQUITTO), {"-c", dir.filePath(QStringLiteral("mosquitto.conf"))});
    if (!process.waitForStarted(StartLimitMs)) {
        lastError = QStringLiteral("mosquitto did not start: %1").arg(process.errorString());
        return false;
    }
    QElapsedTimer waited;
    waited.start();
    // A started process may not be listening yet, so the port is tried every 10 ms. The loop gives
    // up early if the broker exits, for example over a rejected config, and its own output becomes
    // part of the error.
    while (!accepts(brokerPort)) {
        if (process.state() != QProcess::Running || waited.elapsed() > StartLimitMs) {
            lastError = QStringLiteral("mosquitto on port %1 takes no connections: %2")
                            .arg(brokerPort)
                            .arg(QString::fromLocal8Bit(log()));
            return false;
        }
        QThread::msleep(10);
    }
    return true;
}

void BrokerFixture::freeze()
{
    if (isRunning())
        ::kill(pid_t(process.processId()), SIGSTOP);
}

void BrokerFixture::thaw()
{
    if (isRunning())
        ::kill(pid_t(process.processId()), SIGCONT);
}

void BrokerFixture::stop()
{
    if (!isRunning())
        return;
    // Pending first, so the broker ends as soon as it runs again.
    process.terminate();
    thaw();
    // If SIGTERM has no effect within the limit, SIGKILL ends the process; the broker then gets no
    // chance to write its store.
    if (!process.waitForFinished(StartLimitMs)) {
        process.kill();
        process.waitForFinished(StartLimitMs);
    }
    output += process.readAll();
}

QByteArray BrokerFixture::log()
{
    // readAll() empties the process buffer, so the text is appended to output and each call
    // returns everything since the first start.
    output += process.readAll();
    return output;
}
