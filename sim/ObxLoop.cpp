/*
 * Models the loop as two feeds, side 1 and side 2, that work towards each other: fedBy says which
 * side runs a module, energisedFrom which sides reach a segment. powerUp() either settles both at
 * once through startChainsQuick() or leaves it to advance(), which replays the timed start events.
 * The setters and powerOff() first call advance() or lead to it, so that earlier events run before
 * the change. Currents, voltages and conditions are computed from this state on request, while
 * updateSeen() collects the conditions that have occurred.
 */
#include "ObxLoop.h"

#include <QtGlobal>

#include <algorithm>
#include <limits>

ObxLoop::ObxLoop(quint32 seed)
    : seed(seed)
{
    // Sizes the vectors even for an empty loop, which still has segment 0.
    setInstalled(0, 0.0);
}

void ObxLoop::setInstalled(int count, double now)
{
    n = qBound(0, count, 999);
    fedBy = QVector<int>(n + 2, 0);
    energisedFrom = QVector<int>(n + 1, 0);
    // Each module draws a little more or less than nominal, fixed per
    // module (as with real parts), so steps differ slightly.
    obxCurrent = QVector<double>(n + 2, ObxCurrentNominal);
    // The sequence restarts from the seed on each call, so module 5 draws the same current whether
    // 10 or 20 are installed.
    quint32 x = seed * 2654435761u + 12345u;
    for (int m = 1; m <= n; ++m) {
        x = x * 1664525u + 1013904223u;
        obxCurrent[m] = ObxCurrentNominal + (double((x >> 8) % 41) - 20.0) / 1000.0; // +-0.02 mA
    }
    // The new row has no feeds yet, so a powered loop goes through a quick start, even if a
    // sequential one was under way.
    if (isPowered)
        powerUp(now, false);
}

void ObxLoop::setFaults(const SimLoopFaultList &faults, double now)
{
    // Events due before now must still meet the old faults.
    advance(now);
    faultList = faults;
    if (isPowered)
        reassignAfterFaultChange();
    updateSeen();
}

void ObxLoop::setSecondaryConnected(bool connected, double now)
{
    advance(now);
    secondaryLinked = connected;
    if (isPowered && !connected && startingUp()) {
        // Unplugged while the chains run: the secondary chain loses its power.
        secondaryActive = false;
        for (int m = 1; m <= n; ++m)
            if (fedBy[m] == 2)
                fedBy[m] = 0;
        // Only the secondary's bit goes; segments the primary chain has reached stay energised.
        for (int &e : energisedFrom)
            e &= ~2;
        // Backwards, so that removing an entry does not shift those still to be checked. A closure
        // left in the list would energise its segment after the unplugging.
        for (int i = pendingClosures.size() - 1; i >= 0; --i)
            if (pendingClosures[i].side == 2)
                pendingClosures.removeAt(i);
        secondaryFront = n + 1;
    } else if (isPowered) {
        reassignAfterFaultChange();
    }
    updateSeen();
}

void ObxLoop::powerOff(double now)
{
    // Runs the events up to now, so their conditions still reach everSeen, which survives the
    // power-off.
    advance(now);
    isPowered = false;
    sequential = false;
    primaryActive = secondaryActive = false;
    pendingClosures.clear();
    fedBy.fill(0);
    energisedFrom.fill(0);
    sharedModule = 0;
}

void ObxLoop::powerUp(double now, bool sequentialStart)
{
    powerOff(now);
    isPowered = true;
    sequential = sequentialStart;
    powerOnAt = now;
    primaryFront = 0;
    secondaryFront = n + 1;
    primaryEventsDone = secondaryEventsDone = 0;
    // Each port energises its own end segment without any module, so a fault there shows at once.
    energise(0, 1);
    if (secondaryLinked)
        energise(n, 2);
    if (sequential) {
        primaryActive = true;
        secondaryActive = secondaryLinked;
    } else {
        startChainsQuick();
    }
    // Comes after the quick start, so a whole loop does not leave a false open condition in the
    // memory.
    updateSeen();
}

bool ObxLoop::faultAt(SimLoopFault::Kind kind, int segment) const
{
    for (const SimLoopFault &f : faultList)
        if (f.kind == kind && f.position == segment)
            return true;
    return false;
}

bool ObxLoop::broken(int segment) const
{
    // Leakage faults do not count: a chain passes them.
    return faultAt(SimLoopFault::Open, segment) || faultAt(SimLoopFault::Short, segment);
}

