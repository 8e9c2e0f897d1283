#pragma once

#include "CliCommand.h"

struct ExchangeRecord;
class QTimer;

// pxu-cli monitor: one line per exchange on the wire, from the scan on,
// until interrupted: wall-clock time, PXU, direction and outcome, latency,
// the request and reply bytes in hex and what they mean. --json gives one
// object per exchange. Records come from the engine's exchange queue,
// drained on a timer; records the queue had to drop are reported. The
// deadline bounds the scan only; after it the monitor runs until stopped.
class MonitorCommand : public CliCommand
{
    Q_OBJECT

public:
    MonitorCommand(const CliOptions &options, BusSession *bus, CliOutput *output, QObject *parent = nullptr);
    ~MonitorCommand() override;

    void prepare() override;
    void begin(const QStringList &found) override;
    int interruptedStatus() const override;
    int defaultSecondsPerPxu() const override { return 0; }

protected:
    // The deadline bounds only the scan, which the runner reports.
    void timedOut(const QString &) override {}

private:
    void drain();
    void print(const ExchangeRecord &record);

    static constexpr int DrainIntervalMs = 50;
    QTimer *drainTimer;
    bool attached = false;
};
