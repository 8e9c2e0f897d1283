#pragma once

#include "CliCommand.h"
#include "PxuSettings.h"
#include "PxuSettingsFields.h"

#include <QPair>

class ExchangeWatch;
class SettingsReader;

// pxu-cli set ID key=value...: changes settings with the settings panel's
// fields and rules. Nothing is written that was not first read from that
// same PXU in this run: it reads the settings, applies the keys given,
// sends the change commands of only those values that differ from what
// the PXU holds (in the panel's order) and always the end-of-write, then
// reads the settings back. Every value nobody named stays as the PXU holds
// it, inside the panel's limits or not. The mute of a PXU in service mode
// is not changed, as in the panel.
//
// The report names each command the PXU refused (NAK, or an end-of-write
// code) or did not answer, and says for each key what the read-back
// shows: the new value stored, the old one kept, or another.
class SetCommand : public CliCommand
{
    Q_OBJECT

public:
    SetCommand(const CliOptions &options, BusSession *bus, CliOutput *output, QObject *parent = nullptr);

    void prepare() override;
    void begin(const QStringList &found) override;
    // Its reads and writes, and one poll for the PXU's state.
    OwnExchanges::Polls ownExchanges() const override { return OwnExchanges::Polls::UntilConfirmed; }

protected:
    void timedOut(const QString &within) override;

private:
    void processRead(const QString &hexId, bool settingsValid, const PxuSettings &settings, bool firmwareValid,
                     const QString &firmware);
    void write();
    void processEndOfWrite(QByteArray reply);
    // The commands' outcomes as error lines; empty when all were taken.
    QStringList commandProblems(QJsonObject *object) const;
    void report(const PxuSettingsFields *readBack, const QString &firmware);

    enum Step { Reading, AwaitingState, Writing, Settling, Verifying, Done };
    SettingsReader *reader;
    ExchangeWatch *watch;
    QString hexId;
    Step step = Reading;
    PxuSettingsFields before;
    PxuSettingsFields expected;
    QStringList changedKeys;                    // keys whose value the write changes
    QList<QPair<int, QByteArray>> changeFrames; // change number, frame as sent
    QByteArray endFrame;
    QByteArray endReply; // the end-of-write's reply; empty: none
    bool stateKnown = false;
    int pxuState = 0;
};
