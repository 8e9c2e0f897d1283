/*
 * Fills in the broker login from the first source that applies: the named file, a credential file
 * in the service manager's directory, or two environment variables. The handed-over file goes
 * through the same parser as a named one, and the caller's struct is written only on success.
 */
#include "MqttCredentials.h"

#include "PublishOptions.h"

#include <QFile>
#include <QFileInfo>

bool MqttCredentials::load(const QString &file, MqttCredentials *credentials, QString *error, QString *warning)
{
    MqttCredentials c;
    if (file.isEmpty()) {
        // A service manager's credential, private to this run.
        const QString directory = qEnvironmentVariable(CredentialsDirectoryVariable);
        const QString handed = directory + QLatin1Char('/') + QLatin1String(CredentialName);
        // Recurses once at most, as this path is never empty. An error in the handed-over file is
        // final; the environment is not tried after it.
        if (!directory.isEmpty() && QFileInfo::exists(handed))
            return load(handed, credentials, error, warning);
        // Unset variables give empty strings, and load() still succeeds: the link then connects
        // without a user name.
        c.username = qEnvironmentVariable(PublishOptions::UsernameVariable);
        c.password = qEnvironmentVariable(PublishOptions::PasswordVariable);
        *credentials = c;
        return true;
    }
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot read the credentials file %1: %2").arg(file, in.errorString());
        return false;
    }
    const QFile::Permissions others = QFile::ReadGroup | QFile::ReadOther;
    // Only a warning; the file is still used.
    if (QFileInfo(file).permissions() & others)
        *warning = QStringLiteral("the credentials file %1 can be read by other users").arg(file);
    while (!in.atEnd()) {
        // Trailing white space and the line end are no part of a password.
        const QString line = QString::fromUtf8(in.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Without a '=' this is -1 and left() returns the whole line, so the tests for equals > 0
        // keep a bare "username" from passing as a key. Only the first '=' splits: "password=a=b"
        // gives "a=b".
        const int equals = line.indexOf(QLatin1Char('='));
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1);
        if (equals > 0 && key == QLatin1String("username"))
            c.username = value.trimmed();
        else if (equals > 0 && key == QLatin1String("password"))
            c.password = value.trimmed();
        else {
            *error = QStringLiteral("the credentials file %1 holds a line that is neither username= nor password=")
                         .arg(file);
            return false;
        }
    }
    // A missing password is accepted; a missing user name is not.
    if (c.username.isEmpty()) {
        *error = QStringLiteral("the credentials file %1 has no username= line").arg(file);
        return false;
    }
    *credentials = c;
    return true;
}
