#pragma once

#include <QLayout>
#include <QList>

// Lays its items out left to right and wraps to a new row when the width
// runs out. Within a row the items spread so the last one sits at the right
// edge, as an expanding spacer between them would do on one line.
// The minimum size is that of the narrowest arrangement (one item a row),
// so a window never gets smaller than what the wrapped rows need.
// GUI thread only.
class FlowLayout : public QLayout
{
    Q_OBJECT

public:
    explicit FlowLayout(QWidget *parent = nullptr, int horizontalSpacing = 12, int verticalSpacing = 6);
    ~FlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    // Places the items in rect (or only measures when place is false) and
    // returns the height used.
    int arrange(const QRect &rect, bool place) const;

    QList<QLayoutItem *> items;
    int hSpacing;
    int vSpacing;
};
