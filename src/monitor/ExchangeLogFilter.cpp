/*
 * Passes a log row when both its address and its outcome fit. The outcome test is either a chosen
 * set or the problems rule, and setting one replaces the other. An empty address or set restricts
 * nothing.
 */
#include "ExchangeLogFilter.h"

#include "ExchangeLogModel.h"

ExchangeLogFilter::ExchangeLogFilter(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

void ExchangeLogFilter::setLogModel(ExchangeLogModel *model)
{
    // Set before setSourceModel(), whose reset can make views ask for rows: filterAcceptsRow()
    // rejects them all while log is null.
    log = model;
    setSourceModel(model);
}

void ExchangeLogFilter::setAddress(const QString &address)
{
    if (address == wantedAddress)
        return;
    wantedAddress = address;
    invalidateFilter();
}

void ExchangeLogFilter::setOutcomes(const QSet<ExchangeRecord::Outcome> &outcomes)
{
    // setProblemsOnly() empties the set, so without the onlyProblems test a return to "all
    // outcomes" would look unchanged.
    if (outcomes == wantedOutcomes && !onlyProblems)
        return;
    wantedOutcomes = outcomes;
    onlyProblems = false;
    invalidateFilter();
}

void ExchangeLogFilter::setProblemsOnly()
{
    if (onlyProblems)
        return;
    wantedOutcomes.clear();
    onlyProblems = true;
    invalidateFilter();
}

const QSet<ExchangeRecord::Outcome> &ExchangeLogFilter::problemOutcomes()
{
    using O = ExchangeRecord::Outcome;
    static const QSet<O> problems{O::Refused, O::BadCheck, O::WrongAddress, O::WrongKind, O::Implausible, O::TimeOut};
    return problems;
}

bool ExchangeLogFilter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (sourceParent.isValid() || !log)
        return false;
    // Straight from the entry: a role lookup per row would cost a QVariant
    // for each of up to 100,000 lines on every filter change.
    const ExchangeLogEntry &line = log->entry(sourceRow);
    if (!wantedAddress.isEmpty() && line.address != wantedAddress)
        return false;
    // A TimeOut passes unless it is an empty-address probe; unconfirmedState passes a line
    // whatever its outcome.
    if (onlyProblems)
        return (problemOutcomes().contains(line.outcome) && !line.isEmptyAddressProbe()) || line.unconfirmedState;
    return wantedOutcomes.isEmpty() || wantedOutcomes.contains(line.outcome);
}
