#pragma once

#include "CliCommand.h"

class ExchangeWatch;

// pxu-cli reset ID|all obx|pxu|service: the device actions of the main
// window (OBX reset, PXU reset, service mode), for one PXU or, addressed to
// FF, for all at once. As in the window, a PXU in service mode is sent
// neither an OBX reset nor another service-mode request. A PXU that does
// not acknowledge is told apart from one that refuses (NAK) by the
// exchange records.
class ResetCommand : public CliCommand
{
    Q_OBJECT

public:
    ResetCommand(const CliOptions &options, BusSession *bus, CliOutput *output, QObject *parent = nullptr);

    void prepare() override;
    void begin(const QStringList &found) override;

    // The action's data byte: "00" OBX reset, "01" PXU reset, "03" service mode.
    static QByteArray actionData(const QString &action);

protected:
    void timedOut(const QString &within) override;

private:
    void send();
    void processReply(QByteArray reply);
    void report(bool accepted, bool refused);

    ExchangeWatch *watch;
    QString target;
    QByteArray frame; // empty until sent
};
