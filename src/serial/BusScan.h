#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

class DisconnectTracker;

// The scan of the bus addresses 00 to FD and what it found. An address
// whose probe window brought bytes that were no answer (a damaged frame,
// bad check digits, part of an answer) is probed again at once, up to
// MaxProbes probes in all. Once FD is done, the addresses seen before on
// this port that did not answer get MaxProbes probes each with the longer
// wait, since a dropped answer leaves no trace on the wire. On a clean
// bus, where every empty address stays silent and every PXU seen before
// answers, the probes are one per address as ever.
//
// A find is polled but shown nowhere until some poll request of it gets an
// acceptable reply. One that never answers is most likely a late answer
// meant for another address, so it leaves the list at the miss that would
// otherwise declare it disconnected.
//
// Threads: engine thread only; the engine adds the finds to the shared
// device list itself.
class BusScan
{
public:
    // Probes an address gets at most in one scan.
    static constexpr int MaxProbes = 3;
    // Polls a find may miss before the scan's result goes on without it: a
    // lossy line may take every answer of one poll.
    static constexpr int SettlingPolls = 2;

    bool running() const { return scanning; }
    // A start: no scan under way (the finds stay until the next scan).
    void stop() { scanning = false; }
    // A scan begins: no address probed, no find left from the last one;
    // seenBefore are probed again at the end when they did not answer.
    void begin(const QStringList &seenBefore = QStringList());
    // A start without a scan: the finds of an earlier scan are forgotten.
    void forgetFinds();
    // Addresses of the sweep probed so far.
    int probed() const { return lastProbed + 1; }
    // The next address to probe; empty when the scan is over.
    QString nextAddress();
    // The address probed last is one seen before, probed again after the
    // sweep: its probe waits longer.
    bool seenBeforePhase() const { return inSeenBefore; }
    // The probe just sent brought bytes but no answer: probe it again
    // when it has probes left.
    void noteGarbled() { garbled = true; }

    // The address just probed answered (a find or a PXU already listed).
    void noteProbeAnswered(const QString &hexId);
    // The address just probed answered and was not listed yet.
    void noteFind(const QString &hexId);
    // Some poll request of hexId got an acceptable reply: a PXU for good.
    void noteAnswered(const QString &hexId);
    // A poll of hexId is over, answered or not.
    void notePolled(const QString &hexId);
    // The sweep and the re-probes are over and every find has answered a
    // poll or missed SettlingPolls of them: true once, when that moment has
    // just come. *unanswered: the finds without a reply (still polled, not
    // shown).
    bool takeSettled(QStringList *unanswered);

    enum class Miss {
        NotAFind, // a PXU like any other: counts as a missed poll
        Counted,  // an unanswered find, still within the miss limit
        Drop      // an unanswered find at its limit: it leaves the list
    };
    // A poll of hexId got no acceptable reply at all.
    Miss missOfFind(const QString &hexId, DisconnectTracker &disconnects);

private:
    bool scanning = false;
    bool settlePending = false; // a scan's result is still to be announced
    int lastProbed = -1;
    int probesHere = 0; // probes of the address probed last
    bool garbled = false;
    bool inSeenBefore = false;
    QString current;
    QStringList seenBeforeLeft; // seen before, not answered, still to be probed at the end
    QSet<QString> answeredProbes;
    QSet<QString> unansweredFinds;
    QHash<QString, int> pollsToSettle; // finds not yet answered: polls left before the result goes on
};
