/*
 * Models the devices on a simulated bus: a request frame goes in, and the bytes to put on the wire
 * come out with their delay and any faults. A single mutex guards the devices, timeline, faults,
 * random numbers and logs; methods ending in Locked expect the caller to hold it. Time for the
 * devices is scaled real time, and due timeline events are applied before a frame is handled or a
 * device is read or patched.
 */
#include "BusModel.h"

#include "SimFrameCodec.h"

#include <algorithm>

namespace {

// Accepts two characters that read as a hex number up to FD: "0A" passes, "A" and "FE" do not.
// applyPatch() lets the broadcast address FF through separately.
bool validAddress(const QString &a)
{
    bool ok = false;
    const uint v = a.toUInt(&ok, 16);
    return ok && a.size() == 2 && v <= 0xFD;
}

} // namespace

BusModel::BusModel(const SimScenario &scenario)
    : scale(scenario.timeScale > 0.0 ? scenario.timeScale : 1.0)
    , seed(scenario.seed)
    , animate(scenario.animate)
    , timeline(scenario.timeline)
    , faults(scenario.bus)
    , rng(scenario.seed)
{
    // Stable, so events with the same time keep the order they have in the scenario.
    // runTimelineLocked() depends on the list being sorted.
    std::stable_sort(timeline.begin(), timeline.end(),
                     [](const SimTimelineEvent &a, const SimTimelineEvent &b) { return a.at < b.at; });
    clock.start();
    // No lock is taken, since no other thread can know the object while it is being constructed.
    for (const SimDeviceConfig &d : scenario.devices)
        applyLocked(d, 0.0);
}

qint64 BusModel::realMicros() const
{
    return clock.nsecsElapsed() / 1000;
}

double BusModel::deviceTimeLocked() const
{
    // Counts from the last change of scale: at scale 10, 2.5 real seconds after a rebase at 0 give
    // 25 device seconds.
    return deviceAtRebase + double(realMicros() - realAtRebase) / 1e6 * scale;
}

double BusModel::deviceTime() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return deviceTimeLocked();
}

void BusModel::setTimeScale(double newScale)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (newScale <= 0.0)
        return;
    // Must be read before the other two fields change, or the past would be recalculated with the
    // new scale and time would jump. After 10 s at scale 1, a switch to 5 continues from 10 and
    // reaches 20 two real seconds later.
    deviceAtRebase = deviceTimeLocked();
    realAtRebase = realMicros();
    scale = newScale;
}

double BusModel::timeScale() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return scale;
}

// The pointer belongs to the map and is good only while the mutex is held, because removeDevice()
// may erase the entry afterwards.
SimDevice *BusModel::deviceLocked(const QString &address) const
{
    const auto it = devices.find(address.toUpper());
    return it == devices.end() ? nullptr : it->second.get();
}

void BusModel::applyLocked(const SimDeviceConfig &patch, double at)
{
    const QString a = patch.address.toUpper();
    // A patch for FF reaches the devices that exist and creates none. Each gets a copy carrying
    // its own address.
    if (a == QLatin1String("FF")) {
        for (auto &entry : devices) {
            SimDeviceConfig each = patch;
            each.address = entry.first;
            entry.second->apply(each, at);
        }
        return;
    }
    SimDevice *d = deviceLocked(a);
    // A patch for an address not yet present creates the device, which is how the constructor
    // fills the bus.
    if (!d) {
        auto created = std::make_unique<SimDevice>(a, seed, animate);
        d = created.get();
        devices.emplace(a, std::move(created));
    }
    d->apply(patch, at);
}

void BusModel::runTimelineLocked(double now)
{
    while (nextEvent < timeline.size() && timeline[nextEvent].at <= now) {
        const SimTimelineEvent &e = timeline[nextEvent++];
        // Applied with the event's own time, not now, so an event noticed late still counts from
        // when it was due. nextEvent only moves forward, so none runs twice.
        applyLocked(e.patch, e.at);
    }
}

