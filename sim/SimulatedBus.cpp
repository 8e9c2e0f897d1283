/*
 * Joins three parts into one running bus: a start opens a pseudo-terminal, builds a BusModel from
 * the scenario and gives the model and the terminal's master descriptor to a BusWorker, which
 * serves them from its own thread. The device, wire and log functions talk only to the model,
 * which is the state they share with the worker. Device shorthands fill a few patch fields inside
 * patchExisting(), and the single-value wire setters edit the current faults inside
 * changeBusFaults(). While there is no model, as before the first successful start, they return
 * false or a default, or do nothing.
 */
#include "SimulatedBus.h"

#include "BusModel.h"
#include "BusWorker.h"
#include "PseudoTerminal.h"

SimulatedBus::SimulatedBus(QObject *parent)
    : QObject(parent)
{
    // The built-in scenarios are then readable by path for every owner.
    SimScenario::registerResources();
}

SimulatedBus::~SimulatedBus()
{
    stop();
}

void SimulatedBus::setError(const QString &e)
{
    error = e;
}

// The model is replaced only after the pty has opened, so a failed open leaves the log and devices
// of the previous run readable. If the thread cannot start, the new model is dropped as well and
// the getters fall back to their defaults.
bool SimulatedBus::start(const SimScenario &scenario)
{
    stop();
    error.clear();
    auto terminal = std::make_unique<PseudoTerminal>();
    QString openError;
    if (!terminal->open(&openError)) {
        setError(openError);
        return false;
    }
    model = std::make_shared<BusModel>(scenario);
    // Set before the worker starts, so no request is logged under a different limit. A value of -1
    // means no limit was ever asked for.
    if (logLimit >= 0)
        model->setLogLimit(logLimit);
    // The worker uses a descriptor that the terminal owns. Because it is declared after the
    // terminal, an early return destroys the worker first.
    auto w = std::make_unique<BusWorker>(model, terminal->masterFd());
    if (!w->start()) {
        setError(QStringLiteral("cannot start the bus thread"));
        model.reset();
        return false;
    }
    // The members are filled only once the thread runs, so isRunning() stays false after a failed
    // start.
    pty = std::move(terminal);
    worker = std::move(w);
    return true;
}

bool SimulatedBus::startFromJson(const QByteArray &json)
{
    SimScenario s;
    QString e;
    if (!SimScenario::fromJson(json, QStringLiteral("scenario"), &s, &e)) {
        // A scenario that does not parse still ends the running bus, just as a successful start
        // would have. The error is set afterwards and the old model stays readable.
        stop();
        setError(e);
        return false;
    }
    return start(s);
}

bool SimulatedBus::startFromFile(const QString &path)
{
    SimScenario s;
    QString e;
    if (!SimScenario::fromFile(path, &s, &e)) {
        stop();
        setError(e);
        return false;
    }
    return start(s);
}

bool SimulatedBus::startWithDevices(const QString &addressList)
{
    SimScenario s;
    QString e;
    if (!SimScenario::fromDeviceList(addressList, &s, &e)) {
        stop();
        setError(e);
        return false;
    }
    return start(s);
}

bool SimulatedBus::startDemo()
{
    return start(SimScenario::demo());
}

// May be called repeatedly: once both pointers are empty, resetting them does nothing.
void SimulatedBus::stop()
{
    worker.reset(); // joins the thread before the pty goes
    pty.reset();
    // The model stays readable after a stop, so a test can still look at the log.
}

bool SimulatedBus::isRunning() const
{
    // The worker alone decides this, so the answer is also false after closeMaster(), although the
    // pty object is still held then.
    return worker != nullptr;
}

QString SimulatedBus::slavePath() const
{
    return pty ? pty->slavePath() : QString();
}

QString SimulatedBus::errorString() const
{
    return error;
}

void SimulatedBus::closeMaster()
{
    // The thread has to end before its descriptor is closed under it. The pty object itself is
    // kept until stop() or the next start.
    worker.reset();
    if (pty)
        pty->closeMaster();
}

double SimulatedBus::deviceTime() const
{
    return model ? model->deviceTime() : 0.0;
}

void SimulatedBus::setTimeScale(double scale)
{
    // The scale is not remembered here: a call before the first start has no effect, and a later
    // start builds a new model from its scenario alone.
    if (model)
        model->setTimeScale(scale);
}

