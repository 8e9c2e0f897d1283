/*
 * Joins the prefix and site once into a base for the site's own topics; discovery topics start at
 * their own prefix and use the cleaned nodeId() instead.
 */
#include "PublishTopics.h"

PublishTopics::PublishTopics(const QString &prefix, const QString &site, const QString &discoveryPrefix)
    : base(prefix + QLatin1Char('/') + site + QLatin1Char('/'))
    , siteName(site)
    , discovery(discoveryPrefix)
{
}

QString PublishTopics::nodeId(const QString &hexId) const
{
    // Site "Lab 2" and id "1A" give "pxu_Lab_2_1A". Only ASCII letters and digits pass, so an
    // accented letter becomes '_' too.
    QString id = QStringLiteral("pxu_%1_%2").arg(siteName, hexId);
    for (QChar &c : id) {
        const bool plain =
            (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_') || c == QLatin1Char('-');
        if (!plain)
            c = QLatin1Char('_');
    }
    return id;
}

QString PublishTopics::discoveryConfig(const QString &hexId, const QString &valueKey, const QString &component) const
{
    return QStringLiteral("%1/%2/%3/%4/config").arg(discovery, component, nodeId(hexId), valueKey);
}
