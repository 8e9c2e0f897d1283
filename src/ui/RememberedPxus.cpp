#include "RememberedPxus.h"

#include "SeenBeforePxus.h"
#include "SerialProcessor.h"
#include "UserSettings.h"

namespace RememberedPxus {

void handToEngine(SerialProcessor *engine, const QString &port)
{
    const QStringList seenBefore = SeenBeforePxus::forPort(port);
    engine->setRememberedDevices(seenBefore);
    // Used only by a start that scans; an empty list leaves the start as it is.
    engine->setQuickStartDevices(UserSettings().quickStart() ? seenBefore : QStringList());
}

} // namespace RememberedPxus
