#pragma once

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

// Turns the polls of the PXUs into the events pxu-cli publish reports:
// "state" when a PXU's effective state changes between two answered polls
// (details: from, fromMode, to, toMode); "loop", "earth" and "amplifier"
// when that condition's code changes, also within one state (details:
// from, fromText, to, toText); "disconnected" when a PXU that answered
// stops (and when its first poll already finds it silent; details: the
// last state), "reconnected" when it answers again (details: state, mode).
// A plain value class; one thread.
class PxuEventTracker
{
public:
    struct Event
    {
        QString kind;
        QJsonObject details;
    };

    // One condition of a poll: its code and text.
    struct Condition
    {
        int code = 0;
        QString text;
        bool operator!=(const Condition &other) const { return code != other.code; }
    };

    // What an answered poll says.
    struct Conditions
    {
        Condition state; // its text is the mode
        Condition loop;
        Condition earth;
        Condition amplifier;
    };

    // A poll of hexId; answered false for the engine's stand-in rows.
    QList<Event> poll(const QString &hexId, bool answered, const Conditions &conditions);
    // The engine counts hexId as disconnected.
    QList<Event> disconnected(const QString &hexId);

private:
    struct Known
    {
        bool answering = false;
        bool everAnswered = false;
        Conditions last;
    };

    QMap<QString, Known> known;
};
