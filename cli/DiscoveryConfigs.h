#pragma once

#include "PublishQueue.h"

#include <QList>
#include <QString>

class PublishTopics;

// Discovery messages for building and home automation dashboards: one
// retained sensor config per value of a PXU's state, on
// DISCOVERY/sensor/NODE/VALUE/config, and one "problem" binary sensor per
// PXU (on while it reports Fault), on DISCOVERY/binary_sensor/NODE/problem/config
// (PublishTopics::discoveryConfig). A config names the state topic and how
// to take its value out of the JSON ("value_template": "{{ value_json.KEY }}"),
// the unit and state class of a measurement, a unique id, the device (one
// per PXU, named once) and two availability topics that must both say
// "online": the site's (the publisher's last will) and the PXU's.
class DiscoveryConfigs
{
public:
    // The state keys a sensor is made for, in a stable order.
    static QStringList valueKeys();
    // The key of the problem binary sensor.
    static QString problemKey() { return QStringLiteral("problem"); }
    // The configs of one PXU; pxuName: its name as polled (may be empty).
    static QList<PublishMessage> messages(const PublishTopics &topics, const QString &hexId, const QString &pxuName);
};
