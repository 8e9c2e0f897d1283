/*
 * Holds what the engine and other threads share: the device list, PXU states, polling focus,
 * command queue and start settings. Each public function takes the one mutex for its whole body
 * and returns copies, so callers never hold references into the lists. Finds sit in foundDevices
 * for polling and also in hidden until revealed, which is why polling and display read different
 * lists. The take functions hand a value over and empty its place, so it serves once.
 */
#include "EngineSharedState.h"

#include "ISerialCommand.h"

using Lock = std::unique_lock<std::mutex>;

EngineSharedState::~EngineSharedState()
{
    Lock locker(mutex);
    // Commands still queued belong to this object; those already taken are no longer in the queue
    // and are not deleted here.
    qDeleteAll(externalCommandQueue);
    externalCommandQueue.clear();
}

void EngineSharedState::setComPort(const QString &name)
{
    Lock locker(mutex);
    port = name;
}

QString EngineSharedState::comPort() const
{
    Lock locker(mutex);
    return port;
}

void EngineSharedState::requestReload()
{
    Lock locker(mutex);
    reloadRequested = true;
}

// The caller must hold the mutex already. Locking again here would lock a std::mutex twice from
// one thread.
QStringList EngineSharedState::visibleLocked() const
{
    if (hidden.isEmpty())
        return foundDevices;
    QStringList visible;
    for (const QString &hexId : foundDevices) {
        if (!hidden.contains(hexId))
            visible.append(hexId);
    }
    return visible;
}

int EngineSharedState::deviceCount() const
{
    Lock locker(mutex);
    // The subtraction is right only while hidden is a subset of foundDevices, so every function
    // that removes from the list must also update hidden.
    return foundDevices.size() - hidden.size();
}

QStringList EngineSharedState::deviceList() const
{
    Lock locker(mutex);
    return visibleLocked();
}

bool EngineSharedState::isListed(const QString &hexId) const
{
    Lock locker(mutex);
    return foundDevices.contains(hexId) && !hidden.contains(hexId);
}

QStringList EngineSharedState::pollList() const
{
    Lock locker(mutex);
    return foundDevices;
}

PxuState EngineSharedState::deviceState(const QString &hexId) const
{
    Lock locker(mutex);
    // A PXU without a recorded state reads as Disconnected.
    return deviceStates.value(hexId, Disconnected);
}

void EngineSharedState::setPollingFocus(const QString &hexId)
{
    Lock locker(mutex);
    if (foundDevices.contains(hexId) && !hidden.contains(hexId))
        focus = hexId;
}

void EngineSharedState::clearPollingFocus()
{
    Lock locker(mutex);
    focus.clear();
}

QString EngineSharedState::pollingFocus() const
{
    Lock locker(mutex);
    return focus;
}

void EngineSharedState::addCommand(ISerialCommand *command)
{
    Lock locker(mutex);
    externalCommandQueue.append(command);
}

// The command stays in the queue and the lock ends on return, so the pointer can be relied on only
// while nobody else takes commands.
ISerialCommand *EngineSharedState::headCommand() const
{
    Lock locker(mutex);
    return externalCommandQueue.isEmpty() ? nullptr : externalCommandQueue.first();
}

ISerialCommand *EngineSharedState::takeHeadCommand(int *left)
{
    // On an empty queue *left is not written, so the caller must check for null first.
    Lock locker(mutex);
    if (externalCommandQueue.isEmpty())
        return nullptr;
    ISerialCommand *head = externalCommandQueue.takeFirst();
    *left = externalCommandQueue.size();
    return head;
}

QList<ISerialCommand *> EngineSharedState::takeAllCommands()
{
    QList<ISerialCommand *> all;
    Lock locker(mutex);
    all.swap(externalCommandQueue);
    return all;
}

void EngineSharedState::setRememberedDevices(const QStringList &hexIds)
{
    Lock locker(mutex);
    remembered = hexIds;
}

QStringList EngineSharedState::rememberedDevices() const
{
    Lock locker(mutex);
    return remembered;
}

void EngineSharedState::setInitialDevices(const QStringList &hexIds)
{
    Lock locker(mutex);
    initial = hexIds;
    initial.removeDuplicates();
}

bool EngineSharedState::takeInitialDevices()
{
    Lock locker(mutex);
    // Without initial devices the current list and a pending reload stay untouched. Otherwise the
    // swap empties initial, and the reload is cancelled because the given list replaces a scan.
    if (initial.isEmpty())
        return false;
    foundDevices.clear();
    foundDevices.swap(initial);
    hidden.clear();
    reloadRequested = false;
    return true;
}

void EngineSharedState::setOwnExchanges(OwnExchanges::Polls polls)
{
    Lock locker(mutex);
    ownExchanges = polls;
}

OwnExchanges::Polls EngineSharedState::takeOwnExchanges()
{
    Lock locker(mutex);
    const OwnExchanges::Polls polls = ownExchanges;
    ownExchanges = OwnExchanges::Polls::Off;
    return polls;
}

