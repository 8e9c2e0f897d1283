/*
 * Shows the settings and firmware of one PXU from a single run of the reader. begin() starts it,
 * and processRead() gets both parts in one call, prints them and sets the result. print() is
 * static and works on the fields alone, so SetCommand shows its read-back in the same layout.
 */
#include "SettingsCommand.h"

#include "BusSession.h"
#include "CliOutput.h"
#include "PxuJson.h"
#include "PxuSettingsFields.h"
#include "SettingsReader.h"

SettingsCommand::SettingsCommand(const CliOptions &options, BusSession *bus, CliOutput *output, QObject *parent)
    : CliCommand(options, bus, output, parent)
    , reader(new SettingsReader(bus->engine(), this))
{
    connect(reader, &SettingsReader::done, this, &SettingsCommand::processRead);
}

void SettingsCommand::begin(const QStringList &found)
{
    if (!reportUnknown(options.ids, found).isEmpty()) {
        finish(NotAllAnswered);
        return;
    }
    // Only the first ID is read, and first() needs the list to be non-empty.
    reader->read(options.ids.first());
}

void SettingsCommand::print(CliOutput *output, const QString &hexId, const PxuSettingsFields &fields,
                            const QString &firmware)
{
    QJsonObject object = PxuJson::fromSettings(fields);
    object.insert(QStringLiteral("id"), hexId);
    object.insert(QStringLiteral("firmware"), PxuJson::textOrNull(firmware));
    output->object(object);
    output->text(QStringLiteral("PXU %1").arg(hexId));
    for (const QString &key : PxuSettingsFields::keys()) {
        const QString mark =
            fields.withinLimits(key)
                ? QString()
                : QStringLiteral("  (outside the panel's limits, %1)").arg(PxuSettingsFields::valueRule(key));
        // The colon is padded along with the key: a key of 10 characters takes 11 columns and 16
        // blanks, so the values line up.
        output->text(
            QStringLiteral("  %1 %2%3").arg((key + QLatin1Char(':')).leftJustified(27), fields.value(key), mark));
    }
    output->text(QStringLiteral("  %1 %2").arg(QStringLiteral("firmware:").leftJustified(27), firmware));
}

void SettingsCommand::timedOut(const QString &within)
{
    // value(0) gives an empty string for an empty list, where first() must not be called.
    output->error(QStringLiteral("no settings from PXU %1 %2").arg(options.ids.value(0), within));
    finish(NotAllAnswered);
}

void SettingsCommand::processRead(const QString &hexId, bool settingsValid, const PxuSettings &settings,
                                  bool firmwareValid, const QString &firmware)
{
    if (!settingsValid) {
        output->error(QStringLiteral("no settings from PXU %1").arg(hexId));
        finish(NotAllAnswered);
        return;
    }
    print(output, hexId, PxuSettingsFields::fromSettings(settings), firmware);
    // Settings without a firmware answer are still printed, but the run does not count as a
    // success.
    if (!firmwareValid) {
        output->error(QStringLiteral("no firmware identification from PXU %1").arg(hexId));
        finish(NotAllAnswered);
        return;
    }
    finish(Success);
}
