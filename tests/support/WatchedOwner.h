#pragma once

#include "EngineOwner.h"

#include <QSignalSpy>
#include <QString>

// An engine owner at test speed on one port, with a spy on each of its
// signals (target opd_test_engine). Beside EngineHarness, which records the
// engine's own signals. Test thread only.
struct WatchedOwner
{
    EngineOwner owner;
    QSignalSpy alive{&owner, &EngineOwner::busAlive};
    QSignalSpy lost{&owner, &EngineOwner::connectionLost};
    QSignalSpy restored{&owner, &EngineOwner::connectionRestored};
    QSignalSpy failed{&owner, &EngineOwner::communicationFailed};
    QSignalSpy runs{&owner, &EngineOwner::runStarting};

    WatchedOwner(const QString &port, bool reconnect, double scale)
    {
        owner.setReconnectEnabled(reconnect);
        owner.setTimeScaleForTesting(scale);
        owner.usePort(port);
    }
};