void EngineSharedState::setQuickStartDevices(const QStringList &hexIds)
{
    Lock locker(mutex);
    quickStart = hexIds;
    quickStart.removeDuplicates();
}

QStringList EngineSharedState::takeQuickStartDevices()
{
    Lock locker(mutex);
    QStringList given;
    // The list is used up even when no reload is pending, so it cannot take effect at some later
    // start.
    given.swap(quickStart);
    if (!reloadRequested || given.isEmpty())
        return QStringList();
    reloadRequested = false;
    foundDevices = given;
    hidden.clear();
    return given;
}

void EngineSharedState::scanCheck(bool *reload, bool *empty) const
{
    Lock locker(mutex);
    *reload = reloadRequested;
    *empty = foundDevices.isEmpty();
}

void EngineSharedState::beginScan()
{
    Lock locker(mutex);
    reloadRequested = false;
    foundDevices.clear();
    hidden.clear();
}

void EngineSharedState::addFound(const QString &hexId)
{
    Lock locker(mutex);
    if (foundDevices.contains(hexId))
        return;
    foundDevices.append(hexId);
    // The find is polled from now on but stays out of the visible list until reveal() is called
    // for it.
    hidden.insert(hexId);
}

QStringList EngineSharedState::insertDiscovered(const QString &hexId, bool hide)
{
    Lock locker(mutex);
    // An empty result means there is no new visible list to publish: the PXU was listed already,
    // or it was added hidden.
    if (foundDevices.contains(hexId))
        return QStringList();
    // The list stays in bus address order.
    int at = 0;
    // Text comparison gives bus order for two-digit upper-case hex: 0A goes after 09 and before
    // 10.
    while (at < foundDevices.size() && foundDevices.at(at) < hexId)
        ++at;
    foundDevices.insert(at, hexId);
    if (hide) {
        hidden.insert(hexId);
        return QStringList();
    }
    return visibleLocked();
}

QStringList EngineSharedState::reveal(const QString &hexId)
{
    Lock locker(mutex);
    if (!hidden.remove(hexId))
        return QStringList();
    return visibleLocked();
}

bool EngineSharedState::isHidden(const QString &hexId) const
{
    Lock locker(mutex);
    return hidden.contains(hexId);
}

QStringList EngineSharedState::dropFound(const QString &hexId, int *index)
{
    Lock locker(mutex);
    // With 00, 01, 02 listed and *index at 1, dropping 01 moves 02 into slot 1. The index goes
    // back to 0, so the next step forward reaches 02 instead of skipping it.
    const int at = foundDevices.indexOf(hexId);
    if (at >= 0) {
        foundDevices.removeAt(at);
        // The next status request goes to the PXU after this one.
        if (at <= *index)
            --*index;
    }
    hidden.remove(hexId);
    if (focus == hexId)
        focus.clear();
    return visibleLocked();
}

bool EngineSharedState::pollCheck(int index, bool *newCycle) const
{
    Lock locker(mutex);
    // On false *newCycle is not written. With a focus set it becomes true on every call, since
    // polling one PXU has no list to run through.
    if (foundDevices.isEmpty() && focus.isEmpty())
        return false;
    *newCycle = !(index < foundDevices.size() && focus.isEmpty());
    return true;
}

// The limit is inclusive: with FD, which is 253, a list of 253 still allows a probe and one of 254
// does not.
bool EngineSharedState::discoveryAllowed(int maxListed) const
{
    Lock locker(mutex);
    // Tracking polls one PXU as fast as it can.
    return focus.isEmpty() && foundDevices.size() <= maxListed;
}

QString EngineSharedState::pollTarget(int *index) const
{
    Lock locker(mutex);
    // An index past the end wraps to the first PXU, and the caller's index is changed with it.
    // With no focus the list must not be empty, which pollCheck() tells beforehand.
    if (focus.isEmpty() && *index >= foundDevices.size())
        *index = 0;
    return focus.isEmpty() ? foundDevices.at(*index) : focus;
}

bool EngineSharedState::updateDeviceState(const QString &hexId, PxuState state)
{
    Lock locker(mutex);
    const auto it = deviceStates.constFind(hexId);
    // The first state recorded for a PXU counts as a change, even Disconnected, although
    // deviceState() returned that before.
    if (it != deviceStates.constEnd() && it.value() == state)
        return false;
    deviceStates.insert(hexId, state);
    return true;
}

// The device list, the command queue and the start lists are kept; only states and focus go.
void EngineSharedState::resetRun()
{
    Lock locker(mutex);
    deviceStates.clear();
    focus.clear();
}

void EngineSharedState::synchronize() const
{
    // Taking and releasing the lock waits for a holder to finish and makes its writes visible to
    // the calling thread.
    Lock locker(mutex);
}
