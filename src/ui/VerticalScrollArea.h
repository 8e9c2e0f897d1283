#pragma once

#include <QScrollArea>

// A scroll area that scrolls only up and down: it is at least as wide as
// its contents need (plus the scroll bar), so nothing is ever cut at the
// side, and it lets the window shrink in height by scrolling instead; it
// never grows taller than its contents.
// GUI thread only.
class VerticalScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit VerticalScrollArea(QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

    // For contents that rearrange themselves with their width: the least
    // width they can work with and the width they would like. 0: the
    // contents' own minimum width for both.
    void setContentsWidths(int narrowest, int preferred);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int neededWidth() const;
    int preferredWidth() const;
    int narrowestContents = 0;
    int preferredContents = 0;
    void followContents();
};
