/*
 * Runs the serial engine through its owner and lets a benchmark in the main thread watch it.
 * Engine signals update scanDone and rowsReceived in this object's thread, so they change only
 * while its event loop runs, as waitUntil() makes it do. CPU time and wakeups are read inside the
 * engine's thread, memory for the whole process.
 */
#include "BenchEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <ctime>

BenchEngine::BenchEngine(const QString &portName)
{
    owner.usePort(portName);
    SerialProcessor *processor = owner.engine();
    connect(processor, &SerialProcessor::pxuListInitializationStateChange, this,
            [this](bool initializing) { scanDone = !initializing; });
    // A light reader in this thread, as the views are in the window's.
    connect(processor, &SerialProcessor::generalInformationUpdated, this,
            [this](QString, QList<QStringList>) { ++rowsReceived; });
}

BenchEngine::~BenchEngine()
{
    stop();
}

void BenchEngine::start()
{
    owner.start();
}

void BenchEngine::stop()
{
    owner.stop();
}

// The condition is tested before the time limit, so one that already holds succeeds even with a
// timeout of 0.
bool BenchEngine::waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(500);
    }
    return true;
}

// The clock covers the calling thread only, hence the blocking call into the engine's thread. That
// thread must be running its event loop, or the call never returns.
qint64 BenchEngine::engineCpuNanos()
{
    qint64 nanos = 0;
    QMetaObject::invokeMethod(
        owner.engine(),
        [&nanos] {
            timespec ts{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
            nanos = qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
        },
        Qt::BlockingQueuedConnection);
    return nanos;
}

// A running total, -1 if it can't be read; subtract two readings. The call itself posts an event
// that can wake the engine.
qint64 BenchEngine::engineWakeups()
{
    qint64 switches = -1;
    QMetaObject::invokeMethod(
        owner.engine(),
        [&switches] {
            QFile status("/proc/thread-self/status");
            if (!status.open(QIODevice::ReadOnly))
                return;
            for (const QByteArray &line : status.readAll().split('\n')) {
                // Matching from the line's start leaves out the "nonvoluntary" counter; 24 is the
                // key's length.
                if (line.startsWith("voluntary_ctxt_switches:"))
                    switches = line.mid(24).trimmed().toLongLong();
            }
        },
        Qt::BlockingQueuedConnection);
    return switches;
}

long BenchEngine::residentKb()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}
