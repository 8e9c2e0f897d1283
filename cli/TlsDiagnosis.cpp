/*
 * Makes a TLS connection of its own to the broker to put the reason for a failure into one
 * sentence. failedCheck() first passes the handshake's certificate errors to describe(), then
 * applies a stricter host-name check, and last watches for a broker that hangs up after the
 * handshake. An empty result means only that no cause was identified, not that the connection
 * works.
 */
#include "TlsDiagnosis.h"

#include "MqttLink.h"

#include <QFile>
#include <QHostAddress>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QStringList>

#include <algorithm>

namespace {

QString caName(const MqttLinkSettings &settings)
{
    return settings.caFile.isEmpty() ? QStringLiteral("the system's CAs") : settings.caFile;
}

QString names(const QSslCertificate &certificate)
{
    // DNS names and IP addresses are listed together; the common name is shown only if the
    // certificate has neither.
    QStringList all = certificate.subjectAlternativeNames().values(QSsl::DnsEntry);
    all += certificate.subjectAlternativeNames().values(QSsl::IpAddressEntry);
    if (all.isEmpty())
        all = certificate.subjectInfo(QSslCertificate::CommonName);
    return all.isEmpty() ? QStringLiteral("no host name") : all.join(QStringLiteral(", "));
}

// The verifier of the library checks the alternative names alone when a
// certificate has any, where QtNetwork also takes the common name.
bool alternativeNamesMiss(const QSslCertificate &certificate, const QString &host)
{
    const auto alternative = certificate.subjectAlternativeNames();
    const QStringList dns = alternative.values(QSsl::DnsEntry);
    const QStringList ips = alternative.values(QSsl::IpAddressEntry);
    // Without alternative names the common name counts, and QtNetwork has already compared that
    // during the handshake.
    if (dns.isEmpty() && ips.isEmpty())
        return false;
    const QHostAddress address(host);
    // A host given as an IP address is matched against IP entries only, so a certificate with
    // nothing but DNS names is a miss. Comparing parsed addresses lets different spellings of one
    // IPv6 address match.
    if (!address.isNull())
        return std::none_of(ips.cbegin(), ips.cend(), [&](const QString &ip) { return QHostAddress(ip) == address; });
    return std::none_of(dns.cbegin(), dns.cend(), [&](const QString &name) {
        // The star stands for exactly one label. For "*.example.com", the host "a.example.com"
        // leaves "example.com" and matches, while "a.b.example.com" leaves "b.example.com" and
        // does not.
        if (name.startsWith(QLatin1String("*.")))
            return host.section(QLatin1Char('.'), 1).compare(name.mid(2), Qt::CaseInsensitive) == 0;
        return host.compare(name, Qt::CaseInsensitive) == 0;
    });
}

QString mismatch(const QSslCertificate &certificate, const MqttLinkSettings &settings)
{
    return QStringLiteral("TLS: the broker's certificate is for %1, not for %2 (host-name mismatch)")
        .arg(names(certificate), settings.host);
}

// The first check that failed, in the order a person would fix them.
QString describe(const QList<QSslError> &errors, const MqttLinkSettings &settings)
{
    // The pointer returned points into errors and is valid only as long as that list.
    const auto find = [&errors](std::initializer_list<QSslError::SslError> kinds) -> const QSslError * {
        for (const QSslError &e : errors) {
            if (std::find(kinds.begin(), kinds.end(), e.error()) != kinds.end())
                return &e;
        }
        return nullptr;
    };
    // The order of these tests decides what is reported: a certificate that is expired and also
    // from an unknown CA is reported as unknown CA.
    if (const QSslError *e =
            find({QSslError::UnableToGetLocalIssuerCertificate, QSslError::UnableToGetIssuerCertificate,
                  QSslError::SelfSignedCertificate, QSslError::SelfSignedCertificateInChain,
                  QSslError::UnableToVerifyFirstCertificate, QSslError::CertificateUntrusted})) {
        return QStringLiteral("TLS: the broker's certificate (issued by %1) is not signed by a CA in %2 (unknown CA)")
            .arg(e->certificate().issuerInfo(QSslCertificate::CommonName).join(QStringLiteral(", ")), caName(settings));
    }
    if (const QSslError *e = find({QSslError::CertificateExpired}))
        return QStringLiteral("TLS: the broker's certificate expired on %1 (expired)")
            .arg(e->certificate().expiryDate().toUTC().toString(Qt::ISODate));
    if (const QSslError *e = find({QSslError::CertificateNotYetValid}))
        return QStringLiteral("TLS: the broker's certificate is not valid before %1 (not yet valid)")
            .arg(e->certificate().effectiveDate().toUTC().toString(Qt::ISODate));
    if (const QSslError *e = find({QSslError::HostNameMismatch}))
        return mismatch(e->certificate(), settings);
    // Any kind of error not listed above ends here, with the library's own text.
    if (!errors.isEmpty())
        return QStringLiteral("TLS: the broker's certificate fails a check: %1").arg(errors.first().errorString());
    return QString();
}

// Leaves the configuration untouched unless both certificate and key load. The result tells
// failedCheck() whether a client certificate was presented at all.
bool loadClientCertificate(const MqttLinkSettings &settings, QSslConfiguration *configuration)
{
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(settings.certFile);
    QFile keyFile(settings.keyFile);
    if (certificates.isEmpty() || !keyFile.open(QIODevice::ReadOnly))
        return false;
    const QByteArray pem = keyFile.readAll();
    // QSslKey has to be told the algorithm, so RSA is tried first and then EC; a key that loads as
    // neither counts as not loaded.
    QSslKey key(pem, QSsl::Rsa);
    if (key.isNull())
        key = QSslKey(pem, QSsl::Ec);
    if (key.isNull())
        return false;
    configuration->setLocalCertificate(certificates.first());
    configuration->setPrivateKey(key);
    return true;
}

} // namespace

