#pragma once

#include <QString>
#include <QStringList>

// The PXUs found on each serial port, kept in the per-user store between
// runs, so background discovery can look for them first when a scan
// missed one (a PXU still booting, a damaged reply). A scan that finds
// nothing leaves the list as it was: a bus that is switched off is no
// reason to forget what is on it.
//
// Plain functions on the per-user store (UserSettings); GUI thread.
class SerialProcessor;

namespace RememberedPxus {

// The addresses stored for port (its name as the user chose it), in address order.
QStringList forPort(const QString &port);
// Replaces the list of port with hexIds; an empty list changes nothing.
void store(const QString &port, const QStringList &hexIds);
// Before a run on port starts: the engine's seen-before addresses, and,
// with quick start on (UserSettings), the PXUs a start that scans shows at once.
void handToEngine(SerialProcessor *engine, const QString &port);

} // namespace RememberedPxus
