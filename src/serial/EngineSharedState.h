#pragma once

#include "OwnExchanges.h"
#include "PxuState.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <mutex>

class ISerialCommand;

// What the engine shares with other threads: the port name, the reload
// request, the device list, the polling focus, the effective state per PXU
// (the GUI thread asks deviceState() while the engine runs), the queued
// external commands and the PXUs remembered for the port. One mutex guards
// all of it. Every function takes it for its own access only and returns
// before the caller emits a signal or calls an observer, so no lock is
// ever held across either.
//
// Threads: every function may be called from any thread. The engine calls
// the compound ones (marked "engine") where one step must see the members
// together.
class EngineSharedState
{
public:
    EngineSharedState() = default;
    // Deletes the commands still queued (observers not called).
    ~EngineSharedState();
    EngineSharedState(const EngineSharedState &) = delete;
    EngineSharedState &operator=(const EngineSharedState &) = delete;

    void setComPort(const QString &name);
    QString comPort() const;

    void requestReload();

    // The PXUs shown: a find of the scan joins once it has answered a poll.
    int deviceCount() const;
    QStringList deviceList() const;
    bool isListed(const QString &hexId) const;
    // Engine. Every PXU polled: the shown ones and the finds not yet shown.
    QStringList pollList() const;
    PxuState deviceState(const QString &hexId) const; // Disconnected when unknown

    // Set only when hexId is on the device list.
    void setPollingFocus(const QString &hexId);
    void clearPollingFocus();
    QString pollingFocus() const;

    void addCommand(ISerialCommand *command);
    // Engine. The oldest queued command, still queued; null when none.
    ISerialCommand *headCommand() const;
    // Engine. Takes the oldest command out; left: how many stay queued.
    ISerialCommand *takeHeadCommand(int *left);
    // Engine. Empties the queue; the caller deletes what it gets.
    QList<ISerialCommand *> takeAllCommands();

    void setRememberedDevices(const QStringList &hexIds);
    QStringList rememberedDevices() const;

    // The list the next start polls without a scan; empty: that start scans.
    void setInitialDevices(const QStringList &hexIds);
    // Engine. At a start: a given list becomes the device list, the reload
    // request is taken, and the given list is used up. False when none was given.
    bool takeInitialDevices();

    // How the next start with a given list runs (OwnExchanges); Off: as usual.
    void setOwnExchanges(OwnExchanges::Polls polls);
    // Engine. At a start: the mode set, used up (Off from then on).
    OwnExchanges::Polls takeOwnExchanges();

    // The PXUs a quick start polls at once while its scan runs; empty: none.
    void setQuickStartDevices(const QStringList &hexIds);
    // Engine. At a start that is due to scan (a reload is asked for): the
    // quick-start list becomes the device list and the reload request is
    // taken. Returns that list, empty when there was none or no scan was
    // due. The list is used up either way.
    QStringList takeQuickStartDevices();

    // Engine. Whether a reload was asked for, and whether the list is empty.
    void scanCheck(bool *reload, bool *empty) const;
    // Engine. A scan begins: the request is taken and the list emptied.
    void beginScan();
    // Engine. A scan probe was answered: appended when not yet listed,
    // polled but not shown until reveal().
    void addFound(const QString &hexId);
    // Engine. A PXU was found outside a full scan: inserted in address order
    // (hide: not shown until reveal()). Returns the new shown list, or an
    // empty one when hexId was listed already or is hidden.
    QStringList insertDiscovered(const QString &hexId, bool hide = false);
    // Engine. A hidden find answered a poll: it is shown from now on.
    // Returns the new shown list, or an empty one when it was not hidden.
    QStringList reveal(const QString &hexId);
    bool isHidden(const QString &hexId) const;
    // Engine. A find that never answered leaves the list, and the focus if
    // it held it; index moves back when it pointed at or past hexId.
    // Returns the shown list.
    QStringList dropFound(const QString &hexId, int *index);
    // Engine. Before a status request: false when there is nothing to poll
    // (no list, no focus); else whether index ends a cycle.
    bool pollCheck(int index, bool *newCycle) const;
    // Engine. No focus, and the list has room for one more PXU.
    bool discoveryAllowed(int maxListed) const;
    // Engine. The PXU to poll at *index (the focus, when set); *index
    // wraps to 0 past the end of the list.
    QString pollTarget(int *index) const;
    // Engine. Stores the effective state; true when it changed.
    bool updateDeviceState(const QString &hexId, PxuState state);
    // Engine. A start: stored states and the focus go.
    void resetRun();
    // Engine. Takes and releases the mutex: what the engine thread did
    // before is visible to whoever takes it next (a later start(), the
    // destructor in the owner's thread).
    void synchronize() const;

private:
    // std::mutex rather than QMutex so ThreadSanitizer can check its use.
    mutable std::mutex mutex;
    QList<ISerialCommand *> externalCommandQueue;
    QString port;
    bool reloadRequested = true;
    QStringList visibleLocked() const;

    QStringList foundDevices;
    QSet<QString> hidden; // finds on foundDevices that have not answered a poll yet
    QString focus;
    QMap<QString, PxuState> deviceStates;
    QStringList remembered;
    QStringList initial;
    QStringList quickStart;
    OwnExchanges::Polls ownExchanges = OwnExchanges::Polls::Off;
};
