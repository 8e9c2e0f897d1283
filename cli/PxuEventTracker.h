#pragma once

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

// Turns the polls of the PXUs into the events pxu-cli publish reports:
// "state" when a PXU's effective state changes between two answered polls
// (details: from, fromMode, to, toMode), "disconnected" when a PXU that
// answered stops (and when its first poll already finds it silent;
// details: the last state), "reconnected" when it answers again (details:
// state, mode). A plain value class; one thread.
class PxuEventTracker
{
public:
    struct Event
    {
        QString kind;
        QJsonObject details;
    };

    // A poll of hexId; answered false for the engine's stand-in rows.
    QList<Event> poll(const QString &hexId, bool answered, int state, const QString &mode);
    // The engine counts hexId as disconnected.
    QList<Event> disconnected(const QString &hexId);

private:
    struct Known
    {
        bool answering = false;
        bool everAnswered = false;
        int state = 0;
        QString mode;
    };

    QMap<QString, Known> known;
};
