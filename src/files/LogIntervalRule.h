#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// Which polled rows a log keeps: at the start of each interval, every PXU
// whose poll falls into the same second as the interval's opening poll is
// kept once; polls in the later seconds of the interval are dropped. The
// data logger and pxu-cli watch decide with it, so both log alike.
// A plain value; owner's thread.
class LogIntervalRule
{
public:
    void setIntervalSeconds(int seconds) { intervalSeconds = seconds; }
    int interval() const { return intervalSeconds; }

    // The next call opens a new run: it is kept whatever came before.
    void restart() { intervalStart = QDateTime(); }

    // pollTimeText: the seconds cell of the rows' timestamp row
    // (PxuDataRows::timestampSeconds()); one that does not parse keeps
    // every row. hexId: the PXU's address.
    bool keep(const QString &hexId, const QString &pollTimeText);

private:
    int intervalSeconds = 1;
    QDateTime intervalStart;
    QList<int> loggedDeviceIds;
    QString lastPollTimeText; // cache of the last parsed poll time
    QDateTime lastPollTime;
};
