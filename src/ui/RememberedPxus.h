#pragma once

#include <QString>

// Hands the PXUs seen before on a port (SeenBeforePxus, the one store the
// window and pxu-cli share) to the engine before a run starts. GUI thread.
class SerialProcessor;

namespace RememberedPxus {

// Before a run on port starts: the engine's seen-before addresses, and,
// with quick start on (UserSettings), the PXUs a start that scans shows at once.
void handToEngine(SerialProcessor *engine, const QString &port);

} // namespace RememberedPxus
