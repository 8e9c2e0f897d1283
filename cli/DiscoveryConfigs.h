#pragma once

#include "PublishQueue.h"

#include <QList>
#include <QString>

class PublishTopics;

// Discovery messages for building and home automation dashboards: one
// retained sensor config per value of a PXU's state, on
// DISCOVERY/sensor/NODE/VALUE/config (PublishTopics::discoveryConfig). A
// config names the state topic and how to take its value out of the JSON
// ("value_template": "{{ value_json.KEY }}"), the unit, a unique id, the
// availability topic with its two payloads, and the device (one per PXU).
class DiscoveryConfigs
{
public:
    // The state keys a sensor is made for, in a stable order.
    static QStringList valueKeys();
    // The configs of one PXU; pxuName: its name as polled (may be empty).
    static QList<PublishMessage> messages(const PublishTopics &topics, const QString &hexId, const QString &pxuName);
};
