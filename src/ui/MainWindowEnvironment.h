#pragma once

#include <QString>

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
};
