#include "ColumnShare.h"

#include <QtGlobal>

QVector<int> shareColumnWidths(const QVector<int> &natural, const QVector<int> &least, const QVector<bool> &elastic,
                               int available)
{
    QVector<int> widths = natural;
    const int count = natural.size();
    int total = 0;
    int elasticCount = 0;
    int room = 0; // what the elastic columns can give
    for (int c = 0; c < count; ++c) {
        total += natural.at(c);
        if (elastic.at(c)) {
            ++elasticCount;
            room += qMax(0, natural.at(c) - least.at(c));
        }
    }
    if (elasticCount == 0)
        return widths;
    if (total <= available) {
        const int extra = available - total;
        int given = 0;
        for (int c = 0, nth = 0; c < count; ++c) {
            if (!elastic.at(c))
                continue;
            ++nth;
            const int share = extra * nth / elasticCount - given;
            widths[c] += share;
            given += share;
        }
        return widths;
    }
    const int needed = total - available;
    if (needed >= room) {
        for (int c = 0; c < count; ++c) {
            if (elastic.at(c))
                widths[c] = qMin(natural.at(c), least.at(c));
        }
        return widths;
    }
    // The widest give first: every elastic column is held to one common
    // cap, the largest that fits, so a short name keeps its width while a
    // long state text is shortened.
    const int elasticRoom = available - (total - [&] {
                                int sum = 0;
                                for (int c = 0; c < count; ++c)
                                    sum += elastic.at(c) ? natural.at(c) : 0;
                                return sum;
                            }());
    const auto widthUnder = [&](int cap) {
        int sum = 0;
        for (int c = 0; c < count; ++c) {
            if (elastic.at(c))
                sum += qMax(qMin(natural.at(c), least.at(c)), qMin(natural.at(c), cap));
        }
        return sum;
    };
    int low = 0;
    int high = 0;
    for (int c = 0; c < count; ++c)
        high = qMax(high, natural.at(c));
    while (low < high) { // the largest cap whose widths fit
        const int middle = (low + high + 1) / 2;
        if (widthUnder(middle) <= elasticRoom)
            low = middle;
        else
            high = middle - 1;
    }
    int left = elasticRoom - widthUnder(low);
    for (int c = 0; c < count; ++c) {
        if (!elastic.at(c))
            continue;
        widths[c] = qMax(qMin(natural.at(c), least.at(c)), qMin(natural.at(c), low));
        // The pixels the cap leaves over go to the columns still held by it.
        if (left > 0 && widths.at(c) == low && natural.at(c) > low) {
            ++widths[c];
            --left;
        }
    }
    return widths;
}
