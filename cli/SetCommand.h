#pragma once

#include "CliCommand.h"
#include "PxuSettings.h"
#include "PxuSettingsFields.h"

class SettingsReader;

// pxu-cli set ID key=value...: changes settings with the settings panel's
// fields and rules. Nothing is written that was not first read from that
// same PXU in this run: it reads the settings, applies the changes to them,
// writes them all (as the panel's Save does), and reads them back to
// verify. The mute of a PXU in service mode is not changed, as in the panel.
class SetCommand : public CliCommand
{
    Q_OBJECT

public:
    SetCommand(const CliOptions &options, BusSession *bus, CliOutput *output, QObject *parent = nullptr);

    void begin(const QStringList &found) override;

private:
    void processRead(const QString &hexId, bool settingsValid, const PxuSettings &settings, bool firmwareValid,
                     const QString &firmware);
    void processEndOfWrite(QByteArray reply);
    void verify(const PxuSettings &settings, const QString &firmware);

    void write();

    enum Step { Reading, AwaitingState, Writing, Verifying };
    SettingsReader *reader;
    QString hexId;
    Step step = Reading;
    PxuSettingsFields before;
    PxuSettingsFields expected;
    bool stateKnown = false;
    int pxuState = 0;
};
