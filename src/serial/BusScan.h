#pragma once

#include <QSet>
#include <QString>

class DisconnectTracker;

// The scan of the bus addresses 00 to FD, one probe each, and the finds it
// made that have not answered any poll request yet. Such a find is most
// likely a late answer meant for another address, so it leaves the list at
// the miss that would otherwise declare it disconnected.
//
// Threads: engine thread only; the engine adds the finds to the shared
// device list itself.
class BusScan
{
public:
    bool running() const { return scanning; }
    // A start: no scan under way (the finds stay until the next scan).
    void stop() { scanning = false; }
    // A scan begins: no address probed, no find left from the last one.
    void begin();
    // A start without a scan: the finds of an earlier scan are forgotten.
    void forgetFinds() { unansweredFinds.clear(); }
    // Addresses probed so far.
    int probed() const { return lastProbed + 1; }
    // The next address to probe; empty when FD has been probed, and the
    // scan is over then.
    QString nextAddress();

    // The address just probed answered.
    void noteFind(const QString &hexId) { unansweredFinds.insert(hexId); }
    // Some poll request of hexId got an acceptable reply: a PXU for good.
    void noteAnswered(const QString &hexId) { unansweredFinds.remove(hexId); }

    enum class Miss {
        NotAFind, // a PXU like any other: counts as a missed poll
        Counted,  // an unanswered find, still within the miss limit
        Drop      // an unanswered find at its limit: it leaves the list
    };
    // A poll of hexId got no acceptable reply at all.
    Miss missOfFind(const QString &hexId, DisconnectTracker &disconnects);

private:
    bool scanning = false;
    int lastProbed = -1;
    QSet<QString> unansweredFinds;
};
