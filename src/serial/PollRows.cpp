/*
 * Combines a decoded status with what earlier replies established, giving the rows of one sample
 * and a bit mask of those still in doubt. takeSettings() updates the compliance record that
 * build() and statusMask() consult, so a settings reply affects only samples built after it.
 * build() runs its rows through the confirmation record, statusMask() only peeks at it, and
 * clear() empties both records.
 */
#include "PollRows.h"

#include "PxuDataRows.h"
#include "PxuDecoding.h"
#include "PxuRowBuilder.h"
#include "UnconfirmedRows.h"

PollRows::Sample PollRows::build(const QString &hexId, const QString &deviceName, const PxuStatus &status,
                                 const QString &seconds, const QString &milliseconds, Source source, bool lineDamaged)
{
    Sample sample;
    // Read once so that the effective state and the mode row rest on the same flag.
    const bool settingsToCheck = compliance.needsCheck(hexId);
    sample.effective = PxuRowBuilder::effectiveState(status, settingsToCheck);
    sample.rows = PxuRowBuilder::build(hexId, deviceName, status, seconds, milliseconds, settingsToCheck);
    // The rows of a silent PXU are the engine's own record, not a reply.
    if (source != Source::Disconnected)
        sample.unconfirmed = confirmation.take(hexId, sample.rows, lineDamaged, &sample.stateUnconfirmed);
    if (source == Source::NameUnanswered) {
        sample.unconfirmed = UnconfirmedRows::with(sample.unconfirmed, PxuDataRows::NameRow);
        sample.stateUnconfirmed = true;
    }
    // Only doubt about the mode row holds back the announcement; doubt about another row alone
    // does not.
    sample.announcesState = !UnconfirmedRows::contains(sample.unconfirmed, PxuDataRows::ModeRow);
    return sample;
}

// The loop stops before TimestampRow, whose texts come from the poll cycle and not from the PXU.
void PollRows::Sample::markPxuUnconfirmed()
{
    for (int row = PxuDataRows::DeviceIdRow; row < PxuDataRows::TimestampRow; ++row)
        unconfirmed = UnconfirmedRows::with(unconfirmed, row);
    stateUnconfirmed = true;
    announcesState = false;
}

int PollRows::statusMask(const QString &hexId, const PxuStatus &status, const QString &seconds,
                         const QString &milliseconds, bool lineDamaged, bool *stateChange) const
{
    // The name comes with the next reply: the confirmed one stands in.
    const QList<QStringList> rows = PxuRowBuilder::build(hexId, confirmation.confirmedName(hexId), status, seconds,
                                                         milliseconds, compliance.needsCheck(hexId));
    return confirmation.peek(hexId, rows, lineDamaged, stateChange) & ~(1 << PxuDataRows::NameRow);
}

void PollRows::takeSettings(const QString &hexId, const QByteArray &reply)
{
    const PxuSettingsReply settings = decodeSettingsReply(reply);
    if (settings.valid)
        compliance.take(hexId, settingsCompliant(settings.settings));
}

void PollRows::clear()
{
    compliance.clear();
    confirmation.clear();
}
