#pragma once

#include <QScrollArea>

// A scroll area that scrolls only up and down: it is at least as wide as
// its contents need (plus the scroll bar), so nothing is ever cut at the
// side, and it lets the window shrink in height by scrolling instead.
// GUI thread only.
class VerticalScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit VerticalScrollArea(QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int neededWidth() const;
    void followContents();
};
