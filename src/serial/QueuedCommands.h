#pragma once

#include "DamagedLine.h"

#include <QByteArray>

#include <functional>

class EngineSharedState;
class ISerialCommand;

// The external-command step: the oldest command queued by the window, an
// export or pxu-cli goes out between two PXUs, and its reply (or an empty
// one once it is given up) goes to its observer. On a damaged line a
// settings read is handed on only when two reads agree (DamagedLine).
//
// Threads: engine thread only. The queue itself lives in EngineSharedState,
// which other threads fill under the engine's mutex; the observer and the
// announcer are called without that mutex held.
class QueuedCommands
{
public:
    // Called with the number of commands left once a command's observer
    // has its reply, before that command is deleted.
    using LeftAnnouncer = std::function<void(int left)>;
    QueuedCommands(EngineSharedState &shared, DamagedLine &damagedLine, LeftAnnouncer announce);

    // The command text of the oldest command; false when none is queued.
    bool begin(QByteArray *commandText);

    enum class Outcome {
        Delivered, // the observer has its reply, or an empty one (given up)
        SendAgain  // a settings read held on a damaged line: send it again
    };
    // The accepted reply of the command under way; settingsRead: it reads
    // settings, damaged: the line state now.
    Outcome finish(const QByteArray &reply, bool settingsRead, bool damaged);
    // The command under way stayed unanswered: its observer gets an empty reply.
    void giveUp() { deliver(QByteArray()); }

private:
    void deliver(const QByteArray &response);

    EngineSharedState &shared;
    DamagedLine &damage;
    LeftAnnouncer announce;
};
