#pragma once

#include <QString>
#include <QStringList>

// The options of pxu-cli publish, parsed and checked before the bus is
// touched. CliOptions hands over every word that isPublishWord() accepts
// (with its value); parse() then checks them together.
//
//   --broker mqtt://HOST[:PORT] | mqtts://HOST[:PORT]   (required)
//   --site NAME  --topic-prefix P  --queue-size N  --link-every S
//   --cafile FILE  --cert FILE  --key FILE  --credentials-file FILE
//   --discovery  --discovery-prefix P  --config FILE
//
// --config FILE holds "key = value" lines (a long option without its
// dashes: "broker = mqtt://...", "port = /dev/ttyUSB0", "discovery = true");
// expandConfig() turns them into options placed before the command line's
// own, so the command line wins. User name and password never come from
// the command line: only from --credentials-file or the environment
// (UsernameVariable, PasswordVariable), see MqttCredentials.
struct PublishOptions
{
    static constexpr const char *UsernameVariable = "OPD_MQTT_USERNAME";
    static constexpr const char *PasswordVariable = "OPD_MQTT_PASSWORD";
    static constexpr int DefaultQueueSize = 100000;
    static constexpr int MaxQueueSize = 10000000;
    static constexpr int DefaultLinkEverySeconds = 10;

    QString host;
    int port = 1883;
    bool tls = false; // mqtts:// or --cafile
    QString site;     // default: the machine's host name
    QString topicPrefix = QStringLiteral("pxu");
    int queueSize = DefaultQueueSize;
    int linkEverySeconds = DefaultLinkEverySeconds;
    QString caFile;
    QString certFile;
    QString keyFile;
    QString credentialsFile;
    bool discovery = false;
    QString discoveryPrefix = QStringLiteral("discovery");

    // The word at args[*i] is a publish option: appends it, with its value
    // (the next word when not given with '='), to *taken and advances *i.
    // False when it is not one. A missing value is left for parse() to name.
    static bool takePublishWord(const QStringList &args, int *i, QStringList *taken);

    // Replaces every "--config FILE" (or --config=FILE) of args by the file's
    // options, put in front of the rest. False and *error for a file that
    // cannot be read or holds a line that is not "key = value".
    static bool expandConfig(const QStringList &args, QStringList *expanded, QString *error);

    // The words takePublishWord() collected. False and *error for a usage error.
    static bool parse(const QStringList &words, PublishOptions *options, QString *error);

    static QString helpText();
};
