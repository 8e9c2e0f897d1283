#pragma once

#include "SerialProcessor.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

// The engine as the main window runs it: in a thread of its own, started
// and stopped through the thread's signals. Test-only time scale so the
// scan of all 254 addresses takes a second or two instead of half a minute.
class EngineRunner
{
public:
    EngineRunner()
        : engine(new SerialProcessor)
    {
        engine->moveToThread(&thread);
        QObject::connect(&thread, &QThread::started, engine, &SerialProcessor::start);
        QObject::connect(&thread, &QThread::finished, engine, &SerialProcessor::stop);
    }

    ~EngineRunner()
    {
        thread.quit();
        thread.wait();
        delete engine;
    }

    // Starts on the port and waits until the scan has ended.
    bool start(const QString &port, double timeScale = 20.0)
    {
        engine->setComPort(port);
        engine->setTimeScaleForTesting(timeScale);
        QSignalSpy scan(engine, &SerialProcessor::pxuListInitializationStateChange);
        thread.start();
        for (int waited = 0; waited < 60000; waited += 100) {
            for (const QList<QVariant> &call : qAsConst(scan)) {
                if (!call.at(0).toBool())
                    return true;
            }
            scan.wait(100);
        }
        return false;
    }

    SerialProcessor *engine;
    QThread thread;
};
