#pragma once

#include <QTemporaryDir>

// A scratch place for a benchmark of the whole window: the working
// directory holds a copy of the shipped tuning file (so the engine and the
// views read the real defaults) and the per-user store points into it, so a
// run neither reads nor changes the user's own settings.
class BenchWorkspace
{
public:
    BenchWorkspace();
    // Before the QApplication: the offscreen platform unless the caller
    // chose one (QT_QPA_PLATFORM=xcb to watch a run).
    static void preferOffscreenPlatform();
    bool isValid() const { return valid; }

private:
    QTemporaryDir folder;
    bool valid = false;
};
