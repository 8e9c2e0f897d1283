#pragma once

#include <QString>
#include <QStringList>

// The PXUs found on each bus, kept in the per-user store (UserSettings)
// between runs of the window and of pxu-cli, which share it: a bus is a
// serial port by the name the user gave it, or a simulated bus by its
// scenario. Background discovery and the scan look for these first, and
// one of them that is not found is named wherever PXUs are listed. A scan
// that finds nothing leaves the list as it was: a bus that is switched off
// is no reason to forget what is on it.
//
// Plain functions on the per-user store; any thread (QSettings is reentrant).
namespace SeenBeforePxus {

// The addresses stored for port, in address order.
QStringList forPort(const QString &port);
// Replaces the list of port with hexIds; an empty list changes nothing.
void store(const QString &port, const QStringList &hexIds);
// The port stored last; empty when none.
QString lastPort();
// The PXUs of expected that are not in found, in address order, each once.
QStringList missing(const QStringList &expected, const QStringList &found);

} // namespace SeenBeforePxus
