/*
 * Keeps the list of missing PXUs and a panel that shows it. setMissing replaces the list and
 * decides visibility, noteListed shrinks it through setMissing, and refresh rebuilds the texts
 * from the list.
 */
#include "SeenBeforeNotice.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

SeenBeforeNotice::SeenBeforeNotice(QWidget *parent)
    : QFrame(parent)
    , text(new QLabel(this))
    , dismissButton(new QToolButton(this))
{
    setObjectName(QStringLiteral("seenBeforeNotice"));
    setFrameShape(QFrame::StyledPanel);
    setStyleSheet(QStringLiteral("#seenBeforeNotice { background: #fff3cd; border: 1px solid #c8a200; }"));
    text->setObjectName(QStringLiteral("seenBeforeNoticeText"));
    text->setWordWrap(true);
    dismissButton->setObjectName(QStringLiteral("seenBeforeNoticeDismissButton"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    layout->addWidget(text, 1);
    layout->addWidget(dismissButton, 0, Qt::AlignTop);
    // Hidden only: the PXUs stay missing for the site report.
    connect(dismissButton, &QToolButton::clicked, this, &QWidget::hide);
    // Sets the texts while the list is still empty; the hide that follows keeps the notice from
    // appearing with its parent.
    refresh();
    hide();
}

void SeenBeforeNotice::setMissing(const QStringList &missing)
{
    absent = missing;
    refresh();
    setVisible(!absent.isEmpty());
}

void SeenBeforeNotice::noteListed(const QStringList &listed)
{
    QStringList left;
    for (const QString &hexId : qAsConst(absent)) {
        if (!listed.contains(hexId))
            left.append(hexId);
    }
    // Only a real change goes on: setMissing would otherwise reopen a dismissed notice at every
    // list update. With A and B absent and B listed, A remains and the notice shows again.
    if (left != absent)
        setMissing(left);
}

void SeenBeforeNotice::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        refresh();
    QFrame::changeEvent(event);
}

void SeenBeforeNotice::refresh()
{
    dismissButton->setText(tr("Dismiss"));
    text->setText(tr("Seen here before, not found: %1").arg(absent.join(QStringLiteral(", "))));
}
