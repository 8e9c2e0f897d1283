#include "TwoLineTitleSorter.h"

QVariant TwoLineTitleSorter::headerData(int section, Qt::Orientation orientation, int role) const
{
    const QVariant title = QSortFilterProxyModel::headerData(section, orientation, role);
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return title;
    return twoLines(title.toString());
}

QString TwoLineTitleSorter::twoLines(const QString &title)
{
    int best = -1;
    int bestLonger = title.size();
    for (int at = title.indexOf(QLatin1Char(' ')); at >= 0; at = title.indexOf(QLatin1Char(' '), at + 1)) {
        const int longer = qMax(at, int(title.size()) - at - 1);
        if (longer < bestLonger) {
            bestLonger = longer;
            best = at;
        }
    }
    if (best < 0)
        return title;
    QString wrapped = title;
    wrapped[best] = QLatin1Char('\n');
    return wrapped;
}
