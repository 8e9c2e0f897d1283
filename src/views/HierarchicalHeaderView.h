#pragma once

#include <QHeaderView>
#include <QMap>
#include <QModelIndexList>
#include <QPointer>
#include <QStyleOptionHeader>

// A header that draws each section as the stack of titles from its top-level
// group down to its own title, taken from a tree of header items that the
// view's model hands out under Qt::UserRole (horizontal) or Qt::UserRole + 1
// (vertical); see ProxyModelHierachicalHeader. The leaves of the tree,
// depth-first, title the logical sections in order. Paired sections hover
// together and both show the sort arrow. Without a tree (or for sections
// beyond its leaves) it draws like a plain QHeaderView. GUI thread only.
//
// Tree layout: a horizontal tree keeps its titles in row 0 (top level at
// columns 0, 1, ...; children of an item at (0, 0), (0, 1), ... below it);
// a vertical tree is the mirror image, in column 0.
class HierarchicalHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit HierarchicalHeaderView(Qt::Orientation orientation, QWidget *parent = nullptr);

    // Partner of each paired section (both directions).
    void setColumnPairs(const QMap<int, int> &pairs);

    void setModel(QAbstractItemModel *model) override;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private slots:
    void on_sectionResized(int logicalIndex);

private:
    QModelIndex leafForSection(int section) const;
    QModelIndexList leavesUnder(const QModelIndex &cell) const;
    QSize headerCellSize(const QModelIndex &cell, const QStyleOptionHeader &option) const;
    // Draws one title of the stack and returns where the next one starts.
    int paintCell(QPainter *painter, const QModelIndex &cell, const QModelIndex &leaf, int section,
                  const QStyleOptionHeader &sectionOption, const QRect &sectionRect, int top) const;
    QStyleOptionHeader sectionStyleOption(int section) const;

    int childCount(const QModelIndex &parent) const;
    QModelIndex child(const QModelIndex &parent, int position) const;
    bool isSectionSelected(int logicalIndex) const;
    void watchTree();
    void treeChanged();

    QMap<int, int> columnPairs;
    int hoveredSection = -1;
    QPointer<QAbstractItemModel> treeModel;
    QList<QMetaObject::Connection> treeConnections;
};