double SimulatedBus::timeScale() const
{
    return model ? model->timeScale() : 1.0;
}

QStringList SimulatedBus::addresses() const
{
    return model ? model->addresses() : QStringList();
}

SimDeviceSnapshot SimulatedBus::device(const QString &address) const
{
    if (!model) {
        SimDeviceSnapshot none;
        none.address = address;
        return none;
    }
    return model->device(address);
}

bool SimulatedBus::applyPatch(const SimDeviceConfig &patch)
{
    // Unlike the shorthands below, which go through patchExisting(), this can create the device.
    return model && model->applyPatch(patch);
}

bool SimulatedBus::removeDevice(const QString &address)
{
    return model && model->removeDevice(address);
}

namespace {
// Any negative value hands the condition back to the loop model.
std::optional<int> orModel(int v)
{
    // The result always holds a value, because an empty optional in a patch would mean "leave
    // unchanged". So -5 becomes -1, while 0 and 3 pass through.
    return v < 0 ? -1 : v;
}
} // namespace

bool SimulatedBus::setPresent(const QString &address, bool present)
{
    return model && model->patchExisting(address, [&](SimDeviceConfig &p) { p.present = present; });
}

bool SimulatedBus::setState(const QString &address, int pxuState)
{
    return model && model->patchExisting(address, [&](SimDeviceConfig &p) { p.state = pxuState; });
}

bool SimulatedBus::setLoopCondition(const QString &address, int open, int shortCircuit, int dcLeakage)
{
    // All three conditions are written on each call. Passing 1, -1, -1 forces the loop open and
    // returns the other two to the model, even if they were forced before.
    return model && model->patchExisting(address, [&](SimDeviceConfig &p) {
        p.loopOpen = orModel(open);
        p.loopShort = orModel(shortCircuit);
        p.loopDcLeakage = orModel(dcLeakage);
    });
}

bool SimulatedBus::setEarthCondition(const QString &address, int open, int leakage)
{
    return model && model->patchExisting(address, [&](SimDeviceConfig &p) {
        p.earthOpen = orModel(open);
        p.earthLeakage = orModel(leakage);
    });
}

bool SimulatedBus::setPortShort(const QString &address, int primary, int secondary)
{
    return model && model->patchExisting(address, [&](SimDeviceConfig &p) {
        p.primaryShort = orModel(primary);
        p.secondaryShort = orModel(secondary);
    });
}

bool SimulatedBus::setAmplifier(const QString &address, int amplifierState)
{
    // Only the low eight bits are kept: 256 becomes 0 and -1 becomes 255.
    return model && model->patchExisting(address, [&](SimDeviceConfig &p) { p.amplifier = quint8(amplifierState); });
}

bool SimulatedBus::setSettings(const QString &address, const SimDeviceSettings &s)
{
    return model && model->patchExisting(address, [&](SimDeviceConfig &p) {
        // A longer name is cut to its first 16 characters; a shorter one is not padded.
        p.name = s.name.left(16);
        p.flags = s.flags;
        p.mute = s.mute;
        p.openDetectionDelay = s.openDetectionDelay;
        p.obxCount = s.obxCount;
        p.firmware = s.firmware;
    });
}

bool SimulatedBus::setWriteAckCode(const QString &address, int code)
{
    return model && model->patchExisting(address, [&](SimDeviceConfig &p) { p.writeAckCode = code; });
}

bool SimulatedBus::setReplyStyle(const QString &address, const SimReplyStyle &style)
{
    // Every style field is overwritten, so a caller who wants to change one must begin with the
    // style in force, not with a default one.
    return model && model->patchExisting(address, [&](SimDeviceConfig &p) {
        p.statusHeader = style.statusHeader;
        p.settingsHeader = style.settingsHeader;
        p.textHeader = style.textHeader;
        p.settingsTail = style.settingsTail;
        p.statusSpare = style.statusSpare;
        p.settingsSpare = style.settingsSpare;
        p.lowerCaseHex = style.lowerCaseHex;
        p.framedProbeAnswer = style.framedProbeAnswer;
        p.framedChangeAnswer = style.framedChangeAnswer;
        p.writeAckForm = style.writeAckForm;
    });
}

bool SimulatedBus::setFactoryResetFails(const QString &address, bool fails)
{
    return model && model->patchExisting(address, [&](SimDeviceConfig &p) { p.factoryResetFails = fails; });
}

