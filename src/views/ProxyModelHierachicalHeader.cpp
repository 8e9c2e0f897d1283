/*
 * Sorts the table and carries the header's title trees and column partners to the view. Each tree
 * travels through data() as a QObject pointer under its own role, whereas lessThan() gets source
 * indexes, so its Qt::UserRole query reaches the state number and not the tree. Adding a pair
 * emits no signal, so columnPairMap() has to be read afterwards.
 */
#include "ProxyModelHierachicalHeader.h"

ProxyModelHierachicalHeader::ProxyModelHierachicalHeader(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

void ProxyModelHierachicalHeader::setHorizontalHeaderModel(QAbstractItemModel *model)
{
    horizontalHeaderModel = model;
    // A null or empty tree gives 0 and no signal, as a range ending at -1 would be invalid.
    const int columns = model ? model->columnCount() : 0;
    if (columns > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columns - 1);
}

void ProxyModelHierachicalHeader::setVerticalHeaderModel(QAbstractItemModel *model)
{
    verticalHeaderModel = model;
    const int rows = model ? model->rowCount() : 0;
    if (rows > 0)
        emit headerDataChanged(Qt::Vertical, 0, rows - 1);
}

void ProxyModelHierachicalHeader::addColumnPair(int column)
{
    // addColumnPair(2) stores 2 with 3 and 3 with 2, so either column finds its partner.
    columnPairs[column] = column + 1;
    columnPairs[column + 1] = column;
}

QMap<int, int> ProxyModelHierachicalHeader::columnPairMap() const
{
    return columnPairs;
}

QVariant ProxyModelHierachicalHeader::data(const QModelIndex &index, int role) const
{
    // The index plays no part, so an invalid one gets the tree too.
    if (role == Qt::UserRole && horizontalHeaderModel)
        return QVariant::fromValue(static_cast<QObject *>(horizontalHeaderModel.data()));
    if (role == Qt::UserRole + 1 && verticalHeaderModel)
        return QVariant::fromValue(static_cast<QObject *>(verticalHeaderModel.data()));
    return QSortFilterProxyModel::data(index, role);
}

bool ProxyModelHierachicalHeader::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    // Mode texts would order "Fault" before "Quiescent"; the state number
    // keeps states in their natural order. Equal numbers fall back to text.
    if (left.column() == ModeColumn && right.column() == ModeColumn) {
        bool leftIsNumber = false;
        bool rightIsNumber = false;
        const int leftNumber = left.data(Qt::UserRole).toInt(&leftIsNumber);
        const int rightNumber = right.data(Qt::UserRole).toInt(&rightIsNumber);
        // Numbered cells come before those without a number, which keeps the order consistent when
        // both kinds are mixed.
        if (leftIsNumber && !rightIsNumber)
            return true;
        if (rightIsNumber && !leftIsNumber)
            return false;
        // Compared as numbers, 2 comes before 10; as text it would come after.
        if (leftIsNumber && rightIsNumber && leftNumber != rightNumber)
            return leftNumber < rightNumber;
    }
    return QString::localeAwareCompare(left.data(Qt::DisplayRole).toString(), right.data(Qt::DisplayRole).toString())
           < 0;
}