// Blocks the calling thread: up to about timeoutMs for the handshake, then at most 2 seconds more.
// With a timeoutMs of 5000 that is about 7 seconds, with 1000 about 2.
QString TlsDiagnosis::failedCheck(const MqttLinkSettings &settings, int timeoutMs)
{
    if (!QSslSocket::supportsSsl())
        return QString();
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // Replaces the default CAs instead of adding to them, so a broker signed by a system CA fails
    // if the file does not hold that CA.
    if (!settings.caFile.isEmpty())
        configuration.setCaCertificates(QSslCertificate::fromPath(settings.caFile));
    const bool clientCertificate = !settings.certFile.isEmpty() && loadClientCertificate(settings, &configuration);
    QSslSocket socket;
    socket.setSslConfiguration(configuration);
    socket.setPeerVerifyName(settings.host);
    socket.connectToHostEncrypted(settings.host, quint16(settings.port));
    if (!socket.waitForEncrypted(timeoutMs)) {
        const QString found = describe(socket.sslHandshakeErrors(), settings);
        if (!found.isEmpty())
            return found;
        // The client certificate is blamed only if one was presented and the handshake itself
        // failed. A refused connection or a timeout has another error code and gives an empty
        // result.
        if (clientCertificate && socket.error() == QAbstractSocket::SslHandshakeFailedError)
            return QStringLiteral("TLS: the broker refused the client certificate %1 (%2)")
                .arg(settings.certFile, socket.errorString());
        return QString();
    }
    if (alternativeNamesMiss(socket.peerCertificate(), settings.host))
        return mismatch(socket.peerCertificate(), settings);
    // Under TLS 1.3 a broker judges the client's certificate after the
    // handshake: its refusal is the first thing it sends.
    if (socket.waitForReadyRead(qMin(timeoutMs, 2000)) || socket.state() == QAbstractSocket::ConnectedState)
        return QString();
    // Reached only if the broker sent no data and the connection is no longer up after the wait. A
    // broker that silently waits for the client's first packet is still connected and has returned
    // above.
    if (clientCertificate)
        return QStringLiteral("TLS: the broker refused the client certificate %1 (%2)")
            .arg(settings.certFile, socket.errorString());
    if (settings.certFile.isEmpty())
        return QStringLiteral("TLS: the broker ended the connection after the handshake; it may want a client "
                              "certificate (--cert and --key): %1")
            .arg(socket.errorString());
    // A certificate file was named but could not be loaded, so neither message above would fit.
    return QString();
}
