#pragma once

#include <QSettings>
#include <QString>

// The per-user store (window layout, language, port, sound warnings,
// remembered PXUs): one place that knows where it lies, so every reader and
// writer opens the same file. The key names themselves are in Constants.h;
// the keys read in more than one place, with their defaults, have a reader
// here so the places agree on them.
//
// A short-lived value, as QSettings is: open one where it is needed. Safe in
// any thread (QSettings is reentrant and synchronises its file).
class UserSettings : public QSettings
{
public:
    UserSettings();

    // Whether the sound warnings are on; on when nothing is stored.
    bool audioWarnings() const;
    // The serial port the user chose last; empty when none is stored.
    QString comPort() const;
    // Whether a start shows the PXUs seen before while it scans; off when nothing is stored.
    bool quickStart() const;
};
