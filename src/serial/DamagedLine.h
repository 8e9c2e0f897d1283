#pragma once

#include <QByteArray>
#include <QElapsedTimer>

// What the engine remembers of line damage (bad check digits, undecodable
// fields) and what it makes of a settings read on a damaged line. One
// damaged frame makes the line count as damaged for a while; meanwhile a
// settings read queued by the window, an export or pxu-cli is handed on
// only when two reads agree, after at most a few sends.
//
// Threads: engine thread only.
class DamagedLine
{
public:
    // How long one damaged frame makes the line count as damaged, and the
    // least that a test time scale may shrink it to.
    static constexpr int MemoryMs = 30000;
    static constexpr int MinimumScaledMemoryMs = 2000;
    // Sends of one settings read at most, to get two that agree.
    static constexpr int MaxSettingsReads = 5;

    // A start: no damage seen, no read held.
    void clear();
    void noteDamage() { sinceDamage.start(); }
    // Damage seen within the last memoryMs.
    bool isDamaged(int memoryMs) const;

    // A new external command goes out: no earlier read is held for it.
    void newCommand();

    enum class Verdict {
        Pass,   // hand the reply on
        Repeat, // held: send the request again
        GiveUp  // no two reads agreed: treat the command as unanswered
    };
    // A settings reply to an external command; damaged: the line state now.
    Verdict judgeSettingsRead(const QByteArray &reply, bool damaged);

private:
    QElapsedTimer sinceDamage; // invalid: no damage seen since the start
    QByteArray candidate;      // first of two settings reads that must agree
    int reads = 0;
};
