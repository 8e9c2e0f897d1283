#pragma once

#include <QObject>
#include <QStringList>
#include <QVector>

class QModelIndex;
class QTableView;

// The overview's column widths: each column asks for its header and the
// widest text it can hold (the texts it may show, given up front, and the
// widest value seen so far), and the columns share the view's width
// (shareColumnWidths): all in view at once where the titles fit. The room
// kept for texts not seen yet is given up first; the values in view are
// elided only where even they do not fit. Widths change with the view's width, the
// font or the language, and when a value wider than any before comes in;
// not with every value.
// GUI thread only; the view owns it.
class OverviewColumnWidths : public QObject
{
    Q_OBJECT

public:
    // elastic: the columns whose texts may be long (names and states).
    OverviewColumnWidths(QTableView *view, const QVector<bool> &elastic);

    // The texts each column may show (translated), in model column order.
    void setExpectedTexts(const QVector<QStringList> &texts);
    // Cells changed (view model indexes): a wider value widens its column.
    void noteCells(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    // Measures afresh: a new language, font or header.
    void refit();
    // The widths as they are now (restored from the store) stay until the
    // view's width or the texts call for others.
    void keepCurrent();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int textWidth(const QString &text) const;
    QVector<int> share() const;
    void apply();

    QTableView *view;
    QVector<bool> elastic;
    QVector<int> expected; // widest expected text of each column
    QVector<int> seen;     // widest value seen in each column
    QVector<int> applied;  // the widths last set, to leave a user's drag alone
    int appliedFor = -1;   // the view width they were set for
};