bool SimulatedBus::setUnanswered(const QString &address, SimRequestKind kind, int number, bool unanswered)
{
    const QString key = SimDeviceConfig::requestKey(kind, number);
    // An empty key means the kind and number name no request that can be silenced; the device is
    // then left alone and the result is false.
    return model && !key.isEmpty() && model->changeUnanswered(address, key, unanswered);
}

bool SimulatedBus::placeFault(const QString &address, const SimLoopFault &fault)
{
    if (!model)
        return false;
    const SimDeviceSnapshot d = model->device(address);
    if (!d.exists)
        return false;
    // A patch replaces the whole fault list, so the present faults are copied and the new one is
    // added at the end: two faults become a patch with three.
    SimLoopFaultList faults = d.faults;
    faults.append(fault);
    return model->patchExisting(address, [&](SimDeviceConfig &p) { p.faults = faults; });
}

bool SimulatedBus::clearFaults(const QString &address)
{
    // The empty list is a set field and so replaces the old faults; leaving the field unset would
    // keep them.
    return model && model->patchExisting(address, [&](SimDeviceConfig &p) { p.faults = SimLoopFaultList(); });
}

bool SimulatedBus::setSecondaryPortConnected(const QString &address, bool connected)
{
    return model && model->patchExisting(address, [&](SimDeviceConfig &p) { p.secondaryPortConnected = connected; });
}

SimBusFaults SimulatedBus::busFaults() const
{
    return model ? model->busFaults() : SimBusFaults();
}

void SimulatedBus::setBusFaults(const SimBusFaults &faults)
{
    if (model)
        model->setBusFaults(faults);
}

void SimulatedBus::setPacing(bool on)
{
    if (model)
        model->changeBusFaults([&](SimBusFaults &f) { f.pacing = on; });
}

void SimulatedBus::setLatencyMs(int ms)
{
    // Only this field changes and the other faults stay as they are, unlike setBusFaults(). A
    // negative delay counts as 0.
    if (model)
        model->changeBusFaults([&](SimBusFaults &f) { f.latencyMs = qMax(0, ms); });
}

void SimulatedBus::setDropRate(double rate)
{
    // Rates are held to 0.0 to 1.0, so 1.5 drops everything and -0.2 nothing. The three rate
    // setters below do the same.
    if (model)
        model->changeBusFaults([&](SimBusFaults &f) { f.dropRate = qBound(0.0, rate, 1.0); });
}

void SimulatedBus::setCorruptionRate(double rate)
{
    if (model)
        model->changeBusFaults([&](SimBusFaults &f) { f.corruptionRate = qBound(0.0, rate, 1.0); });
}

void SimulatedBus::setDamageRate(double rate)
{
    if (model)
        model->changeBusFaults([&](SimBusFaults &f) { f.damageRate = qBound(0.0, rate, 1.0); });
}

void SimulatedBus::setNoiseRate(double rate)
{
    if (model)
        model->changeBusFaults([&](SimBusFaults &f) { f.noiseRate = qBound(0.0, rate, 1.0); });
}

QList<SimRequestRecord> SimulatedBus::requests() const
{
    return model ? model->requests() : QList<SimRequestRecord>();
}

QList<SimRequestRecord> SimulatedBus::requestsMatching(const std::function<bool(const SimRequestRecord &)> &predicate,
                                                       int limit) const
{
    return model ? model->requestsMatching(predicate, limit) : QList<SimRequestRecord>();
}

QList<SimReplyRecord> SimulatedBus::replies() const
{
    return model ? model->replies() : QList<SimReplyRecord>();
}

quint64 SimulatedBus::requestCount() const
{
    return model ? model->requestCount() : 0;
}

void SimulatedBus::clearLog()
{
    if (model)
        model->clearLog();
}

void SimulatedBus::setLogLimit(int entries)
{
    // Kept here as well so that the next start can pass it to its new model. It is held at 0 or
    // more because a negative value stands for the model's default.
    logLimit = qMax(0, entries);
    if (model)
        model->setLogLimit(entries);
}

bool SimulatedBus::waitForRequestBlocking(const std::function<bool(const SimRequestRecord &)> &predicate, int timeoutMs,
                                          SimRequestRecord *found) const
{
    // Without a model this returns false at once instead of waiting for the timeout.
    return model && model->waitForRequest(predicate, timeoutMs, found);
}
