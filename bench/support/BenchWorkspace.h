#pragma once

#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

// A scratch place for a benchmark: the working directory holds a copy of
// the shipped tuning file with the benchmark's own values written over it
// (so a run measures what it reports, wherever it is started from) and the
// per-user store points into it, so a run neither reads nor changes the
// user's own settings.
class BenchWorkspace
{
public:
    // tuning: keys of the tuning file ("SerialSettings/DISCOVERY_INTERVAL")
    // and the values this benchmark runs with.
    explicit BenchWorkspace(const QMap<QString, QVariant> &tuning = {});
    // Before the QApplication: the offscreen platform unless the caller
    // chose one (QT_QPA_PLATFORM=xcb to watch a run).
    static void preferOffscreenPlatform();
    bool isValid() const { return valid; }
    QString path() const { return folder.path(); }
    // The engine's tuning in force, one line ("tuning: KEY=value ...").
    QString tuningLine() const;

private:
    QTemporaryDir folder;
    bool valid = false;
};
