#pragma once

#include "PxuDataRows.h"

#include <QMap>
#include <QPointer>
#include <QSortFilterProxyModel>

// Sort proxy of the overview table. Besides sorting (Mode by its state
// number, everything else by text) it carries the header title trees to
// HierarchicalHeaderView: the view asks data(..., Qt::UserRole) for the
// horizontal tree and data(..., Qt::UserRole + 1) for the vertical one.
// It also records which columns form pairs (shared hover and sort arrow).
// GUI thread only.
class ProxyModelHierachicalHeader : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    // Source column whose cells sort by the number in Qt::UserRole: the
    // overview's Mode, which shows data row c - 1 in column c.
    static constexpr int ModeColumn = PxuDataRows::ModeRow + 1;

    explicit ProxyModelHierachicalHeader(QObject *parent = nullptr);

    // Held weakly: a destroyed tree simply stops being offered.
    void setHorizontalHeaderModel(QAbstractItemModel *model);
    void setVerticalHeaderModel(QAbstractItemModel *model);

    // Makes column and column + 1 partners, replacing earlier entries.
    void addColumnPair(int column);
    QMap<int, int> columnPairMap() const;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    QMap<int, int> columnPairs;
    QPointer<QAbstractItemModel> horizontalHeaderModel;
    QPointer<QAbstractItemModel> verticalHeaderModel;
};
