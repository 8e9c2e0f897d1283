/*
 * Queues two reads for one PXU and joins their replies into a single done() signal. The firmware
 * reply is only stored; the settings reply ends the read.
 */
#include "SettingsReader.h"

#include "ExecuteCommand.h"
#include "PxuDecoding.h"
#include "PxuProtocol.h"
#include "RequestCommand.h"
#include "SerialProcessor.h"

SettingsReader::SettingsReader(SerialProcessor *engine, QObject *parent)
    : QObject(parent)
    , engine(engine)
{
}

void SettingsReader::read(const QString &hexId)
{
    reading = hexId;
    firmwareValid = false;
    firmware.clear();
    // Queued before the settings read, because done() goes out with the settings reply and takes
    // along whatever firmware text is stored by then.
    engine->addExternalCommand(
        new RequestCommand(hexId, PxuCommandNumber::FirmwareId, QByteArray(), this, &SettingsReader::processFirmware));
    engine->addExternalCommand(new ExecuteCommand(hexId, PxuCommandNumber::ReadSettings, QByteArray(), this,
                                                  &SettingsReader::processSettings));
}

void SettingsReader::processFirmware(QByteArray reply)
{
    const PxuTextReply text = decodeTextReply(reply);
    firmwareValid = text.valid;
    firmware = text.text;
}

void SettingsReader::processSettings(QByteArray reply)
{
    const PxuSettingsReply decoded = decodeSettingsReply(reply);
    // Only a reply of the PXU asked counts as its settings.
    const bool valid = decoded.valid && decoded.settings.address == reading.toInt(nullptr, 16);
    // An invalid reply hands out default settings, so a receiver must look at settingsValid first.
    emit done(reading, valid, valid ? decoded.settings : PxuSettings(), firmwareValid, firmware);
}
