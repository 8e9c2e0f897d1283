/*
 * Sums up the samples of the PXUs in four lamps that are grey or blink. processData() raises a
 * level per lamp, and when the marker PXU reports, applyLevels() turns the levels into blink flags
 * and starts the next cycle at zero. Two timers that run all the time read the flags and swap the
 * pixmaps, so a lamp starts blinking at a tick, not when its flag is set. processUnconfirmedRows()
 * must come before the processData() call it concerns, which uses up the mask.
 */
#include "StatusIndicators.h"

#include "UnconfirmedRows.h"

#include "IndicatorColors.h"
#include "PxuDataRows.h"
#include "PxuState.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace {
// Time between two swaps; a full blink takes twice as long, 1 s slow and 250 ms fast.
constexpr int SlowBlinkMs = 500;
constexpr int FastBlinkMs = 125;

// setIndicator codes
enum : int {
    ServiceFastOn = 0,
    ServiceOff = 1,
    EarthFastOn = 2,
    EarthSlowOn = 3,
    EarthOff = 4,
    OpenShortFastOn = 5,
    OpenShortSlowOn = 6,
    OpenShortOff = 7,
    SettingsFastOn = 8,
    SettingsOff = 9,
    AllOff = 10
};
} // namespace

StatusIndicators::StatusIndicators(QLabel *serviceModeLed, QLabel *openShortLed, QLabel *earthFaultLed,
                                   QLabel *maintenanceLed, QObject *parent)
    : QObject(parent)
    , serviceModeLed(serviceModeLed)
    , openShortLed(openShortLed)
    , earthFaultLed(earthFaultLed)
    , maintenanceLed(maintenanceLed)
    , slowTimer(new QTimer(this))
    , fastTimer(new QTimer(this))
    , greyPixmap(lampPixmap(INDICATOR_GREY))
    , bluePixmap(lampPixmap(INDICATOR_BLUE))
    , amberPixmap(lampPixmap(INDICATOR_AMBER))
    , redPixmap(lampPixmap(INDICATOR_RED))
{
    for (QLabel *lamp : {serviceModeLed, openShortLed, earthFaultLed, maintenanceLed})
        show(lamp, greyPixmap);
    describeLamps();
    connect(slowTimer, &QTimer::timeout, this, &StatusIndicators::slowBlink);
    connect(fastTimer, &QTimer::timeout, this, &StatusIndicators::fastBlink);
    slowTimer->start(SlowBlinkMs);
    fastTimer->start(FastBlinkMs);
}

QPixmap StatusIndicators::lampPixmap(const QColor &color)
{
    // Drawn at the screen's pixel density, so a scaled screen shows a round
    // lamp rather than an enlarged blocky one.
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(QSize(18, 18) * ratio);
    // Must be set before the painter opens, which then works in logical units: at a ratio of 2 the
    // pixmap has 36 x 36 pixels, yet the ellipse keeps its coordinates within 18 x 18.
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap has undefined content, which would show in the corners around the lamp.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QBrush(color));
    painter.drawEllipse(QRectF(0.5, 0.5, 16, 16));
    return pixmap;
}

QString StatusIndicators::blinkText(Blink blink)
{
    switch (blink) {
    case Blink::Fast:
        return QCoreApplication::translate("StatusIndicators", "Blinking fast: a condition present now");
    case Blink::Slow:
        return QCoreApplication::translate("StatusIndicators", "Blinking slowly: a condition held in a PXU's memory");
    case Blink::Off:
        break;
    }
    return QCoreApplication::translate("StatusIndicators", "Off");
}

void StatusIndicators::describeLamps()
{
    const QList<std::pair<QLabel *, Lamp>> lamps = {{serviceModeLed, Lamp::ServiceMode},
                                                    {openShortLed, Lamp::OpenShort},
                                                    {earthFaultLed, Lamp::EarthFault},
                                                    {maintenanceLed, Lamp::Settings}};
    // Same order as lamps above; the loop matches the two lists by position.
    const QStringList names = {tr("Service mode lamp"), tr("Open, short or leakage lamp"), tr("Earth fault lamp"),
                               tr("Settings lamp")};
    for (int i = 0; i < lamps.size(); ++i) {
        QLabel *lamp = lamps.at(i).first;
        if (!lamp)
            continue;
        lamp->setAccessibleName(names.at(i));
        lamp->setAccessibleDescription(blinkText(blinkOf(lamps.at(i).second)));
    }
}

