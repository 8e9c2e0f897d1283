/*
 * Keeps a list of lost devices and shows it as one line of text with a dismiss button. The list is
 * the only state: each method that changes it calls refresh to rebuild the text, then shows or
 * hides the frame to match. The frame is therefore visible only after a new entry, and hides again
 * when the last one goes.
 */
#include "DisconnectNotice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

DisconnectNotice::DisconnectNotice(QWidget *parent)
    : QFrame(parent)
    , text(new QLabel(this))
    , dismissButton(new QToolButton(this))
{
    // The style sheet below selects by this name, so the two must change together. The selector
    // also keeps the colours and border off the label and the button.
    setObjectName(QStringLiteral("disconnectNotice"));
    setFrameShape(QFrame::StyledPanel);
    setStyleSheet(QStringLiteral("#disconnectNotice { background: #fff3cd; border: 1px solid #c8a200; }"));
    text->setObjectName(QStringLiteral("disconnectNoticeText"));
    text->setWordWrap(true);
    dismissButton->setObjectName(QStringLiteral("disconnectNoticeDismissButton"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    layout->addWidget(text, 1);
    layout->addWidget(dismissButton, 0, Qt::AlignTop);
    connect(dismissButton, &QToolButton::clicked, this, &DisconnectNotice::dismiss);
    retranslate();
    // An explicit hide keeps the frame hidden when the parent window is shown; only addDisconnect
    // brings it up.
    hide();
}

void DisconnectNotice::addDisconnect(const QString &deviceId, const QTime &time)
{
    // qAsConst keeps the loop from detaching the shared list.
    for (const Entry &entry : qAsConst(lost)) {
        if (entry.deviceId == deviceId)
            return;
    }
    lost.append({deviceId, time});
    refresh();
    show();
}

void DisconnectNotice::removeDevice(const QString &deviceId)
{
    // addDisconnect admits each id once, so the first match is the only one. Returning right after
    // the removal also means the shifted indexes are not used.
    for (int i = 0; i < lost.size(); ++i) {
        if (lost.at(i).deviceId == deviceId) {
            lost.removeAt(i);
            refresh();
            if (lost.isEmpty())
                hide();
            return;
        }
    }
}

void DisconnectNotice::dismiss()
{
    lost.clear();
    refresh();
    hide();
    // Emitted last, so a slot that calls entries() already gets an empty list.
    emit dismissed();
}

QStringList DisconnectNotice::entries() const
{
    QStringList result;
    // This format is fixed and untranslated, unlike the visible text built in refresh.
    for (const Entry &entry : lost)
        result << entry.deviceId + QLatin1Char(' ') + entry.time.toString(QStringLiteral("hh:mm:ss"));
    return result;
}

void DisconnectNotice::retranslate()
{
    dismissButton->setText(tr("Dismiss"));
    refresh();
}

void DisconnectNotice::refresh()
{
    QStringList parts;
    for (const Entry &entry : qAsConst(lost))
        parts << tr("%1 at %2").arg(entry.deviceId, entry.time.toString(QStringLiteral("hh:mm:ss")));
    text->setText(tr("PXU's disconnected: %1").arg(parts.join(QStringLiteral(", "))));
}
