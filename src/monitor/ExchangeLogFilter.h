#pragma once

#include "ExchangeRecord.h"

#include <QHash>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QString>

class ExchangeLogModel;

// So outcomes can be kept in a QSet.
inline uint qHash(ExchangeRecord::Outcome outcome, uint seed = 0)
{
    return ::qHash(int(outcome), seed);
}

// Shows the lines of an ExchangeLogModel of one PXU and of chosen outcomes.
// QtCore only; GUI thread.
class ExchangeLogFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit ExchangeLogFilter(QObject *parent = nullptr);

    void setLogModel(ExchangeLogModel *model);
    // Empty: every PXU.
    void setAddress(const QString &address);
    // Empty: every outcome.
    void setOutcomes(const QSet<ExchangeRecord::Outcome> &outcomes);
    // What went wrong: the problem outcomes and replies whose change of
    // state is not yet confirmed, without the probes of empty addresses
    // (nobody is there to fail). A reading that moved more than its
    // tolerance on a damaged line is noise more often than news: it stays
    // marked in the table but is no problem.
    void setProblemsOnly();
    // Every outcome but accepted, no-reply-expected and interrupted.
    static const QSet<ExchangeRecord::Outcome> &problemOutcomes();

    QString address() const { return wantedAddress; }
    bool problemsOnly() const { return onlyProblems; }
    // Some line may be hidden.
    bool isFiltering() const { return !wantedAddress.isEmpty() || !wantedOutcomes.isEmpty() || onlyProblems; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    ExchangeLogModel *log = nullptr;
    QString wantedAddress;
    QSet<ExchangeRecord::Outcome> wantedOutcomes;
    bool onlyProblems = false;
};
