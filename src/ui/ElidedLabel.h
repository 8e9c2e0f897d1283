#pragma once

#include <QLabel>

// A one-line label that never asks for more width than it is given: a text
// too long for its room ends in "..." and the whole text becomes its
// tooltip. For the status bar, where texts must never run into each other.
//
// GUI thread only.
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget *parent = nullptr);

    // Hides QLabel::setText, so the tooltip follows the text at once, even
    // while the label is scrolled out of view and not painted.
    void setText(const QString &text);
    QSize minimumSizeHint() const override;
    // Whether the text is cut at the present width.
    bool isElided() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateToolTip();
};
