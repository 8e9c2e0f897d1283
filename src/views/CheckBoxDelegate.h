#pragma once

#include <QStyledItemDelegate>

// Draws the overview table's selection check box centred in its cell and
// toggles it on a mouse release anywhere in the cell. While disabled it
// draws the box greyed out and ignores clicks, so the selection is frozen
// (the main window does so while a job runs). GUI thread only.
class CheckBoxDelegate : public QStyledItemDelegate
{
public:
    explicit CheckBoxDelegate(QObject *parent = nullptr);

    // The caller repaints the view's viewport afterwards.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    bool enabled = true;
};
