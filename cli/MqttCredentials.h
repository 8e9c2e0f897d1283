#pragma once

#include <QString>

// The broker's user name and password for pxu-cli publish: from a file
// ("username=NAME" and "password=SECRET" lines, everything after the first
// '=' counts, '#' starts a comment line) or, without a file, from the
// credential CredentialName the service manager hands over in
// $CREDENTIALS_DIRECTORY, or else from the environment
// (PublishOptions::UsernameVariable / PasswordVariable). Never
// from the command line, so no process list shows them; the password is
// never printed.
struct MqttCredentials
{
    static constexpr const char *CredentialsDirectoryVariable = "CREDENTIALS_DIRECTORY";
    static constexpr const char *CredentialName = "publish.credentials";

    QString username; // empty: connect without
    QString password;

    // False and *error (naming the file, never its contents) when the file
    // cannot be read or has no user name. *warning: the file is readable by
    // other users.
    static bool load(const QString &file, MqttCredentials *credentials, QString *error, QString *warning);
};