void StatusIndicators::show(QLabel *lamp, const QPixmap &pixmap)
{
    if (lamp)
        lamp->setPixmap(pixmap);
}

StatusIndicators::Blink StatusIndicators::blinkOf(Lamp lamp) const
{
    switch (lamp) {
    case Lamp::ServiceMode:
        return serviceFast ? Blink::Fast : Blink::Off;
    case Lamp::Settings:
        return settingsFast ? Blink::Fast : Blink::Off;
    case Lamp::OpenShort:
        // Fast wins over slow, so a present condition hides a held one.
        return openShortFast ? Blink::Fast : (openShortSlow ? Blink::Slow : Blink::Off);
    case Lamp::EarthFault:
        return earthFast ? Blink::Fast : (earthSlow ? Blink::Slow : Blink::Off);
    }
    return Blink::Off;
}

// Levels are ordered so that qMax() can merge them: 2 blinks fast, 1 slowly, 0 not at all. Code 1
// gives 2, code 2 gives 1, and an unlisted code gives 0, so it raises nothing.
int StatusIndicators::loopLevel(int loop)
{
    switch (loop) {
    // A live open, short or DC leakage, alone or with latched ones.
    case 1:
    case 4:
    case 6:
    case 9:
    case 16:
    case 17:
    case 18:
    case 20:
    case 22:
    case 24:
    case 25:
    case 26:
    case 33:
    case 36:
    case 38:
    case 41:
        return 2;
    // Only latched conditions (and 3, which the device should not send).
    case 2:
    case 3:
    case 8:
    case 10:
    case 32:
    case 34:
    case 40:
    case 42:
        return 1;
    default:
        return 0;
    }
}

// Same scale as loopLevel() but a separate set of codes: 5 gives 2 here and 0 there.
int StatusIndicators::earthLevel(int earth)
{
    switch (earth) {
    case 1:
    case 4:
    case 5:
    case 6:
    case 7:
    case 9:
    case 13:
        return 2;
    case 2:
    case 8:
    case 10:
    case 11:
    case 14:
        return 1;
    default:
        return 0;
    }
}

// Merged with loopLevel() into the open/short lamp, so it must keep to the same scale.
int StatusIndicators::amplifierLevel(int amplifier)
{
    if (amplifier == AmplifierDisconnected)
        return 2;
    if (amplifier == AmplifierReconnected)
        return 1;
    return 0;
}

void StatusIndicators::processUnconfirmedRows(QString hexId, int rowMask)
{
    // An empty mask drops the entry, so an earlier mask cannot hide rows that are confirmed by
    // now.
    if (rowMask)
        unconfirmedRows.insert(hexId, rowMask);
    else
        unconfirmedRows.remove(hexId);
}

void StatusIndicators::processData(QString hexId, QList<QStringList> dataList)
{
    // The first PXU to report becomes the marker, and its sample closes a cycle at once. With a
    // single PXU every sample does.
    if (markerUnset) {
        cycleMarker = hexId;
        markerUnset = false;
    }
    // A poll gives each PXU at most three samples (a silent one yields one
    // per failed step), so a round in which the marker does not report
    // within three samples per PXU seen, plus a margin, means the marker is
    // no longer polled (gone after a rescan, or another PXU has the polling
    // focus): let this PXU close the cycles instead of freezing the lamps.
    seenThisCycle.insert(hexId);
    ++samplesThisCycle;
    // With two PXUs seen the limit is 3 * 2 + 3 = 9, so the tenth sample of the cycle, if not from
    // the marker, makes its sender the new marker and closes the cycle below.
    if (hexId != cycleMarker && samplesThisCycle > 3 * seenThisCycle.size() + 3)
        cycleMarker = hexId;

    // A value not yet confirmed (the line shows damage) lights nothing: a
    // lamp that blinks for a fault the next reply takes back misleads.
    const int unconfirmed = unconfirmedRows.take(hexId);
    const PxuDataRows rows(dataList);
    const auto number = [&rows, unconfirmed](PxuDataRows::Row row) {
        // An unconfirmed row, or one without a code, reads as 0, which loopLevel() and
        // earthLevel() turn into level 0.
        return UnconfirmedRows::contains(unconfirmed, row) ? 0 : rows.code(row).value_or(0);
    };
    const int state = number(PxuDataRows::ModeRow);
    const int loop = number(PxuDataRows::LoopRow);
    const int earth = number(PxuDataRows::EarthRow);
    const int amplifier = number(PxuDataRows::AmplifierRow);

    if (state == ServiceMode)
        serviceLevel = qMax(serviceLevel, 1);
    if (state == CheckSettings)
        settingsLevel = qMax(settingsLevel, 1);
    // The highest level of the cycle stays: a loop code 2 from one PXU (level 1) and a
    // disconnected amplifier on another (level 2) give 2, and later normal samples do not lower
    // it.
    openShortLevel = qMax(openShortLevel, qMax(loopLevel(loop), amplifierLevel(amplifier)));
    earthLevel_ = qMax(earthLevel_, earthLevel(earth));

    // Tested after the levels are raised, so the marker's own sample still counts in the cycle it
    // closes.
    if (hexId == cycleMarker)
        applyLevels();
}

