#pragma once

#include <QString>

// The topic layout of pxu-cli publish for one site:
//   PREFIX/SITE/ID/state, PREFIX/SITE/ID/settings, PREFIX/SITE/ID/events,
//   PREFIX/SITE/ID/availability, PREFIX/SITE/link, PREFIX/SITE/availability
// and, for discovery, DISCOVERY/COMPONENT/NODE/VALUE/config (COMPONENT:
// sensor or binary_sensor) with NODE the site's and PXU's ids in
// characters every dashboard accepts.
class PublishTopics
{
public:
    PublishTopics(const QString &prefix, const QString &site, const QString &discoveryPrefix = QString());

    QString state(const QString &hexId) const { return pxu(hexId) + QStringLiteral("state"); }
    QString settings(const QString &hexId) const { return pxu(hexId) + QStringLiteral("settings"); }
    QString events(const QString &hexId) const { return pxu(hexId) + QStringLiteral("events"); }
    // "online" while the PXU answers, "offline" while it is Disconnected.
    QString pxuAvailability(const QString &hexId) const { return pxu(hexId) + QStringLiteral("availability"); }
    QString link() const { return base + QStringLiteral("link"); }
    QString availability() const { return base + QStringLiteral("availability"); }

    // "pxu_SITE_ID" with every character but letters, digits, '_' and '-' as '_'.
    QString nodeId(const QString &hexId) const;
    QString discoveryConfig(const QString &hexId, const QString &valueKey,
                            const QString &component = QStringLiteral("sensor")) const;

    QString site() const { return siteName; }

private:
    QString pxu(const QString &hexId) const { return base + hexId + QLatin1Char('/'); }

    QString base; // "PREFIX/SITE/"
    QString siteName;
    QString discovery;
};
