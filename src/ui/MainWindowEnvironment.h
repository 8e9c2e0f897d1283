#pragma once

#include <QString>
#include <QStringList>

// What a caller may vary about the main window's surroundings. The program
// uses the defaults; tests shorten the engine's and the tracking window's
// intervals so a bus scan or a tracking run takes a moment, and point the
// settings dialog at their own translation files.
struct MainWindowEnvironment
{
    // Engine intervals are divided by this (see SerialProcessor::setTimeScaleForTesting).
    double engineTimeScale = 1.0;
    // Where the settings dialog looks for translation files; empty: its default place.
    QString translationsFolder;
    // Tracking window intervals are divided by this (see TrackingTimeScale).
    double trackingTimeScale = 1.0;
    // PXUs the first run polls at once instead of scanning for them
    // (SerialProcessor::setInitialDevices), for tests that do not check the
    // scan; a later start or reload scans. Empty: the first run scans.
    QStringList initialDevices = {};
};
