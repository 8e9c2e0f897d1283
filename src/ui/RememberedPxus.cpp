#include "RememberedPxus.h"

#include "Constants.h"
#include "SerialProcessor.h"
#include "UserSettings.h"

#include <QUrl>

namespace {

const QString Group = QStringLiteral("rememberedPxus");

// A port name holds slashes ("/dev/ttyUSB0"), which QSettings reads as groups.
QString keyFor(const QString &port)
{
    return Group + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(port));
}

} // namespace

namespace RememberedPxus {

QStringList forPort(const QString &port)
{
    return UserSettings().value(keyFor(port)).toStringList();
}

void store(const QString &port, const QStringList &hexIds)
{
    if (hexIds.isEmpty() || port.isEmpty())
        return;
    QStringList sorted = hexIds;
    sorted.sort();
    UserSettings().setValue(keyFor(port), sorted);
}

void handToEngine(SerialProcessor *engine, const QString &port)
{
    const QStringList seenBefore = forPort(port);
    engine->setRememberedDevices(seenBefore);
    // Used only by a start that scans; an empty list leaves the start as it is.
    engine->setQuickStartDevices(UserSettings().quickStart() ? seenBefore : QStringList());
}

} // namespace RememberedPxus
