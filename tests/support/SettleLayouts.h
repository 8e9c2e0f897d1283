#pragma once

#include <QCoreApplication>
#include <QEvent>

// Delivers the layout requests a resize or a changed text has posted, and
// those they post in turn up the parent chain, so geometry checks see the
// settled layout without waiting for a time. GUI thread only.
inline void settleLayouts()
{
    // A request can post one for the parent: a few rounds reach the window.
    for (int round = 0; round < 8; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}
