#pragma once

#include <QtGlobal>

// The time scale and wait bounds of the tests that run the engine on the
// simulated bus. Header only; any thread.
namespace EngineTestTime {

// The engine's test-only interval divisor (SerialProcessor::setTimeScaleForTesting):
// normal, unless OPD_ENGINE_TEST_TIME_SCALE asks for a lower one (slow
// instrumented builds).
inline double scale(double normal)
{
    bool ok = false;
    const double asked = qEnvironmentVariable("OPD_ENGINE_TEST_TIME_SCALE").toDouble(&ok);
    return ok && asked > 0 ? qMin(normal, asked) : normal;
}

// How many times longer the engine's intervals run at `scale` than at
// `normal`: the waits on the engine grow by as much.
inline int stretch(double scale, double normal)
{
    return qMax(1, qRound(normal / scale));
}

// Bounds for a wait on a scan of every address and for any other wait on
// the engine: generous, because a loaded machine may be many times slower;
// a wait that holds returns at once.
constexpr int ScanWaitMs = 120000;
constexpr int LongWaitMs = 60000;

} // namespace EngineTestTime
