/*
 * Translates outcomes and purposes to and from their fixed text keys. Outcomes share one table for
 * both directions, so a key from outcomeKey() reads back as the same outcome; purposes are only
 * written.
 */
#include "ExchangeRecord.h"

namespace {

struct OutcomeKey
{
    ExchangeRecord::Outcome outcome;
    const char *key;
};

// Both searches stop at the first match, so each outcome and each key must stand here once. An
// outcome without a row would get a null string as its key.
constexpr OutcomeKey OutcomeKeys[] = {
    {ExchangeRecord::Outcome::Accepted, "accepted"},
    {ExchangeRecord::Outcome::Refused, "refused"},
    {ExchangeRecord::Outcome::BadCheck, "bad-check"},
    {ExchangeRecord::Outcome::WrongAddress, "wrong-address"},
    {ExchangeRecord::Outcome::WrongKind, "wrong-kind"},
    {ExchangeRecord::Outcome::Implausible, "implausible"},
    {ExchangeRecord::Outcome::TimeOut, "time-out"},
    {ExchangeRecord::Outcome::NoReplyExpected, "no-reply-expected"},
    {ExchangeRecord::Outcome::Interrupted, "interrupted"},
};

} // namespace

QString ExchangeRecord::outcomeKey(Outcome outcome)
{
    for (const OutcomeKey &entry : OutcomeKeys) {
        if (entry.outcome == outcome)
            return QString::fromLatin1(entry.key);
    }
    return QString();
}

bool ExchangeRecord::outcomeFromKey(const QString &key, Outcome *outcome)
{
    for (const OutcomeKey &entry : OutcomeKeys) {
        if (key == QLatin1String(entry.key)) {
            // The caller may pass null just to test a key. For an unknown key the target is left
            // untouched.
            if (outcome)
                *outcome = entry.outcome;
            return true;
        }
    }
    return false;
}

QString ExchangeRecord::purposeKey(Purpose purpose)
{
    // Without a default label, a compiler that checks enum switches can report a purpose that has
    // no key.
    switch (purpose) {
    case Purpose::Scan:
        return QStringLiteral("scan");
    case Purpose::PollStatus:
        return QStringLiteral("status");
    case Purpose::PollName:
        return QStringLiteral("name");
    case Purpose::PollSettings:
        return QStringLiteral("settings");
    case Purpose::External:
        return QStringLiteral("command");
    case Purpose::Discovery:
        return QStringLiteral("discovery");
    case Purpose::DiscoveryConfirm:
        return QStringLiteral("discovery-confirm");
    }
    return QString();
}
