/*
 * Answers bus requests for one device and moves its operating state along in time. handle() first
 * brings the device up to date with advance(), which ends a timed phase at its own moment through
 * finishPhase(), then settles silence, broadcast and refusal before answer() dispatches to act(),
 * change() or the encoder. Status replies, settings replies and snapshot() all draw on report().
 * The fields state, phase and phaseStart belong together: act() starts a timed sequence by setting
 * all three, and setting phase to Idle cancels it. apply() patches the same fields, so it too
 * advances first.
 */
#include "SimDevice.h"

#include "SimFrameCodec.h"
#include "SimReplyEncoder.h"

#include <QtMath>

namespace {

// The length must match exactly, so "A" fails for two digits, and *value is written only on
// success.
bool parseHex(const QByteArray &text, int digits, int *value)
{
    if (text.size() != digits)
        return false;
    bool ok = false;
    const int v = text.toInt(&ok, 16);
    // toInt() accepts a sign: "-1" is two characters long and parses, so negative results are
    // turned away here.
    if (!ok || v < 0)
        return false;
    *value = v;
    return true;
}

// 16-bit values travel low byte first.
bool parseSwapped16(const QByteArray &text, quint16 *value)
{
    // "0C00" parses as 0x0C00; swapping the halves gives 0x000C, which is 12.
    int v = 0;
    if (!parseHex(text, 4, &v))
        return false;
    *value = quint16(((v & 0xFF) << 8) | ((v >> 8) & 0xFF));
    return true;
}

quint16 clampMillivolts(double mV)
{
    // Bounding comes before the cast because converting an out-of-range double to quint16 is
    // undefined. The factor 1.0 gives qBound() a single type: -12.4 ends as 0, 70000 as 65535.
    return quint16(qBound(0.0, qRound(mV) * 1.0, 65535.0));
}

qint16 clampCurrent(double hundredths)
{
    return qint16(qBound(-32768.0, qRound(hundredths) * 1.0, 32767.0));
}

} // namespace

// Mixing the address into both seeds gives devices that share a bus seed different random
// sequences. Address "1F" gives addrByte 31 and the name "PXU 1F".
SimDevice::SimDevice(const QString &address, quint32 seed, bool animate)
    : addr(address.toUpper())
    , addrByte(quint8(address.toUInt(nullptr, 16)))
    , animate(animate)
    , loop(seed ^ address.toUInt(nullptr, 16) * 2246822519u)
    , rng(seed * 31u + address.toUInt(nullptr, 16))
{
    settings.name = "PXU " + addr.toLatin1();
    wanderPhase = double(addrByte) * 0.7;
    loop.powerUp(0.0, false);
}

