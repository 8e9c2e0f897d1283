#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

// Which PXUs show Check Settings: those whose last settings reply was not
// compliant. Settings change only when written, so a damaged reply that
// passes the check must not flip the flag for one cycle: a change counts
// once the next settings reply agrees. The first reply of a PXU counts at once.
//
// Threads: engine thread only.
class SettingsCompliance
{
public:
    // A start: no PXU's settings seen yet.
    void clear();
    // A decoded settings reply of hexId.
    void take(const QString &hexId, bool compliant);
    // hexId's rows carry Check Settings.
    bool needsCheck(const QString &hexId) const { return checkList.contains(hexId); }

private:
    QStringList checkList;         // not compliant, in the order first seen
    QSet<QString> seen;            // PXUs whose settings have been taken
    QMap<QString, bool> toConfirm; // a changed compliance, seen once
};
