#pragma once

#include "BusScan.h"

#include <QSet>
#include <QString>
#include <QStringList>

class BackgroundDiscovery;
class DisconnectTracker;
class EngineSharedState;

// The engine's scan step: whether a scan is due, its begin, the next
// address it probes (BusScan: again after a garbled window, and the PXUs
// seen before at the end), its end, and what its finds do to the device
// list: polled at once, shown once they answer a poll, dropped when they
// never do. The engine sends the probes and emits the signals; this decides.
//
// A quick start scans alongside polling: the PXUs seen before are on the
// list from the start and each is polled once before the first probe, not
// yet confirmed; then the scan takes ProbesPerTurn probes between two poll
// chains, so both share the bus. A listed PXU that answers its probe is confirmed; a PXU found that
// was not listed joins in address order; at the scan's end the listed PXUs
// it did not confirm leave the list. Their misses never count: they were
// never confirmed.
//
// Threads: engine thread only. The shared state is reached through its own
// locking functions; the BackgroundDiscovery is the engine's.
class ScanStep
{
public:
    ScanStep(EngineSharedState &shared, BackgroundDiscovery &discovery);

    // Scan probes between two poll chains while scanning alongside polling.
    static constexpr int ProbesPerTurn = 4;

    // A start: no scan under way; discovery is told the addresses seen before.
    void restart();
    enum class Start {
        Scan,     // the usual: a full scan when one is due
        Given,    // a given list, polled without a scan
        Alongside // the PXUs seen before, polled while the scan runs
    };
    // How this start begins; takes the given or quick-start list from the
    // shared state and sets up what that start needs.
    Start startRun();
    bool running() const { return scan.running(); }
    // hexId is listed but no probe of this scan has confirmed it yet.
    bool unconfirmed(const QString &hexId) const { return toConfirm.contains(hexId); }

    enum class Kind {
        Idle,  // no scan due and nothing to poll: the engine idles
        Poll,  // no scan due: on to the status requests
        Begin, // a scan begins with the probe of address
        Probe, // the scan goes on with the probe of address
        End    // FD has been probed: the scan is over
    };
    struct Step
    {
        Kind kind = Kind::Poll;
        QString address;        // the address to probe; empty unless Begin or Probe
        int checked = 0;        // addresses probed before this step
        int found = 0;          // probes answered so far
        bool alongside = false; // the scan runs alongside polling
        bool longWait = false;  // a PXU seen before, probed again after the sweep
    };
    // The step the engine takes now in state DeviceScan.
    Step next();

    // An accepted answer to the probe of address; the find is polled but
    // not shown yet.
    void answered(const QString &address);
    // The probe's window brought bytes but no answer.
    void garbled() { scan.noteGarbled(); }
    // At the end of a scan alongside polling: the listed PXUs it did not
    // confirm leave the list. False when none did; else *list is the new
    // list and *index moved with it.
    bool dropUnconfirmed(int *index, QStringList *list);
    // Some poll request of hexId got an acceptable reply: a PXU for good.
    // Returns the new shown list when that made a find show, else empty.
    QStringList noteAnswered(const QString &hexId);
    // The poll of hexId is over, answered or not.
    void notePolled(const QString &hexId) { scan.notePolled(hexId); }
    // True once per scan, when the scan is over and each of its finds has
    // answered a poll or missed BusScan::SettlingPolls; *unanswered: the
    // finds still without a reply.
    bool takeSettled(QStringList *unanswered) { return scan.takeSettled(unanswered); }
    // A poll of hexId got no acceptable reply at all. On Drop the find has
    // left the list: *list is the new one and *index moved with it.
    BusScan::Miss missOfFind(const QString &hexId, DisconnectTracker &disconnects, int *index, QStringList *list);

private:
    EngineSharedState &shared;
    BackgroundDiscovery &discovery;
    BusScan scan;
    bool alongside = false;  // the scan under way runs alongside polling
    int probesInTurn = 0;    // probes since the last poll chain
    int chainsFirst = 0;     // poll chains left before the first probe
    int finds = 0;           // probes answered in this scan
    QSet<QString> toConfirm; // listed, not yet confirmed by a probe
};