void SimDevice::apply(const SimDeviceConfig &p, double now)
{
    // Time up to now must run under the old values; patching first would let a new fault or state
    // act on the past.
    advance(now);
    if (p.present)
        isPresent = *p.present;
    if (p.name)
        settings.name = p.name->left(16);
    if (p.flags)
        settings.flags = *p.flags;
    if (p.mute)
        settings.mute = *p.mute;
    if (p.openDetectionDelay)
        settings.openDetectionDelay = *p.openDetectionDelay;
    if (p.firmware)
        settings.firmware = *p.firmware;
    if (p.obxInstalled) {
        loop.setInstalled(*p.obxInstalled, now);
        // The installed count also becomes the stored one, unless this patch, an earlier one or a
        // change command gave a stored count explicitly.
        if (!obxCountSet && !p.obxCount)
            settings.obxCount = quint16(loop.installed());
    }
    if (p.obxCount) {
        settings.obxCount = *p.obxCount;
        obxCountSet = true;
    }
    if (p.faults)
        loop.setFaults(*p.faults, now);
    if (p.secondaryPortConnected)
        loop.setSecondaryConnected(*p.secondaryPortConnected, now);
    if (p.state) {
        state = *p.state;
        // Dropping the timed phase keeps finishPhase() from overwriting the patched state later.
        phase = Phase::Idle;
    }
    if (p.amplifier)
        amplifier = *p.amplifier;
    if (p.loopOpen)
        forcedLoopOpen = *p.loopOpen;
    if (p.loopShort)
        forcedLoopShort = *p.loopShort;
    if (p.loopDcLeakage)
        forcedLoopDcLeakage = *p.loopDcLeakage;
    if (p.earthOpen)
        forcedEarthOpen = *p.earthOpen;
    if (p.earthLeakage)
        forcedEarthLeakage = *p.earthLeakage;
    if (p.primaryShort)
        forcedPrimaryShort = *p.primaryShort;
    if (p.secondaryShort)
        forcedSecondaryShort = *p.secondaryShort;
    if (p.primaryVoltage)
        forcedPrimaryVoltage = *p.primaryVoltage;
    if (p.secondaryVoltage)
        forcedSecondaryVoltage = *p.secondaryVoltage;
    if (p.primaryVoltageAux)
        forcedPrimaryVoltageAux = *p.primaryVoltageAux;
    if (p.secondaryVoltageAux)
        forcedSecondaryVoltageAux = *p.secondaryVoltageAux;
    if (p.primaryCurrent)
        forcedPrimaryCurrent = *p.primaryCurrent;
    if (p.secondaryCurrent)
        forcedSecondaryCurrent = *p.secondaryCurrent;
    if (p.writeAckCode)
        writeAckCode = *p.writeAckCode;
    if (p.factoryResetFails)
        factoryResetFails = *p.factoryResetFails;
    if (p.unanswered)
        unanswered = *p.unanswered;
    if (p.refused)
        refused = *p.refused;
    if (p.latencyMs)
        fixedLatencyMs = qMax(0, *p.latencyMs);
    if (p.latencyRandomMs)
        randomLatencyMs = qMax(0, *p.latencyRandomMs);
    if (p.probeLatencyMs)
        extraProbeLatencyMs = qMax(0, *p.probeLatencyMs);
    if (p.statusHeader)
        style.statusHeader = *p.statusHeader;
    if (p.settingsHeader)
        style.settingsHeader = *p.settingsHeader;
    if (p.textHeader)
        style.textHeader = *p.textHeader;
    if (p.settingsTail)
        style.settingsTail = *p.settingsTail;
    if (p.statusSpare)
        style.statusSpare = *p.statusSpare;
    if (p.settingsSpare)
        style.settingsSpare = *p.settingsSpare;
    if (p.lowerCaseHex)
        style.lowerCaseHex = *p.lowerCaseHex;
    if (p.framedProbeAnswer)
        style.framedProbeAnswer = *p.framedProbeAnswer;
    if (p.framedChangeAnswer)
        style.framedChangeAnswer = *p.framedChangeAnswer;
    if (p.writeAckForm)
        style.writeAckForm = *p.writeAckForm;
}

void SimDevice::advance(double now)
{
    // Phase ends are processed at their own time, so the loop sees them in order.
    for (;;) {
        double end = -1.0;
        switch (phase) {
        case Phase::ObxReset:
            end = phaseStart + 2 * ObxResetSeconds;
            break;
        case Phase::FactoryReset:
            end = phaseStart + FactoryResetSeconds;
            break;
        case Phase::Booting:
            end = phaseStart + BootSeconds;
            break;
        case Phase::Idle:
        case Phase::FactoryResetOver:
            break;
        }
        // The halfway step changes only the number shown. With a reset at 100, the state is 40
        // until 103 and 42 until 106; a single jump to 107 passes through both and lands on
        // resumeState.
        if (phase == Phase::ObxReset && state == 40 && now >= phaseStart + ObxResetSeconds)
            state = 42;
        if (end < 0.0 || now < end)
            break;
        loop.advance(end);
        finishPhase(end);
    }
    loop.advance(now);
}

