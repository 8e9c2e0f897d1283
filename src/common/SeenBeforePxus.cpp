/*
 * Keeps one sorted, duplicate-free id list per port in the user settings, plus the port stored
 * last. Each function opens its own UserSettings, so nothing is held in memory between calls.
 */
#include "SeenBeforePxus.h"

#include "UserSettings.h"

#include <QUrl>

namespace {

const QString Group = QStringLiteral("rememberedPxus");
const QString LastPortKey = QStringLiteral("rememberedPxusLastPort");

// A port name holds slashes ("/dev/ttyUSB0"), which QSettings reads as groups.
QString keyFor(const QString &port)
{
    // "/dev/ttyUSB0" becomes "rememberedPxus/%2Fdev%2FttyUSB0": one key inside the group, with no
    // groups nested below it.
    return Group + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(port));
}

} // namespace

namespace SeenBeforePxus {

QStringList forPort(const QString &port)
{
    if (port.isEmpty())
        return QStringList();
    QStringList ids = UserSettings().value(keyFor(port)).toStringList();
    ids.sort();
    return ids;
}

void store(const QString &port, const QStringList &hexIds)
{
    if (hexIds.isEmpty() || port.isEmpty())
        return;
    QStringList sorted = hexIds;
    sorted.removeDuplicates();
    sorted.sort();
    UserSettings settings;
    settings.setValue(keyFor(port), sorted);
    settings.setValue(LastPortKey, port);
}

QString lastPort()
{
    return UserSettings().value(LastPortKey).toString();
}

QStringList missing(const QStringList &expected, const QStringList &found)
{
    QStringList absent;
    for (const QString &hexId : expected) {
        // Folded first because absent.contains() is case-sensitive: "0a" and "0A" in expected then
        // count as one id and give one entry.
        const QString id = hexId.toUpper();
        if (!found.contains(id, Qt::CaseInsensitive) && !absent.contains(id))
            absent.append(id);
    }
    absent.sort();
    return absent;
}

} // namespace SeenBeforePxus
