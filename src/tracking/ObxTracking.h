#pragma once

#include "ObxCountStore.h"
#include "TrackingCounter.h"
#include "TrackingRun.h"
#include "TrackingTimeScale.h"

#include <QString>
#include <QWidget>

#include <memory>

class QTimer;
class SerialProcessor;

class QDialog;
class QMessageBox;
class TrackingStartQuestions;

namespace Ui {
class ObxTracking;
}

// The tracking window of one PXU: asks for the factory reset and the mode,
// shows the countdown, the two live current plots, the counts and fault
// texts per side and the result line, and raises the side alarms. The
// counting itself is done by its TrackingCounter.
//
// An application-modal top-level window created by the main window; it offers
// a run as soon as it is shown (declining that first offer closes it again).
// Closing hides it (the owner deletes it). After a count it offers to store
// the counted number in the PXU's settings. Its boxes are opened, never run,
// so no nested event loop starts from a bus event.
// GUI thread only. The engine's samples arrive queued from the engine thread;
// addExternalCommand, setPollingFocus and clearPollingFocus are called on the
// engine from this thread, which the engine allows.
class ObxTracking : public QWidget
{
    Q_OBJECT

public:
    // Production intervals of the window's own timers (divided by the window's TrackingTimeScale).
    static constexpr int FACTORY_RESET_COUNTDOWN_MS = 1000;
    static constexpr int AUDIO_ALARM_MS = 1000;
    static constexpr int COUNTDOWN_START = 130;
    static constexpr int COUNTDOWN_WARNING = 10;

    // serialProcessor is not owned and may be null (nothing is then sent).
    // timeScale divides the window's and its counter's timer intervals.
    ObxTracking(QString hexId, SerialProcessor *serialProcessor, const TrackingTimeScale &timeScale, QWidget *parent);
    ~ObxTracking() override;

    QString hexId() const { return m_hexId; }
    const TrackingTimeScale &timeScale() const { return m_timeScale; }
    TrackingCounter *counter() const { return m_counter; }
    int countdown() const { return m_countdown; }
    QTimer *factoryResetCountdownTimer() const { return m_factoryResetCountdownTimer; }
    QTimer *audioAlarmTimer() const { return m_audioAlarmTimer; }

signals:
    // The alarm sound was started (audio warnings are switched on).
    void audioAlarmPlayed();
    // A run has counted to its end (not emitted for a run that was stopped).
    void runFinished(const TrackingRun &run);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void init();
    void initGui();
    void initPlot();
    void on_startButton_toggled(bool checked);
    void on_zoomButton_toggled(bool checked);
    void start();
    void stop();
    void stopAllTimers();
    void resetPlots();
    void showResults(int totalCount, int statusSum);
    void setCountingInformationVisible(bool visible);
    void setFactoryResetCountdownVisible(bool visible);
    // The start questions' answers (TrackingStartQuestions).
    void beginRun(bool commissioning);
    void processRunDeclined();
    void offerToStoreCount();
    void processCountStored(ObxCountStore::Outcome outcome, int obxCount, int code);
    void showPrimarySideAudioAlarm();
    void showSecondarySideAudioAlarm();
    // A non-blocking warning box; it deletes itself when closed.
    QMessageBox *showErrorMessage(QString message);
    void processDeviceInformation(QString name, QString mode, QString loopState, QString earthState);
    void factoryResetCountdownTimeout();
    void playAudioAlarm();

    // Hooks for the counter's requests.
    void processCommand(TrackingCounter::Command command);
    void processPlotPoint(int pxuPort, double milliampere, double timeMsSinceEpoch);
    void processCount(int pxuPort, int count);
    void processSideFinished(int pxuPort, int status);
    void processLeakage(TrackingCounter::Leakage kind, int primaryPosition, int secondaryPosition);
    void enableZoom();

private:
    // Observer of the name request that precedes the start question.
    void processNameReply(QByteArray reply);
    // "1A (Hall)", or the ID alone while the name is unknown.
    QString pxuLabel() const;
    // Opens a box of this window, clear of the boxes already open.
    void openBox(QDialog *box);
    void showSideAlarm(const QString &message);
    void setLcdColor(const char *colorName);
    void queueMuteOff();
    QString resultText(int statusSum) const;

    std::unique_ptr<Ui::ObxTracking> ui;
    const QString m_hexId;
    SerialProcessor *const m_serialProcessor;
    const TrackingTimeScale m_timeScale;
    int m_shortDetectionCurrent = 220;
    int m_primaryObxStartupCurrent = 11;
    int m_secondaryObxStartupCurrent = 11;
    TrackingCounter *m_counter = nullptr;
    TrackingStartQuestions *m_questions = nullptr;
    ObxCountStore *m_countStore = nullptr;
    QString m_pxuName;
    bool m_awaitingName = false;
    bool m_hasRun = false;  // a run was started in this window
    int m_countToOffer = 0; // a count waiting to be offered for storing
    QTimer *m_factoryResetCountdownTimer = nullptr;
    QTimer *m_audioAlarmTimer = nullptr;
    int m_openSideAlarms = 0;
    int m_countdown = COUNTDOWN_START;
    int m_primaryCurve = -1;
    int m_secondaryCurve = -1;
    QMetaObject::Connection m_dataConnection;
};
