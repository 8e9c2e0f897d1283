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
    // Every outcome but accepted and no-reply-expected: what went wrong.
    static QSet<ExchangeRecord::Outcome> problemOutcomes();

    QString address() const { return wantedAddress; }
    // Some line may be hidden.
    bool isFiltering() const { return !wantedAddress.isEmpty() || !wantedOutcomes.isEmpty(); }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    ExchangeLogModel *log = nullptr;
    QString wantedAddress;
    QSet<ExchangeRecord::Outcome> wantedOutcomes;
};
