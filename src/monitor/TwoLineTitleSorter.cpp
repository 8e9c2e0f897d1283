/*
 * Wraps the horizontal display titles on their way out of the proxy, trying each space and hyphen
 * and keeping the break whose longer line is shortest.
 */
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
    // A break goes at a space (which it replaces) or after a hyphen (which
    // stays at the end of the first line).
    int best = -1;
    int bestLonger = int(title.size());
    for (int at = 0; at < title.size(); ++at) {
        const bool space = title.at(at) == QLatin1Char(' ');
        if (!space && title.at(at) != QLatin1Char('-'))
            continue;
        // For "Bad checks" the space is at 3, so the lines have 3 and 6 characters and the longer
        // is 6.
        const int first = space ? at : at + 1;
        const int longer = qMax(first, int(title.size()) - at - 1);
        // The strict comparison keeps the earlier of two equal breaks; a break at the first or
        // last character is refused.
        if (longer < bestLonger && at > 0 && at + 1 < title.size()) {
            bestLonger = longer;
            best = at;
        }
    }
    if (best < 0)
        return title;
    QString wrapped = title;
    if (wrapped.at(best) == QLatin1Char(' '))
        wrapped[best] = QLatin1Char('\n');
    else
        wrapped.insert(best + 1, QLatin1Char('\n'));
    return wrapped;
}
