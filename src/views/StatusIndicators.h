#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QStringList>

class QLabel;
class QTimer;

// Drives the four front-panel lamps (SERVICE MODE, OPEN/SHORT/LEAK,
// EARTH FAULT, SETTINGS) from every PXU's data rows. Each lamp shows the
// worst condition of any PXU over one poll cycle: a live condition blinks
// fast (4 Hz), one only held in a device's memory blinks slowly (1 Hz);
// fast wins over slow. A cycle ends with each sample of the marker PXU (the
// first one ever reported). Should the marker stop reporting for more than
// a full round (it left the bus), the PXU then reporting becomes the
// marker. The lamps are the form's labels, not owned. GUI thread only:
// connect processData to the engine with a queued (default) connection.
class StatusIndicators : public QObject
{
    Q_OBJECT

public:
    enum class Lamp { ServiceMode, OpenShort, EarthFault, Settings };
    enum class Blink { Off, Slow, Fast };

    StatusIndicators(QLabel *serviceModeLed, QLabel *openShortLed, QLabel *earthFaultLed, QLabel *maintenanceLed,
                     QObject *parent = nullptr);

    // How a lamp is blinking since the last cycle closed (or reset).
    Blink blinkOf(Lamp lamp) const;

public slots:
    void processData(QString hexId, QList<QStringList> dataList);
    // The rows of hexId's next sample that are not yet confirmed
    // (UnconfirmedRows); connect to the engine's unconfirmedRowsUpdated,
    // which comes right before that sample.
    void processUnconfirmedRows(QString hexId, int rowMask);
    // All lamps off at once; the next cycle lights them again.
    void resetIndicators();

private slots:
    void slowBlink();
    void fastBlink();

private:
    void setIndicator(int code);
    void applyLevels();
    static int loopLevel(int loop);
    static int earthLevel(int earth);
    static int amplifierLevel(int amplifier);
    static QPixmap lampPixmap(const QColor &color);
    static void show(QLabel *lamp, const QPixmap &pixmap);
    // Each lamp's accessible name, and its state in words as its
    // Each lamp's accessible name, and its state in words as its
    // accessible description (the pixmap says nothing to a screen reader).
    void describeLamps();
    static QString blinkText(Blink blink);

    QString cycleMarker;
    bool markerUnset = true;
    QSet<QString> seenThisCycle;
    QHash<QString, int> unconfirmedRows; // hexId -> mask for its next sample
    int samplesThisCycle = 0;
    int serviceLevel = 0;
    int openShortLevel = 0;
    int earthLevel_ = 0;
    int settingsLevel = 0;

    QPointer<QLabel> serviceModeLed;
    QPointer<QLabel> openShortLed;
    QPointer<QLabel> earthFaultLed;
    QPointer<QLabel> maintenanceLed;

    QTimer *slowTimer;
    QTimer *fastTimer;

    bool serviceFast = false;
    bool earthFast = false;
    bool openShortFast = false;
    bool settingsFast = false;
    bool earthSlow = false;
    bool openShortSlow = false;
    bool slowPhase = false;
    bool fastPhase = false;

    QPixmap greyPixmap;
    QPixmap bluePixmap;
    QPixmap amberPixmap;
    QPixmap redPixmap;
};
