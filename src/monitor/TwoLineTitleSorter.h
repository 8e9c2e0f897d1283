#pragma once

#include <QSortFilterProxyModel>

// A sort proxy whose horizontal titles break into two lines at the space
// or hyphen nearest their middle, so a table of many narrow number columns keeps
// every title whole ("Bad\nchecks", "Délais\ndépassés") without a scroll
// bar. Only the shown titles wrap: the source model, which files are
// written from, keeps them on one line.
// QtCore only; GUI thread.
class TwoLineTitleSorter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The title on two lines, the longer line as short as it can be; a
    // title without a space or hyphen stays as it is.
    static QString twoLines(const QString &title);
};
