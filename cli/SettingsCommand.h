#pragma once

#include "CliCommand.h"
#include "PxuSettings.h"

class SettingsReader;
struct PxuSettingsFields;

// pxu-cli settings ID: the PXU's settings and firmware identification, as
// the settings panel reads them, under the field keys that set takes. Values
// are shown as the PXU holds them; one outside the panel's limits is marked.
class SettingsCommand : public CliCommand
{
    Q_OBJECT

public:
    SettingsCommand(const CliOptions &options, BusSession *bus, CliOutput *output, QObject *parent = nullptr);

    void begin(const QStringList &found) override;
    // Its two reads are all it needs.
    OwnExchanges::Polls ownExchanges() const override { return OwnExchanges::Polls::None; }

    // Text lines "key: value" and the JSON object of one PXU's settings.
    static void print(CliOutput *output, const QString &hexId, const PxuSettingsFields &fields,
                      const QString &firmware);

private:
    void processRead(const QString &hexId, bool settingsValid, const PxuSettings &settings, bool firmwareValid,
                     const QString &firmware);

    void timedOut(const QString &within) override;

    SettingsReader *reader;
};
