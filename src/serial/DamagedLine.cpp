#include "DamagedLine.h"

#include "PxuDecoding.h"

namespace {

// Two settings replies agree on every value a reader takes from them; the
// header and spare characters are the PXU's own and may differ.
bool sameSettings(const QByteArray &a, const QByteArray &b)
{
    const PxuSettingsReply x = decodeSettingsReply(a);
    const PxuSettingsReply y = decodeSettingsReply(b);
    return x.valid && y.valid && x.settings.address == y.settings.address && x.settings.flags == y.settings.flags
           && x.settings.mute == y.settings.mute && x.settings.openDetectionDelay == y.settings.openDetectionDelay
           && qstrcmp(x.settings.name, y.settings.name) == 0 && x.settings.obxCount == y.settings.obxCount;
}

} // namespace

void DamagedLine::clear()
{
    sinceDamage.invalidate();
    newCommand();
}

bool DamagedLine::isDamaged(int memoryMs) const
{
    return sinceDamage.isValid() && sinceDamage.elapsed() < memoryMs;
}

void DamagedLine::newCommand()
{
    candidate.clear();
    reads = 0;
}

DamagedLine::Verdict DamagedLine::judgeSettingsRead(const QByteArray &reply, bool damaged)
{
    if (!damaged && candidate.isEmpty())
        return Verdict::Pass;
    ++reads;
    if (sameSettings(reply, candidate))
        return Verdict::Pass;
    if (reads >= MaxSettingsReads)
        return Verdict::GiveUp;
    candidate = reply;
    return Verdict::Repeat;
}