void ObxLoop::energise(int segment, int side)
{
    if (segment < 0 || segment > n)
        return;
    energisedFrom[segment] |= side;
}

// Puts the module on its feeding side and passes the power on to the segment beyond. Example with
// three modules and default timing: module 1 starts at 27 s, module 3 at 40 s, and segment 2 has
// secondary power at 44 s. When the primary starts module 2 at 63 s, it finds that power and
// closes the loop.
void ObxLoop::startModule(int module, int side, double at)
{
    fedBy[module] = side;
    // The far segment: behind the module as seen from its feeding port.
    const int far = side == 1 ? module : module - 1;
    const int otherSide = side == 1 ? 2 : 1;
    if (energisedFrom[far] & otherSide) {
        // The other chain is already there: the switch closes at once and the
        // loop is whole; this module now draws from both ports.
        energise(far, side);
        sharedModule = closed() ? module : 0;
    } else {
        // Dated from the event, not from the time advance() was called with: a start at 27 s
        // energises the next segment at 31 s.
        pendingClosures.append({at + t.switchDelay, far, side});
    }
}

// Takes the earliest due event again and again until the next one lies after now, so one long step
// gives the same result as many short ones.
void ObxLoop::advance(double now)
{
    if (!isPowered || !sequential)
        return;
    const double inf = std::numeric_limits<double>::infinity();
    for (;;) {
        const double pNext = primaryActive ? powerOnAt + t.primaryFirst + primaryEventsDone * t.primaryInterval : inf;
        const double sNext =
            secondaryActive ? powerOnAt + t.secondaryFirst + secondaryEventsDone * t.secondaryInterval : inf;
        double cNext = inf;
        int cIndex = -1;
        for (int i = 0; i < pendingClosures.size(); ++i) {
            if (pendingClosures[i].at < cNext) {
                cNext = pendingClosures[i].at;
                cIndex = i;
            }
        }
        const double next = std::min({pNext, sNext, cNext});
        if (next > now)
            break;
        // On a tie the closure goes first, so a module due at that instant finds its segment
        // energised.
        if (next == cNext) {
            const Closure c = pendingClosures.takeAt(cIndex);
            energise(c.segment, c.side);
        } else if (next == pNext) {
            ++primaryEventsDone;
            const int m = primaryFront + 1;
            // The near segment must already carry this side's power, so an interval shorter than
            // switchDelay would end the chain early. A chain that stops here stays stopped until
            // the next powerUp().
            if (m <= n && !broken(primaryFront) && (energisedFrom[primaryFront] & 1) && fedBy[m] == 0) {
                startModule(m, 1, next);
                primaryFront = m;
            } else {
                primaryActive = false;
            }
        } else {
            ++secondaryEventsDone;
            const int m = secondaryFront - 1;
            if (m >= 1 && !broken(m) && (energisedFrom[m] & 2) && fedBy[m] == 0) {
                startModule(m, 2, next);
                secondaryFront = m;
            } else {
                secondaryActive = false;
            }
        }
        // After each event, so a condition that comes and goes within one long step is still
        // remembered.
        updateSeen();
    }
}

void ObxLoop::startChainsQuick()
{
    // Module m is reachable from the primary port when segments 0..m-1 are
    // unbroken, from the secondary port when segments m..n are.
    int pReach = 0;
    while (pReach < n && !broken(pReach))
        ++pReach;
    const bool whole = pReach == n && !broken(n) && secondaryLinked;
    if (whole) {
        // Both ports feed a whole loop; each takes the half nearest to it.
        const int half = (n + 1) / 2;
        // With five modules half is 3: modules 1 to 3 go to the primary, 4 and 5 to the secondary,
        // and segment 3 carries both.
        for (int m = 1; m <= n; ++m)
            fedBy[m] = m <= half ? 1 : 2;
        for (int s = 0; s <= n; ++s)
            energisedFrom[s] = s < half ? 1 : (s > half ? 2 : 3);
        return;
    }
    // With a break on segment 2 of five modules, the primary feeds 1 and 2 and the secondary 5, 4
    // and 3. Both energise segment 2 itself, so the fault shows from either side.
    for (int m = 1; m <= pReach; ++m) {
        fedBy[m] = 1;
        energise(m, 1);
    }
    if (!secondaryLinked)
        return;
    int sLow = n + 1;
    // The fedBy test stops the secondary at modules the primary already holds.
    while (sLow > 1 && !broken(sLow - 1) && fedBy[sLow - 1] == 0)
        --sLow;
    for (int m = n; m >= sLow; --m) {
        fedBy[m] = 2;
        energise(m - 1, 2);
    }
}

