#pragma once

// Names, store keys and resource paths shared by every module. Each literal
// is spelled here once; nothing else in the code base repeats one of them.
// QtCore only, so the serial library can read its tuning keys from here.

#include <QString>

// Application identity
inline const QString APPLICATION_NAME = QStringLiteral("Orvanta Pelorin Dezivid");
inline const QString APPLICATION_BRAND = QStringLiteral("Orvanta");
inline const QString APPLICATION_COMPACT_NAME = QStringLiteral("OrvantaPelorinDezivid");
inline const QString ORGANISATION_NAME = QStringLiteral("Gravinor");
inline const QString APPLICATION_VERSION = QStringLiteral("2.2");
// Name of the executable, the package, its data folder under share/ and its
// folder in the user's configuration folder.
inline const QString PACKAGE_NAME = QStringLiteral("orvanta-pelorin-dezivid");
// The desktop entry's name without ".desktop", so the desktop can match the
// window to its menu entry and icon.
inline const QString DESKTOP_FILE_ID = QStringLiteral("com.gravinor.OrvantaPelorinDezivid");

// Translations: "<compact name>_<language>.qm" in a folder beside the executable
inline const QString TRANSLATIONS_FOLDER = QStringLiteral("translations");
inline const QString TRANSLATION_FILE_PATTERN = APPLICATION_COMPACT_NAME + QStringLiteral("_%1.qm");
inline const QString DEFAULT_LANGUAGE = QStringLiteral("English");

// Per-user settings store (UserSettings)
inline const QString KEY_GEOMETRY = QStringLiteral("position/geometry");
inline const QString KEY_WINDOW_STATE = QStringLiteral("position/windowState");
inline const QString KEY_SCREEN_GEOMETRY = QStringLiteral("position/screenGeometry");
inline const QString KEY_DEVICE_OVERVIEW_TABLE_STATE = QStringLiteral("position/deviceOverviewTableState");
inline const QString KEY_LEFT_AND_RIGHT_LAYOUT_SPLITTER = QStringLiteral("position/leftAndRightLayoutSplitter");
// "PLot" is how earlier releases stored it; keep it so saved layouts are found again.
inline const QString KEY_DEVICE_OVERVIEW_AND_PLOT_SPLITTER = QStringLiteral("position/deviceOverviewAndPLotSplitter");
inline const QString KEY_LANGUAGE = QStringLiteral("translation/language");
inline const QString KEY_COM_PORT = QStringLiteral("serial/comPort");
inline const QString KEY_AUDIO_WARNINGS = QStringLiteral("audio/audioWarnings");
inline const QString KEY_QUICK_START = QStringLiteral("serial/quickStart");
// The site report dialog: what was typed last, for the next visit.
inline const QString KEY_REPORT_SITE = QStringLiteral("report/site");
inline const QString KEY_REPORT_ENGINEER = QStringLiteral("report/engineer");
inline const QString KEY_REPORT_NOTES = QStringLiteral("report/notes");
inline const QString KEY_REPORT_LETTER = QStringLiteral("report/letter");
inline const QString KEY_REPORT_HTML = QStringLiteral("report/html");
// With nothing stored the sound warnings are on, for every reader of the key.
inline constexpr bool DEFAULT_AUDIO_WARNINGS = true;
// Off: every start that scans waits for the scan before the first rows.
inline constexpr bool DEFAULT_QUICK_START = false;

// Embedded resources
inline const QString ALARM_SOUND_RESOURCE = QStringLiteral(":/music/resources/bleep.wav");
inline const QString IMAGE_RESOURCE_FOLDER = QStringLiteral(":/image/resources");
inline const QString ICON_RESOURCE_FOLDER = QStringLiteral(":/icons/resources");
inline const QString LOGO_RESOURCE_SUFFIX = QStringLiteral("LogoCompleteShadowSmall.png");
inline const QString SETTINGS_ICON_RESOURCE = QStringLiteral(":/image/resources/settings.png");
inline const QString FRONT_PANEL_RESOURCE = QStringLiteral(":/image/resources/frontpanel.png");
// Deliberately absent from the resource set: a language without a flag shows no icon.
inline const QString DEFAULT_LANGUAGE_ICON_RESOURCE = QStringLiteral(":/Icons/resources/defaultIcon.png");

// Serial port entry that runs the built-in PXU simulator; stored like a port
// name (untranslated), shown translated in the context "SettingsMenu".
inline constexpr char SIMULATED_BUS_PORT_NAME[] = QT_TRANSLATE_NOOP("SettingsMenu", "Simulated bus");

// Tuning file, read only; InstallLayout::tuningFile() says which one is used.
// TuningValues reads it; each key's value when the file or key is missing
// stands beside it.
inline const QString INI_FILE_NAME = QStringLiteral("settings.ini");
inline const QString INI_TABLE_SETTINGS_GROUP = QStringLiteral("TableSettings");
inline const QString INI_DISCONNECTED_COUNT = QStringLiteral("SerialSettings/DISCONNECTED_COUNT");
inline constexpr int DEFAULT_DISCONNECTED_COUNT = 3;
inline const QString INI_BYTES_RECEIVED_WAIT_TIME = QStringLiteral("SerialSettings/BYTES_RECEIVED_WAIT_TIME");
inline constexpr int DEFAULT_BYTES_RECEIVED_WAIT_TIME = 1500; // ms
inline const QString INI_DISCOVERY_INTERVAL = QStringLiteral("SerialSettings/DISCOVERY_INTERVAL");
inline constexpr int DEFAULT_DISCOVERY_INTERVAL = 5000; // ms, 0: off
inline const QString INI_SHORT_DETECTION_CURRENT = QStringLiteral("ObxTracking/SHORT_DETECTION_CURRENT");
inline constexpr int DEFAULT_SHORT_DETECTION_CURRENT = 220;
inline const QString INI_PRIMARY_OBX_STARTUP_CURRENT = QStringLiteral("ObxTracking/PRIMARY_OBX_STARTUP_CURRENT");
inline constexpr int DEFAULT_PRIMARY_OBX_STARTUP_CURRENT = 11;
inline const QString INI_SECONDARY_OBX_STARTUP_CURRENT = QStringLiteral("ObxTracking/SECONDARY_OBX_STARTUP_CURRENT");
inline constexpr int DEFAULT_SECONDARY_OBX_STARTUP_CURRENT = 11;

// Table colouring
inline const QString DEFAULT_CELL_COLOR_NAME = QStringLiteral("white");
