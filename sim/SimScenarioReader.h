#pragma once

#include "SimBusFaults.h"
#include "SimDeviceConfig.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

// Reads the parts of a scenario (device keys, the bus, address lists) out of
// parsed JSON and keeps the first problem as one line:
//   "<source>: <key>: <what> (value <v>)"
// Every reading function returns false once it has failed; `key` is the path
// of the value for that message. Plain value; one thread.
class SimScenarioReader
{
public:
    explicit SimScenarioReader(QString source);

    bool fail(const QString &key, const QString &what, const QJsonValue &value = QJsonValue(QJsonValue::Undefined));
    static QString show(const QJsonValue &v);

    bool integer(const QJsonValue &v, const QString &key, int lo, int hi, int *out);
    bool number(const QJsonValue &v, const QString &key, double lo, double hi, double *out);
    bool boolean(const QJsonValue &v, const QString &key, bool *out);
    bool object(const QJsonValue &v, const QString &key, QJsonObject *out);
    // Exactly `length` printable ASCII characters, or "" (the default).
    bool fixedText(const QJsonValue &v, const QString &key, int length, QByteArray *out);
    // One of `names`; *index is its position in the list.
    bool choice(const QJsonValue &v, const QString &key, const QStringList &names, int *index);
    // A text of minBytes to maxBytes Latin-1 characters without NUL, as bytes.
    static bool latin1Text(const QJsonValue &v, int minBytes, int maxBytes, QByteArray *out);
    // Two hex digits, 00 to FD (FF too when allowBroadcast); upper-cased.
    static bool address(const QString &text, QString *out, bool allowBroadcast);

    // Fills the patch from the device keys of `o`; keys in `extraKeys` are
    // the caller's and are skipped.
    bool device(const QJsonObject &o, const QString &key, SimDeviceConfig *d, const QStringList &extraKeys);
    // "01", "01,05,1A" or "00-FD".
    bool addressList(const QJsonValue &v, const QString &key, QStringList *out);
    bool bus(const QJsonValue &v, SimBusFaults *bus);

    QString error;

private:
    bool style(const QJsonObject &o, const QString &key, SimDeviceConfig *d);

    QString source;
};
