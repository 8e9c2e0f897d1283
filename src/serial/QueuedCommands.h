#pragma once

#include "DamagedLine.h"

#include <QByteArray>

#include <memory>

class EngineSharedState;
class ISerialCommand;

// The external-command step: the oldest command queued by the window, an
// export or pxu-cli goes out between two PXUs, and its reply (or an empty
// one once it is given up) goes to its observer. On a damaged line a
// settings read is handed on only when two reads agree (DamagedLine).
//
// Threads: engine thread only. The queue itself lives in EngineSharedState,
// which other threads fill under the engine's mutex; the observer is called
// without that mutex held.
class QueuedCommands
{
public:
    QueuedCommands(EngineSharedState &shared, DamagedLine &damagedLine);

    // The command text of the oldest command; false when none is queued.
    bool begin(QByteArray *commandText);
    // The reply of the command under way; settingsRead: it reads settings,
    // damaged: the line state now.
    DamagedLine::Verdict judge(const QByteArray &reply, bool settingsRead, bool damaged);
    // Takes the oldest command out and hands it response. The caller
    // announces the queue length left and then lets the command go; null
    // when the queue was empty.
    std::unique_ptr<ISerialCommand> deliver(const QByteArray &response, int *left);

private:
    EngineSharedState &shared;
    DamagedLine &damage;
};
