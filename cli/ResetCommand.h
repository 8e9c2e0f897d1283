#pragma once

#include "CliCommand.h"

// pxu-cli reset ID|all obx|pxu|service: the device actions of the main
// window (OBX reset, PXU reset, service mode), for one PXU or, addressed to
// FF, for all at once. As in the window, a PXU in service mode is sent
// neither an OBX reset nor another service-mode request.
class ResetCommand : public CliCommand
{
    Q_OBJECT

public:
    using CliCommand::CliCommand;

    void begin(const QStringList &found) override;

    // The action's data byte: "00" OBX reset, "01" PXU reset, "03" service mode.
    static QByteArray actionData(const QString &action);

private:
    void send();
    void processReply(QByteArray reply);

    QString target;
};