// Logs the frame, lets the addressed device answer and then applies the bus faults to a copy of
// that answer. An empty result means that nobody replies.
BusModel::Answer BusModel::handleFrame(const QByteArray &frame, qint64 arrivalUs, quint64 *sequence)
{
    std::lock_guard<std::mutex> lock(mutex);
    const double now = deviceTimeLocked();
    runTimelineLocked(now);

    SimRequestRecord record;
    // Numbering starts at 1 and goes on after clearLog(), so sequence numbers stay unique.
    record.sequence = ++received;
    record.arrivalUs = arrivalUs;
    record.request = SimRequest::parse(frame);
    requestLog.append(record);
    while (requestLog.size() > logLimit)
        requestLog.removeFirst();
    *sequence = record.sequence;
    requestArrived.notify_all();

    Answer out;
    const SimRequest &r = record.request;
    // Every device acts on a broadcast, but the return values are dropped, so nothing goes out on
    // the wire.
    if (r.isBroadcast()) {
        for (auto &entry : devices)
            entry.second->handle(r, now);
        return out;
    }
    SimDevice *d = r.address.isEmpty() ? nullptr : deviceLocked(r.address);
    if (!d)
        return out;
    const QByteArray bytes = d->handle(r, now);
    if (bytes.isEmpty())
        return out;

    out.none = false;
    out.address = d->address();
    out.intended = bytes;
    out.latencyMs = d->latencyMs();
    if (r.kind == SimRequestKind::Poll)
        out.latencyMs += d->probeLatencyMs();
    if (d->latencyRandomMs() > 0)
        out.latencyMs += std::uniform_int_distribution<int>(0, d->latencyRandomMs())(rng);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    // The rate is tested first, so a fault that is switched off draws no random number. A dropped
    // answer keeps its address, intended bytes and latency, but wire stays empty.
    if (faults.dropRate > 0.0 && chance(rng) < faults.dropRate) {
        out.dropped = true;
        return out;
    }
    QByteArray wire = bytes;
    // The chance here applies to each byte, so long answers suffer more often. A hit flips one
    // bit: bit 3 turns 0x41 into 0x49.
    if (faults.corruptionRate > 0.0) {
        std::uniform_int_distribution<int> bit(0, 7);
        for (char &b : wire)
            if (chance(rng) < faults.corruptionRate)
                b = char(quint8(b) ^ quint8(1u << bit(rng)));
    }
    if (faults.damageRate > 0.0 && chance(rng) < faults.damageRate) {
        // Damage per answer, whatever its length: a short ACK as often as a status reply.
        std::uniform_int_distribution<int> at(0, wire.size() - 1);
        std::uniform_int_distribution<int> bit(0, 7);
        const int index = at(rng);
        wire[index] = char(quint8(wire.at(index)) ^ quint8(1u << bit(rng)));
    }
    if (faults.noiseRate > 0.0 && chance(rng) < faults.noiseRate) {
        // Line noise that never looks like a control byte; the start byte of
        // the answer behind it discards it at the receiver.
        std::uniform_int_distribution<int> count(1, 4);
        std::uniform_int_distribution<int> value(0x20, 0xFE);
        QByteArray noise;
        for (int i = count(rng); i > 0; --i)
            noise.append(char(value(rng)));
        wire.prepend(noise);
    }
    out.wire = wire;
    return out;
}

void BusModel::logReply(const SimReplyRecord &record)
{
    std::lock_guard<std::mutex> lock(mutex);
    replyLog.append(record);
    while (replyLog.size() > logLimit)
        replyLog.removeFirst();
}

QStringList BusModel::addresses() const
{
    std::lock_guard<std::mutex> lock(mutex);
    QStringList out;
    for (const auto &entry : devices)
        out.append(entry.first);
    return out;
}

SimDeviceSnapshot BusModel::device(const QString &address)
{
    std::lock_guard<std::mutex> lock(mutex);
    const double now = deviceTimeLocked();
    runTimelineLocked(now);
    SimDevice *d = deviceLocked(address);
    // An unknown address gives a default snapshot with only the address filled in.
    if (!d) {
        SimDeviceSnapshot none;
        none.address = address.toUpper();
        return none;
    }
    return d->snapshot(now);
}

bool BusModel::applyPatch(const SimDeviceConfig &patch)
{
    if (!validAddress(patch.address.toUpper()) && patch.address.toUpper() != QLatin1String("FF"))
        return false;
    std::lock_guard<std::mutex> lock(mutex);
    const double now = deviceTimeLocked();
    runTimelineLocked(now);
    applyLocked(patch, now);
    return true;
}