void SimDevice::finishPhase(double at)
{
    switch (phase) {
    case Phase::ObxReset:
        state = resumeState;
        phase = Phase::Idle;
        break;
    case Phase::FactoryReset:
        if (factoryResetFails) {
            state = 51;
            loop.powerUp(at, false); // the old configuration stays; the loop comes back as it was
        } else {
            // Name and firmware are saved around the return to defaults, while flags, mute, delay
            // and stored OBX count are lost. The loop stays unpowered until a later act() powers
            // it up.
            state = 52;
            const QByteArray keptName = settings.name;
            const QByteArray keptFirmware = settings.firmware;
            settings = SimDeviceSettings();
            settings.name = keptName;
            settings.firmware = keptFirmware;
            factoryFresh = true;
        }
        // This phase has no end, so 51 or 52 stands until an action or a patch replaces it.
        phase = Phase::FactoryResetOver;
        break;
    case Phase::Booting:
        state = (settings.flags & SimDeviceSettings::StartInServiceMode) ? 30 : 10;
        phase = Phase::Idle;
        break;
    case Phase::Idle:
    case Phase::FactoryResetOver:
        break;
    }
}

// Starts the sequence and answers at once; the states that follow show up in later status replies
// as advance() moves on.
QByteArray SimDevice::act(const QByteArray &action, double now, bool *known)
{
    *known = true;
    if (action == "00") { // OBX reset: modules restart, latched conditions are cleared
        // Must be worked out before state becomes 40. Service mode (30) is resumed; from other
        // states the reset ends in 10.
        resumeState = state == 30 ? 30 : 10;
        state = 40;
        phase = Phase::ObxReset;
        phaseStart = now;
        loop.powerUp(now, false);
        loop.clearMemory();
    } else if (action == "01") { // PXU reset: reboot, loop powered up again
        state = 0;
        phase = Phase::Booting;
        phaseStart = now;
        loop.powerUp(now, factoryFresh);
        loop.clearMemory();
        // Cleared only after powerUp() has used it, so just one restart after a factory reset gets
        // the special start.
        factoryFresh = false;
    } else if (action == "02") { // factory reset: loop off while the settings are restored
        state = 50;
        phase = Phase::FactoryReset;
        phaseStart = now;
        loop.powerOff(now);
        loop.clearMemory();
    } else if (action == "03") { // service mode until the next PXU reset
        state = 30;
        // Idle stops a running boot from setting the state back to 10 later.
        phase = Phase::Idle;
    } else {
        *known = false;
    }
    return *known ? accepted(SimRequestKind::Execute, 0) : QByteArray(1, SimFrameCodec::NAK);
}

QByteArray SimDevice::accepted(SimRequestKind kind, int number) const
{
    if (kind == SimRequestKind::Poll)
        return style.framedProbeAnswer ? SimFrameCodec::frame(SimReplyEncoder::probeReply(addrByte, style))
                                       : QByteArray(1, SimFrameCodec::ACK);
    return style.framedChangeAnswer ? SimFrameCodec::frame(SimReplyEncoder::changeReply(addrByte, kind, number, style))
                                    : QByteArray(1, SimFrameCodec::ACK);
}

// Each case checks its data in full before storing, so false means that nothing changed. answer()
// turns false into NAK; for a broadcast the result is dropped.
bool SimDevice::change(int number, const QByteArray &data)
{
    int v = 0;
    quint16 v16 = 0;
    switch (number) {
    case 0x02: { // name, hex-encoded bytes
        if (data.size() % 2 != 0 || data.size() > 32)
            return false;
        // fromHex() skips characters that are not hex digits, so they have to be caught here.
        for (const char c : data)
            if (!QByteArray("0123456789abcdefABCDEF").contains(c))
                return false;
        const QByteArray name = QByteArray::fromHex(data);
        // The settings reply pads names with NUL, so one at the end of a name could not be told
        // from padding.
        if (name.contains('\0'))
            return false;
        settings.name = name;
        return true;
    }
    case 0x03:
        if (!parseSwapped16(data, &v16))
            return false;
        settings.obxCount = v16;
        obxCountSet = true;
        return true;
    case 0x14:
        if (!parseHex(data, 2, &v))
            return false;
        settings.flags = quint8(v);
        return true;
    case 0x16:
        if (data != "00" && data != "01")
            return false;
        settings.mute = data == "01";
        return true;
    case 0x17:
        if (!parseSwapped16(data, &v16))
            return false;
        settings.openDetectionDelay = v16;
        return true;
    default:
        return false;
    }
}

