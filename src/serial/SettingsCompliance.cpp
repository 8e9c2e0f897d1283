/*
 * Holds back a changed compliance of a PXU until its next settings reply repeats it.
 */
#include "SettingsCompliance.h"

void SettingsCompliance::clear()
{
    checkList.clear();
    seen.clear();
    toConfirm.clear();
}

void SettingsCompliance::take(const QString &hexId, bool compliant)
{
    const bool known = seen.contains(hexId);
    const bool current = !checkList.contains(hexId);
    // With a compliant PXU, replies false, true, false, false flip the flag at the last one only:
    // the true in between drops the first doubt.
    if (known && compliant != current) {
        const auto pending = toConfirm.constFind(hexId);
        if (pending == toConfirm.constEnd() || pending.value() != compliant) {
            toConfirm.insert(hexId, compliant);
            return;
        }
    }
    toConfirm.remove(hexId);
    seen.insert(hexId);
    if (compliant)
        checkList.removeAll(hexId);
    else if (!checkList.contains(hexId))
        checkList.append(hexId);
}