bool BusModel::patchExisting(const QString &address, const std::function<void(SimDeviceConfig &)> &fill)
{
    std::lock_guard<std::mutex> lock(mutex);
    const double now = deviceTimeLocked();
    runTimelineLocked(now);
    SimDevice *d = deviceLocked(address);
    if (!d)
        return false;
    SimDeviceConfig patch;
    patch.address = d->address();
    // The callback runs with the mutex held. It must not call a locking method of this object,
    // since std::mutex is not recursive and the thread would block itself.
    fill(patch);
    d->apply(patch, now);
    return true;
}

bool BusModel::changeUnanswered(const QString &address, const QString &requestKey, bool unanswered)
{
    std::lock_guard<std::mutex> lock(mutex);
    SimDevice *d = deviceLocked(address);
    if (!d)
        return false;
    d->setUnanswered(requestKey, unanswered);
    return true;
}

bool BusModel::removeDevice(const QString &address)
{
    std::lock_guard<std::mutex> lock(mutex);
    return devices.erase(address.toUpper()) > 0;
}

SimBusFaults BusModel::busFaults() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return faults;
}

void BusModel::setBusFaults(const SimBusFaults &f)
{
    std::lock_guard<std::mutex> lock(mutex);
    faults = f;
}

void BusModel::changeBusFaults(const std::function<void(SimBusFaults &)> &change)
{
    std::lock_guard<std::mutex> lock(mutex);
    change(faults);
}

QList<SimRequestRecord> BusModel::requests() const
{
    return requestsMatching([](const SimRequestRecord &) { return true; });
}

// Returns matches oldest first, so a limit keeps the earliest ones. A negative limit means no
// limit, and zero returns an empty list. The predicate runs under the mutex.
QList<SimRequestRecord> BusModel::requestsMatching(const std::function<bool(const SimRequestRecord &)> &predicate,
                                                   int limit) const
{
    std::lock_guard<std::mutex> lock(mutex);
    QList<SimRequestRecord> out;
    for (const SimRequestRecord &r : requestLog) {
        if (limit >= 0 && out.size() >= limit)
            break;
        if (predicate(r))
            out.append(r);
    }
    return out;
}

QList<SimReplyRecord> BusModel::replies() const
{
    std::lock_guard<std::mutex> lock(mutex);
    QList<SimReplyRecord> out;
    out.reserve(replyLog.size());
    for (const SimReplyRecord &r : replyLog)
        out.append(r);
    return out;
}

quint64 BusModel::requestCount() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return received;
}

void BusModel::clearLog()
{
    std::lock_guard<std::mutex> lock(mutex);
    requestLog.clear();
    replyLog.clear();
}

void BusModel::setLogLimit(int entries)
{
    std::lock_guard<std::mutex> lock(mutex);
    // A negative number counts as 0, which keeps no entries. Logs that are already longer are cut
    // at once, oldest first.
    logLimit = qMax(0, entries);
    while (requestLog.size() > logLimit)
        requestLog.removeFirst();
    while (replyLog.size() > logLimit)
        replyLog.removeFirst();
}

bool BusModel::waitForRequest(const std::function<bool(const SimRequestRecord &)> &predicate, int timeoutMs,
                              SimRequestRecord *found) const
{
    // One fixed end time for the whole call, so requests that wake the loop without matching do
    // not prolong the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock<std::mutex> lock(mutex);
    int checked = 0;
    for (;;) {
        // The log may have been trimmed or cleared meanwhile; rescan then.
        if (checked > requestLog.size())
            checked = 0;
        for (; checked < requestLog.size(); ++checked) {
            // Requests already in the log count as well, so a match that came in before the call
            // returns at once.
            if (predicate(requestLog.at(checked))) {
                if (found)
                    *found = requestLog.at(checked);
                return true;
            }
        }
        // The wait releases the mutex while it sleeps, which lets handleFrame() log the next
        // request and wake this thread.
        if (requestArrived.wait_until(lock, deadline) == std::cv_status::timeout && checked >= requestLog.size())
            return false;
    }
}
