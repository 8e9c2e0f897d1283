#pragma once

#include "PxuSettingsFields.h"

#include <QByteArray>
#include <QObject>
#include <QQueue>
#include <QString>

namespace Ui {
class MainWindow;
}
class QStatusBar;
class SerialProcessor;
class SettingsPanel;

// What the "PXU Settings" box does with a PXU: reads the selected PXU's
// settings and firmware identification into the fields, writes them back on
// Save, and keeps track of whose settings the fields hold. The fields (and
// Save) are usable only while they hold the selected PXU's own reply, so a
// late reply of a PXU selected before never fills another PXU's panel and
// Save never writes one PXU's values to another.
//
// Lives in the GUI thread. processPxuSettings and processWriteOutcome are
// command reply handlers and may be called from any thread; they re-post
// themselves before touching a widget. Everything else: GUI thread only.
class SettingsPanelController : public QObject
{
    Q_OBJECT

public:
    // The status bar tells the outcome of a write.
    SettingsPanelController(Ui::MainWindow *form, SerialProcessor *engine, QStatusBar *statusBar,
                            QObject *parent = nullptr);

    // Empty fields that belong to no PXU, the delay following its check box.
    void showNothing();
    // Another PXU empties the fields until its own replies are in.
    void setSelectedDevice(const QString &hexId);
    // Reads the selected PXU anew; until its reply is in, the fields hold nothing of it.
    void read();
    // The defaults in the fields; nothing is sent until Save.
    void applyDefaults();
    void openDetectionToggled(bool checked);
    // Writes the fields to the selected PXU if they hold its settings;
    // writeStarted() comes before the commands go out, writeEnded() once
    // the end of the write is answered (or given up on).
    void save();
    // The fields no longer hold what the PXU has (a tracking run changes its mute).
    void markStale();
    // The mute check box follows the action state, but only for fields
    // that hold the selected PXU's settings.
    void setMuteEnabled(bool enabled);
    // After a language change: the field marks' tooltips in the new language.
    void retranslate();

public slots:
    void processPxuSettings(QByteArray serialResponse);
    // The firmware request's reply; an empty one (given up) shows "(no answer)".
    void processFirmwareReply(QByteArray serialResponse);
    void processWriteOutcome(QByteArray serialData);

signals:
    void writeStarted();
    void writeEnded();

private:
    // The PXU whose settings reply filled the fields, or empty.
    void setFieldsFresh(const QString &hexId);
    bool holdsSelected() const;
    // Whether a reply's first two characters name hexId.
    static bool replyComesFrom(const QByteArray &reply, const QString &hexId);

    Ui::MainWindow *ui;
    SerialProcessor *engine;
    QStatusBar *statusBar;
    SettingsPanel *panel;
    QString selectedDeviceId;
    QString settingsReadFrom;        // see setFieldsFresh
    QQueue<QString> firmwareAskedOf; // the PXUs of the firmware requests still open, oldest first
    QString writingTo;               // the PXU of the settings write in flight
    PxuSettingsFields writtenFields; // what that write sent
    QString writeReport;             // a write not stored, told once the PXU is read again
};