// A case that breaks out of the switch ends in NAK with *known false: a wrong number, unexpected
// data or a rejected change.
QByteArray SimDevice::answer(const SimRequest &r, double now, bool *known)
{
    *known = true;
    const QByteArray nak(1, SimFrameCodec::NAK);
    switch (r.kind) {
    case SimRequestKind::Poll:
        return accepted(r.kind, r.number);
    case SimRequestKind::Request:
        if (r.number == 1 && r.data.isEmpty())
            return SimFrameCodec::frame(SimReplyEncoder::textReply(addrByte, 1, settings.firmware, style));
        if (r.number == 2 && r.data.isEmpty())
            return SimFrameCodec::frame(SimReplyEncoder::textReply(addrByte, 2, settings.name, style));
        break;
    case SimRequestKind::Execute:
        if (r.number == 0)
            return act(r.data, now, known);
        // Only status replies carry readings, so only they may be animated. The counter is shared
        // with settings replies and wraps from 255 to 0.
        if (r.number == 3 && r.data.isEmpty())
            return SimFrameCodec::frame(SimReplyEncoder::statusReply(report(now, animate), replyCounter++));
        if (r.number == 4 && r.data.isEmpty())
            return SimFrameCodec::frame(SimReplyEncoder::settingsReply(report(now, false), replyCounter++));
        if (r.number == 6 && r.data.isEmpty())
            return SimFrameCodec::frame(SimReplyEncoder::commandReply(addrByte, writeAckCode, style));
        break;
    case SimRequestKind::Change:
        if (change(r.number, r.data))
            return accepted(r.kind, r.number);
        break;
    case SimRequestKind::Unknown:
        break;
    }
    *known = false;
    return nak;
}

QByteArray SimDevice::handle(const SimRequest &r, double now)
{
    // Runs even for a device that will stay silent, so its phases and loop keep pace with the bus.
    advance(now);
    if (!isPresent || !r.checkValid || r.address.isEmpty())
        return QByteArray();
    if (r.isBroadcast()) {
        // Everyone carries it out; nobody answers, so the bus stays quiet.
        bool known = false;
        if (r.kind == SimRequestKind::Execute && r.number == 0)
            act(r.data, now, &known);
        else if (r.kind == SimRequestKind::Change)
            change(r.number, r.data);
        return QByteArray();
    }
    if (r.address != addr)
        return QByteArray();
    if (refused.contains(SimDeviceConfig::requestKey(r.kind, r.number)))
        return QByteArray(1, SimFrameCodec::NAK); // refused before it is carried out
    bool known = false;
    const QByteArray out = answer(r, now, &known);
    if (unanswered.contains(SimDeviceConfig::requestKey(r.kind, r.number)))
        return QByteArray(); // carried out, but this answer never leaves the device
    return out;
}

// The sequence lives in rng, not in the distribution, so the order of calls decides which reading
// gets which value.
double SimDevice::noise(double amplitude)
{
    std::uniform_real_distribution<double> d(-amplitude, amplitude);
    return d(rng);
}

// A forced 0 counts as forced and hides a live condition; only a negative value lets the model
// decide, with live (1) ahead of latched (2).
quint8 SimDevice::condition(int forced, bool live, bool seen) const
{
    if (forced >= 0)
        return quint8(forced);
    return live ? 1 : (seen ? 2 : 0);
}

