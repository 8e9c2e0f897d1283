#pragma once

#include "PxuSettings.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class SerialProcessor;

// Reads one PXU's firmware identification and settings through the
// engine's queue, with the same two commands as the settings panel, and
// reports both once the second reply (or its empty give-up) is in.
// Lives in the thread that reads (pxu-cli's main thread, the GUI thread):
// the command observers re-post the replies there.
class SettingsReader : public QObject
{
    Q_OBJECT

public:
    explicit SettingsReader(SerialProcessor *engine, QObject *parent = nullptr);

    void read(const QString &hexId);

signals:
    // settingsValid: a settings reply of that same PXU came.
    void done(const QString &hexId, bool settingsValid, const PxuSettings &settings, bool firmwareValid,
              const QString &firmware);

private:
    void processFirmware(QByteArray reply);
    void processSettings(QByteArray reply);

    SerialProcessor *engine;
    QString reading;
    bool firmwareValid = false;
    QString firmware;
};