void StatusIndicators::applyLevels()
{
    // Service and settings know only off and fast, so their level 1 means fast, unlike the two
    // lamps below.
    setIndicator(serviceLevel == 0 ? ServiceOff : ServiceFastOn);
    setIndicator(settingsLevel == 0 ? SettingsOff : SettingsFastOn);
    setIndicator(openShortLevel == 0 ? OpenShortOff : (openShortLevel == 1 ? OpenShortSlowOn : OpenShortFastOn));
    setIndicator(earthLevel_ == 0 ? EarthOff : (earthLevel_ == 1 ? EarthSlowOn : EarthFastOn));
    // Starting from zero lets a lamp go out: a condition that no sample of the next cycle reports
    // is gone when that cycle closes.
    serviceLevel = openShortLevel = earthLevel_ = settingsLevel = 0;
    seenThisCycle.clear();
    samplesThisCycle = 0;
}

void StatusIndicators::resetIndicators()
{
    // Clears the lamps and flags only; levels gathered so far in the running cycle stay and are
    // applied when it closes.
    setIndicator(AllOff);
}

void StatusIndicators::setIndicator(int code)
{
    switch (code) {
    case ServiceFastOn:
        // The codes that switch on set flags and leave the pixmap to the timer, so repeating them
        // each cycle does not disturb the rhythm.
        serviceFast = true;
        break;
    case ServiceOff:
        // Grey has to be shown here, as the timers skip a lamp whose flag is off and it could stay
        // lit.
        show(serviceModeLed, greyPixmap);
        serviceFast = false;
        break;
    case EarthFastOn:
        earthFast = true;
        // Only one of the two flags may be set, or both timers would paint the same lamp.
        earthSlow = false;
        break;
    case EarthSlowOn:
        earthSlow = true;
        earthFast = false;
        break;
    case EarthOff:
        show(earthFaultLed, greyPixmap);
        earthFast = earthSlow = false;
        break;
    case OpenShortFastOn:
        openShortFast = true;
        openShortSlow = false;
        break;
    case OpenShortSlowOn:
        openShortSlow = true;
        openShortFast = false;
        break;
    case OpenShortOff:
        show(openShortLed, greyPixmap);
        openShortFast = openShortSlow = false;
        break;
    case SettingsFastOn:
        settingsFast = true;
        break;
    case SettingsOff:
        show(maintenanceLed, greyPixmap);
        settingsFast = false;
        break;
    case AllOff:
        for (QLabel *lamp : {serviceModeLed.data(), openShortLed.data(), earthFaultLed.data(), maintenanceLed.data()})
            show(lamp, greyPixmap);
        serviceFast = earthFast = openShortFast = settingsFast = earthSlow = openShortSlow = false;
        break;
    default:
        break;
    }
    // Comes after the switch because the descriptions are read from the flags just changed.
    describeLamps();
}

void StatusIndicators::fastBlink()
{
    const bool lit = fastPhase;
    if (serviceFast)
        show(serviceModeLed, lit ? bluePixmap : greyPixmap);
    if (settingsFast)
        show(maintenanceLed, lit ? redPixmap : greyPixmap);
    if (earthFast)
        show(earthFaultLed, lit ? amberPixmap : greyPixmap);
    if (openShortFast)
        show(openShortLed, lit ? amberPixmap : greyPixmap);
    // Flips even when nothing blinks, so all fast lamps share one phase whenever they were
    // switched on.
    fastPhase = !fastPhase;
}

void StatusIndicators::slowBlink()
{
    // The phase is separate from the fast one; only the earth fault and open/short lamps have a
    // slow state.
    const bool lit = slowPhase;
    if (earthSlow)
        show(earthFaultLed, lit ? amberPixmap : greyPixmap);
    if (openShortSlow)
        show(openShortLed, lit ? amberPixmap : greyPixmap);
    slowPhase = !slowPhase;
}