// Does not advance time itself, so callers run advance(now) first.
SimDeviceSnapshot SimDevice::report(double now, bool withNoise)
{
    SimDeviceSnapshot s;
    s.exists = true;
    s.address = addr;
    s.present = isPresent;
    s.settings = settings;
    s.state = state;
    s.deviceTime = now;

    const ObxLoop::Conditions live = loop.live();
    const ObxLoop::Conditions seen = loop.seen();
    // A delay of 0 switches open detection off; live and latched opens then both read 0, unless
    // forced.
    const bool openDetection = settings.openDetectionDelay != 0;
    s.loopOpen = condition(forcedLoopOpen, openDetection && live.open, openDetection && seen.open);
    s.loopShort = condition(forcedLoopShort, live.shortCircuit, seen.shortCircuit);
    s.loopDcLeakage = condition(forcedLoopDcLeakage, live.dcLeakage, seen.dcLeakage);
    // A live short and a live open are never reported together: the short
    // rules, and the open shows as latched.
    if (forcedLoopOpen < 0 && s.loopShort == 1 && s.loopOpen == 1)
        s.loopOpen = 2;
    // A detection switched off reports the condition as absent (3).
    if (forcedEarthLeakage < 0 && !(settings.flags & SimDeviceSettings::EarthLeakageDetection))
        s.earthLeakage = 3;
    else
        s.earthLeakage = condition(forcedEarthLeakage, live.earthLeakage, seen.earthLeakage);
    if (forcedEarthOpen < 0 && !(settings.flags & SimDeviceSettings::EarthWireOpenDetection))
        s.earthOpen = 3;
    else
        s.earthOpen = condition(forcedEarthOpen, false, false);
    s.primaryShort = condition(forcedPrimaryShort, live.primaryPortShort, seen.primaryPortShort);
    s.secondaryShort = condition(forcedSecondaryShort, live.secondaryPortShort, seen.secondaryPortShort);
    s.amplifier = amplifier;

    // Readings: the loop model plus measurement noise and a slow wander.
    const double wander = withNoise ? qSin(now / 47.0 + wanderPhase) : 0.0;
    // Converts mA to 0.01 mA: 4.2 mA becomes 420, give or take 1.8 when animated. The wander
    // repeats after 2π times 47, about 295 device seconds.
    auto current = [&](double mA) { return mA * 100.0 + (withNoise ? noise(1.0) + 0.8 * wander : 0.0); };
    // A dead port stays at exactly 0; noise would otherwise give it a false voltage.
    auto voltage = [&](double mV) { return mV <= 0.0 ? 0.0 : mV + (withNoise ? noise(6.0) + 15.0 * wander : 0.0); };
    const double pV = forcedPrimaryVoltage >= 0 ? forcedPrimaryVoltage : voltage(loop.primaryVoltage());
    const double sV = forcedSecondaryVoltage >= 0 ? forcedSecondaryVoltage : voltage(loop.secondaryVoltage());
    s.primaryVoltage = clampMillivolts(pV);
    s.secondaryVoltage = clampMillivolts(sV);
    // Follows the first reading, forced or modelled: 24000 gives 23965, and 35 or less gives 0.
    s.primaryVoltageAux =
        forcedPrimaryVoltageAux >= 0 ? quint16(forcedPrimaryVoltageAux) : clampMillivolts(pV > 35.0 ? pV - 35.0 : 0.0);
    s.secondaryVoltageAux = forcedSecondaryVoltageAux >= 0 ? quint16(forcedSecondaryVoltageAux)
                                                           : clampMillivolts(sV > 35.0 ? sV - 35.0 : 0.0);
    // -1 is a real current here (-0.01 mA), so the marker lies just below the qint16 range
    // instead.
    s.primaryCurrent = forcedPrimaryCurrent != SimModelCurrent ? clampCurrent(forcedPrimaryCurrent)
                                                               : clampCurrent(current(loop.primaryCurrent()));
    s.secondaryCurrent = forcedSecondaryCurrent != SimModelCurrent ? clampCurrent(forcedSecondaryCurrent)
                                                                   : clampCurrent(current(loop.secondaryCurrent()));

    s.obxInstalled = loop.installed();
    s.obxStartedPrimary = loop.startedBy(1);
    s.obxStartedSecondary = loop.startedBy(2);
    s.secondaryPortConnected = loop.secondaryConnected();
    s.faults = loop.faults();
    s.writeAckCode = writeAckCode;
    s.style = style;
    return s;
}

// Without noise nothing is drawn from rng, so watching a device does not shift the noise in its
// replies.
SimDeviceSnapshot SimDevice::snapshot(double now)
{
    advance(now);
    return report(now, false);
}
