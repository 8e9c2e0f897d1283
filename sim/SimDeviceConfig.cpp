/*
 * Spells a request's kind and number as the text key that SimDevice::handle() looks up in its
 * refused and unanswered sets.
 */
#include "SimDeviceConfig.h"

QString SimDeviceConfig::requestKey(SimRequestKind kind, int number)
{
    // Only the low byte counts: 3 gives "03", 0x14 gives "14".
    const QString nn = QStringLiteral("%1").arg(number & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    switch (kind) {
    case SimRequestKind::Poll:
        return QStringLiteral("p");
    case SimRequestKind::Request:
        return QStringLiteral("r") + nn;
    case SimRequestKind::Change:
        return QStringLiteral("c") + nn;
    case SimRequestKind::Execute:
        return QStringLiteral("x") + nn;
    case SimRequestKind::Unknown:
        break;
    }
    return QString();
}