void ObxLoop::reassignAfterFaultChange()
{
    if (startingUp())
        return; // the chains meet the new fault as they go
    fedBy.fill(0);
    energisedFrom.fill(0);
    sharedModule = 0;
    energise(0, 1);
    if (secondaryLinked)
        energise(n, 2);
    startChainsQuick();
}

bool ObxLoop::closed() const
{
    if (!isPowered || !secondaryLinked)
        return false;
    // One side is enough for each segment, but an open or short anywhere keeps the loop from being
    // closed.
    for (int s = 0; s <= n; ++s)
        if (energisedFrom[s] == 0 || broken(s))
            return false;
    for (int m = 1; m <= n; ++m)
        if (fedBy[m] == 0)
            return false;
    return true;
}

ObxLoop::Conditions ObxLoop::live() const
{
    Conditions c;
    if (!isPowered)
        return c;
    // Also true while the chains are still running and while the secondary is unplugged.
    c.open = !closed();
    for (const SimLoopFault &f : faultList) {
        if (f.position < 0 || f.position > n || energisedFrom[f.position] == 0)
            continue;
        switch (f.kind) {
        case SimLoopFault::Short:
            c.shortCircuit = true;
            if (f.position == 0)
                c.primaryPortShort = true;
            if (f.position == n && secondaryLinked)
                c.secondaryPortShort = true;
            break;
        case SimLoopFault::DcLeakage:
            c.dcLeakage = true;
            break;
        case SimLoopFault::EarthLeakage:
            c.earthLeakage = true;
            break;
        // Adds nothing here, since closed() already fails on a broken segment.
        case SimLoopFault::Open:
            break;
        }
    }
    return c;
}

void ObxLoop::updateSeen()
{
    const Conditions c = live();
    everSeen.open |= c.open;
    everSeen.shortCircuit |= c.shortCircuit;
    everSeen.dcLeakage |= c.dcLeakage;
    everSeen.earthLeakage |= c.earthLeakage;
    everSeen.primaryPortShort |= c.primaryPortShort;
    everSeen.secondaryPortShort |= c.secondaryPortShort;
}

void ObxLoop::clearMemory()
{
    everSeen = Conditions();
    // Conditions that still hold are back in the memory at once.
    updateSeen();
}

int ObxLoop::startedBy(int side) const
{
    int count = 0;
    for (int m = 1; m <= n; ++m)
        if (fedBy[m] == side)
            ++count;
    return count;
}

bool ObxLoop::portUsable(int side) const
{
    return isPowered && (side == 1 || secondaryLinked);
}

double ObxLoop::portCurrent(int side) const
{
    if (!portUsable(side))
        return 0.0;
    const Conditions c = live();
    // A short right at the port replaces the whole sum below.
    if ((side == 1 && c.primaryPortShort) || (side == 2 && c.secondaryPortShort))
        return PortShortCurrent;
    double mA = PortBaseCurrent;
    if (c.open)
        mA += OpenSenseCurrent;
    for (int m = 1; m <= n; ++m) {
        // Tested before fedBy, which names only one side; otherwise that port would carry the
        // module's full current.
        if (m == sharedModule)
            mA += obxCurrent[m] / 2.0;
        else if (fedBy[m] == side)
            mA += obxCurrent[m];
    }
    // A fault loads each port that reaches it, so a short energised from both sides adds 3 mA to
    // both.
    for (const SimLoopFault &f : faultList) {
        if (f.position < 0 || f.position > n || !(energisedFrom[f.position] & side))
            continue;
        if (f.kind == SimLoopFault::Short)
            mA += ShortCurrent;
        else if (f.kind == SimLoopFault::DcLeakage)
            mA += DcLeakageCurrent;
    }
    return mA;
}

double ObxLoop::portVoltage(int side) const
{
    if (!isPowered)
        return 0.0;
    const Conditions c = live();
    if ((side == 1 && c.primaryPortShort) || (side == 2 && c.secondaryPortShort))
        return ShortedPortMillivolts;
    // mA times ohm gives mV: 1.44 mA lowers the supply by 28.8 mV to 23971.2. An unplugged
    // secondary draws nothing and reads the full supply.
    return SupplyMillivolts - portCurrent(side) * PortResistance;
}
