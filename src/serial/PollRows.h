#pragma once

#include "PxuState.h"
#include "PxuStatus.h"
#include "RowConfirmation.h"
#include "SettingsCompliance.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The data rows of one PXU's poll and what in them stands confirmed: the
// Check Settings flag from its settings replies (SettingsCompliance), the
// rows a damaged line leaves unconfirmed until a second read agrees
// (RowConfirmation), and whether the sample may announce a state change.
// The engine emits what this builds.
//
// Threads: engine thread only.
class PollRows
{
public:
    // Where the rows come from.
    enum class Source {
        Reply,          // the status and name replies
        NameUnanswered, // the status reply; the name is the last one confirmed
        Disconnected    // the engine's own record of a silent PXU
    };

    struct Sample
    {
        QList<QStringList> rows;
        int unconfirmed = 0; // UnconfirmedRows mask
        // Among the unconfirmed rows is a state or code, not only readings.
        bool stateUnconfirmed = false;
        PxuState effective = Disconnected;
        // False while the mode is unconfirmed: one damaged reply must not announce a Fault.
        bool announcesState = true;
        // The PXU itself is not yet confirmed (a quick start's scan has not
        // reached it): every data row is marked and no state is announced.
        void markPxuUnconfirmed();
    };

    Sample build(const QString &hexId, const QString &deviceName, const PxuStatus &status, const QString &seconds,
                 const QString &milliseconds, Source source, bool lineDamaged);
    // The unconfirmed rows of a status reply before its name comes (for
    // the exchange record); nothing is remembered. *stateChange as in
    // Sample::stateUnconfirmed.
    int statusMask(const QString &hexId, const PxuStatus &status, const QString &seconds, const QString &milliseconds,
                   bool lineDamaged, bool *stateChange) const;
    // A settings reply of hexId; an undecodable one changes nothing.
    void takeSettings(const QString &hexId, const QByteArray &reply);
    // The PXU's name as last confirmed; empty when none is known.
    QString confirmedName(const QString &hexId) const { return confirmation.confirmedName(hexId); }
    // A start: nothing known of any PXU.
    void clear();

private:
    SettingsCompliance compliance;
    RowConfirmation confirmation;
};
