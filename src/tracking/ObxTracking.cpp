/*
 * Runs an OBX count on one PXU in a window of its own. The start button's checked state switches a
 * run on and off: start() asks the PXU for its name, the name reply leads to the questions, and
 * their acceptance connects the engine's samples to the counter. The counter sends back signals
 * for commands, plot points, counts, alarms and the result, which this window shows or passes on
 * to the engine. After a result it offers to store the count, once the side alarms are closed.
 * Message boxes are opened without a nested event loop, so samples keep coming.
 */
#include "ObxTracking.h"

#include "ui_ObxTracking.h"

#include "ChangeCommand.h"
#include "Constants.h"
#include "ExecuteCommand.h"
#include "ObxCountStore.h"
#include "PxuDecoding.h"
#include "PxuProtocol.h"
#include "RequestCommand.h"
#include "SerialProcessor.h"
#include "TrackingStartQuestions.h"
#include "TrackingTimeScale.h"
#include "TuningValues.h"
#include "UserSettings.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSound>
#include <QTimer>

namespace {

const Qt::WindowFlags BOX_FLAGS = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint;
// Each box opened while others of the window are up sits this far further
// right and down, so none hides another exactly.
const int BOX_OFFSET = 32;

} // namespace

ObxTracking::ObxTracking(QString hexId, SerialProcessor *serialProcessor, const TrackingTimeScale &timeScale,
                         QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::ObxTracking>())
    , m_hexId(hexId)
    , m_serialProcessor(serialProcessor)
    , m_timeScale(timeScale)
{
    ui->setupUi(this);

    QPalette pal = palette();
    pal.setBrush(QPalette::All, backgroundRole(), QBrush(Qt::gray));
    setPalette(pal);
    // Qt::Window makes this a top-level window even though it has a parent.
    setWindowFlags((windowFlags() | Qt::Window) & ~Qt::WindowContextHelpButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(tr("OBX Tracking"));
    // Set in from the parent by 100 pixels left and right and 50 above and below: over a parent
    // 1000 wide the window is 800 wide.
    if (parent)
        setGeometry(parent->geometry().adjusted(100, 50, -100, -50));

    // The result line wraps rather than widen the window, and keeps one
    // line's height while empty, so the plots below do not jump.
    ui->countingStatusBar->setText(QStringLiteral(" "));
    ui->countingStatusBar->setMinimumHeight(ui->countingStatusBar->sizeHint().height());
    ui->countingStatusBar->clear();

    // Must come before init(), which hands these three limits to the counter.
    const TuningValues tuning = TuningValues::read();
    m_shortDetectionCurrent = tuning.shortDetectionCurrent;
    m_primaryObxStartupCurrent = tuning.primaryObxStartupCurrent;
    m_secondaryObxStartupCurrent = tuning.secondaryObxStartupCurrent;

    init();
    // showEvent() follows from this and puts the engine's polling focus on the PXU.
    show();
    // The run is offered from the event loop rather than from inside the
    // constructor, so the owner holds a complete window before any dialog
    // runs its nested event loop.
    QTimer::singleShot(0, this, [this] { ui->startButton->click(); });
}

// Defined here because unique_ptr needs the complete Ui class to delete it.
ObxTracking::~ObxTracking() = default;

// Runs once, from the constructor. It builds the helpers and wires the counter to the window;
// later runs use the same objects and connections, and only the data connection is made anew by
// beginRun().
void ObxTracking::init()
{
    m_counter = new TrackingCounter(m_hexId, m_shortDetectionCurrent, m_primaryObxStartupCurrent,
                                    m_secondaryObxStartupCurrent, m_timeScale, this);
    m_questions = new TrackingStartQuestions(this);
    connect(m_questions, &TrackingStartQuestions::accepted, this, &ObxTracking::beginRun);
    connect(m_questions, &TrackingStartQuestions::declined, this, &ObxTracking::processRunDeclined);
    m_countStore = new ObxCountStore(m_hexId, m_serialProcessor, this);
    connect(m_countStore, &ObxCountStore::finished, this, &ObxTracking::processCountStored);
    m_factoryResetCountdownTimer = new QTimer(this);
    m_audioAlarmTimer = new QTimer(this);
    // Both repeat: one ticks the countdown, the other repeats the alarm sound.
    m_factoryResetCountdownTimer->setSingleShot(false);
    m_audioAlarmTimer->setSingleShot(false);
    connect(m_factoryResetCountdownTimer, &QTimer::timeout, this, &ObxTracking::factoryResetCountdownTimeout);
    connect(m_audioAlarmTimer, &QTimer::timeout, this, &ObxTracking::playAudioAlarm);

    connect(m_counter, &TrackingCounter::deviceInformationUpdated, this, &ObxTracking::processDeviceInformation);
    // Stopping goes through the button, so its text and the run cannot drift apart: unchecking it
    // calls on_startButton_toggled(), which calls stop().
    connect(m_counter, &TrackingCounter::stopRequested, this, [this] { ui->startButton->setChecked(false); });
    connect(m_counter, &TrackingCounter::factoryResetCountdownVisibilityRequested, this,
            &ObxTracking::setFactoryResetCountdownVisible);
    connect(m_counter, &TrackingCounter::countingInformationVisibilityRequested, this,
            &ObxTracking::setCountingInformationVisible);
    connect(m_counter, &TrackingCounter::commandRequested, this, &ObxTracking::processCommand);
    connect(m_counter, &TrackingCounter::trackingStarted, this, &ObxTracking::enableZoom);
    connect(m_counter, &TrackingCounter::plotPointReady, this, &ObxTracking::processPlotPoint);
    connect(m_counter, &TrackingCounter::countChanged, this, &ObxTracking::processCount);
    connect(m_counter, &TrackingCounter::sideFinished, this, &ObxTracking::processSideFinished);
    connect(m_counter, &TrackingCounter::leakageLocated, this, &ObxTracking::processLeakage);
    connect(m_counter, &TrackingCounter::resultsReady, this, &ObxTracking::showResults);

    m_countdown = COUNTDOWN_START;
    // Needs the countdown timer made above, as hiding the countdown stops it.
    initGui();
    initPlot();
}

// Runs at construction and again at every start(), so whatever a run shows in these labels has to
// be reset here.
void ObxTracking::initGui()
{
    // A new run starts without the previous run's result line.
    ui->countingStatusBar->clear();
    ui->primaryObxsCountedNumber->setText(QString::number(0));
    ui->secondaryObxsCountedNumber->setText(QString::number(0));
    ui->primaryObxsCountedStatus->clear();
    ui->secondaryObxsCountedStatus->clear();
    ui->primaryObxsCountedEarthStatus->hide();
    ui->secondaryObxsCountedEarthStatus->hide();
    ui->primaryObxsCountedLoopLeakageStatus->hide();
    ui->secondaryObxsCountedLoopLeakageStatus->hide();
    ui->primaryObxsCountedStatus->hide();
    ui->secondaryObxsCountedStatus->hide();
    // enableZoom() turns it on again when the counter reports that tracking has started.
    ui->zoomButton->setEnabled(false);
    setFactoryResetCountdownVisible(false);
    setCountingInformationVisible(false);
}

// Called once only: the two curves added here serve every later run, and processPlotPoint() adds
// its points to them by the values kept.
void ObxTracking::initPlot()
{
    ui->primaryCurrentPlotWidget->setAxisTitle(QwtPlot::yLeft, tr("mA"));
    ui->secondaryCurrentPlotWidget->setAxisTitle(QwtPlot::yLeft, tr("mA"));
    m_primaryCurve =
        ui->primaryCurrentPlotWidget->addCurve(QStringLiteral("PriCurr"), QStringLiteral("red"), QwtPlot::yLeft);
    m_secondaryCurve =
        ui->secondaryCurrentPlotWidget->addCurve(QStringLiteral("secCurr"), QStringLiteral("cyan"), QwtPlot::yLeft);
}

// setupUi() connects this slot by its name. It also runs when code changes the button, not only on
// a user's click, but not when the button is set to the state it already has.
void ObxTracking::on_startButton_toggled(bool checked)
{
    if (checked) {
        ui->startButton->setText(tr("Stop"));
        start();
    } else {
        ui->startButton->setText(tr("Start"));
        stop();
    }
}

void ObxTracking::on_zoomButton_toggled(bool checked)
{
    // Zoomed in, the first 10 s of the run (the power-up surge) are left out
    // so the y axis scales to the small start-up steps.
    const double skip = checked ? 10000.0 : 0.0;
    ui->zoomButton->setText(checked ? tr("Zoom Out") : tr("Zoom In"));
    ui->primaryCurrentPlotWidget->setSkipData(skip);
    ui->secondaryCurrentPlotWidget->setSkipData(skip);
}

// Prepares a run without starting the counter: that waits in beginRun() for the name reply and the
// user's answers.
void ObxTracking::start()
{
    m_counter->initVariables();
    m_countdown = COUNTDOWN_START;
    // Drops an offer of the previous run that still waits for its side alarms to be closed.
    m_countToOffer = 0;
    initGui();
    resetPlots();

    // Without an engine there is no name to ask for, so the question comes at once.
    if (!m_serialProcessor) {
        m_questions->ask(pxuLabel());
        return;
    }
    // The question names the PXU as it is called now: ask it first.
    m_awaitingName = true;
    // The engine takes the command over and deletes it, so no pointer is kept here.
    m_serialProcessor->addExternalCommand(
        new RequestCommand(m_hexId, PxuCommandNumber::ReadName, QByteArray(), this, &ObxTracking::processNameReply));
}

// Also runs when the PXU stays silent: the engine then passes an empty array, the name known so
// far is kept, and the question is asked all the same.
void ObxTracking::processNameReply(QByteArray reply)
{
    if (!m_awaitingName)
        return; // stopped or closed meanwhile
    m_awaitingName = false;
    const PxuTextReply name = decodeTextReply(reply);
    // The reply begins with the answering PXU's address.
    if (name.valid && QString::fromLatin1(reply.left(2)).compare(m_hexId, Qt::CaseInsensitive) == 0)
        m_pxuName = name.text.trimmed();
    if (ui->startButton->isChecked() && isVisible())
        m_questions->ask(pxuLabel());
}

// The questions were accepted. The commissioning choice goes to the counter before it runs,
// because setCountingInformationVisible() reads it there to decide on the secondary side.
void ObxTracking::beginRun(bool commissioning)
{
    m_counter->setCommissioning(commissioning);
    // The user may have stopped or closed meanwhile.
    if (!ui->startButton->isChecked() || !isVisible())
        return;
    if (m_serialProcessor) {
        // Cuts a connection that may be left over: two of them would give the counter every sample
        // twice.
        disconnect(m_dataConnection);
        m_dataConnection = connect(m_serialProcessor, &SerialProcessor::generalInformationUpdated, m_counter,
                                   &TrackingCounter::processData);
    }
    m_counter->setRunning(true);
    // From now on a declined offer leaves the window open, see processRunDeclined().
    m_hasRun = true;
}

void ObxTracking::processRunDeclined()
{
    m_counter->setCommissioning(false);
    // Leads to stop(), which also sets the counter to not running; the button reads Start again.
    ui->startButton->setChecked(false);
    // A window that never ran has nothing to show: declining its first
    // offer closes it. After a run it stays, with that run's result.
    if (!m_hasRun)
        close();
}

// The address alone until a name is known, then both: "1A" becomes "1A (Hall)".
QString ObxTracking::pxuLabel() const
{
    return m_pxuName.isEmpty() ? m_hexId : QStringLiteral("%1 (%2)").arg(m_hexId, m_pxuName);
}

// Ends a run at whatever point it has reached, including before the counter ran: it is called for
// the user's Stop, a stop asked for by the counter, a finished run and a closing window.
void ObxTracking::stop()
{
    // A name reply still on its way is then ignored and cannot bring up the question after the
    // stop.
    m_awaitingName = false;
    m_questions->cancel();
    m_counter->setRunning(false);
    // Harmless when no connection was made or it is already cut: disconnect() then just returns
    // false.
    disconnect(m_dataConnection);
    setFactoryResetCountdownVisible(false);
    stopAllTimers();
}

void ObxTracking::stopAllTimers()
{
    // The alarm timer keeps running: an open alarm box still repeats its sound.
    m_factoryResetCountdownTimer->stop();
    m_counter->stopAllTimers();
}

void ObxTracking::resetPlots()
{
    ui->primaryCurrentPlotWidget->clear();
    ui->secondaryCurrentPlotWidget->clear();
    // The zoom button keeps its checked state from one run to the next, so its text and the
    // skipped time are set again to match.
    on_zoomButton_toggled(ui->zoomButton->isChecked());
}

// The sum combines one value per side: 1 open and 2 short on the primary, 4 open and 8 short on
// the secondary, 0 for neither. So 9 is 1 + 8, primary open and secondary short. A sum not listed,
// such as 3, gives an empty text.
QString ObxTracking::resultText(int statusSum) const
{
    switch (statusSum) {
    case 0:
        return tr("Loop is connected");
    case 1:
        return tr("Primary side open detected");
    case 2:
        return tr("Primary side short detected");
    case 4:
        return tr("Secondary side open detected");
    case 5:
        return tr("Both sides open detected");
    case 6:
        return tr("Primary side short detected and Secondary side open detected.");
    case 8:
        return tr("Secondary side short detected");
    case 9:
        return tr("Primary side open detected and Secondary side short detected.");
    case 10:
        return tr("Both sides short detected");
    default:
        return QString();
    }
}

void ObxTracking::showResults(int totalCount, int statusSum)
{
    // Must come before the result line is set: stop() hides the countdown, and hiding a shown
    // countdown clears that line.
    ui->startButton->setChecked(false);
    ui->countingStatusBar->setText(tr("Total OBX Count: %n", nullptr, totalCount) + QStringLiteral("  |||  ")
                                   + resultText(statusSum));
    // The counter keeps its sides after the stop, so the record can still take the counts from it;
    // the next start() resets them.
    TrackingRun run;
    run.hexId = m_hexId;
    run.commissioning = m_counter->commissioning();
    run.finishedAt = QDateTime::currentDateTime();
    run.primaryCount = m_counter->side(TrackingCounter::PrimaryPort).count;
    run.secondaryCount = m_counter->side(TrackingCounter::SecondaryPort).count;
    run.totalCount = totalCount;
    run.statusSum = statusSum;
    run.resultText = resultText(statusSum);
    emit runFinished(run);
    // The factory reset left the PXU with 0 OBXs: offer the count, once the
    // side alarms (queued before this) have been read.
    if (totalCount > 0 && m_serialProcessor) {
        m_countToOffer = totalCount;
        QTimer::singleShot(0, this, &ObxTracking::offerToStoreCount);
    }
}

// Called from the event loop after a result and again when the last side alarm closes. With 12
// counted and two alarms open, the first call returns, and closing the second alarm brings the
// question for 12.
void ObxTracking::offerToStoreCount()
{
    if (m_countToOffer <= 0 || m_openSideAlarms > 0 || !isVisible())
        return;
    // The box gets its own copy, so a new run that resets the member does not change the number in
    // question. Setting the member to 0 makes the offer a single one.
    const int count = m_countToOffer;
    m_countToOffer = 0;
    auto *box = new QMessageBox(
        QMessageBox::Question, tr("Information"),
        tr("%n OBXs were counted. Store this number in the settings of PXU %1?", nullptr, count).arg(pxuLabel()),
        QMessageBox::NoButton, this, BOX_FLAGS);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton *yes = box->addButton(tr("Yes"), QMessageBox::AcceptRole);
    QPushButton *no = box->addButton(tr("No"), QMessageBox::RejectRole);
    // Storing writes to the PXU: only on a deliberate Yes.
    box->setDefaultButton(no);
    // Escape and the close button also end up here, with a clicked button other than yes, so
    // nothing is stored.
    connect(box, &QDialog::finished, this, [this, box, yes, count] {
        if (box->clickedButton() == yes)
            m_countStore->store(count);
    });
    openBox(box);
}

void ObxTracking::processCountStored(ObxCountStore::Outcome outcome, int obxCount, int code)
{
    const QString text = ObxCountStore::outcomeText(outcome, pxuLabel(), obxCount, code);
    // Below the run's result, which stays readable.
    const QString result = ui->countingStatusBar->text().section(QLatin1Char('\n'), 0, 0);
    // Only the first line of the old text was kept, so the outcome of a second store replaces that
    // of the first instead of adding a third line.
    ui->countingStatusBar->setText(result.isEmpty() ? text : result + QLatin1Char('\n') + text);
    if (!isVisible())
        return; // closed meanwhile: no box over a window that is gone
    auto *box = new QMessageBox(outcome == ObxCountStore::Stored ? QMessageBox::Information : QMessageBox::Warning,
                                tr("Information"), text, QMessageBox::NoButton, this, BOX_FLAGS);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->addButton(tr("Ok"), QMessageBox::AcceptRole);
    openBox(box);
}

// Shows a box without waiting for its answer; the caller connects to finished() for that. Visible
// dialogs that are direct children of the window count as others: with two of them up, the new box
// moves 64 pixels right and down.
void ObxTracking::openBox(QDialog *box)
{
    int others = 0;
    for (const QDialog *open : findChildren<QDialog *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (open != box && open->isVisible())
            ++others;
    }
    // Opened, not run: the window keeps taking samples while it is read.
    box->open();
    // Only after open(), since Qt places the box when it is first shown and pos() means nothing
    // before that.
    if (others > 0)
        box->move(box->pos() + QPoint(others * BOX_OFFSET, others * BOX_OFFSET));
}

void ObxTracking::setCountingInformationVisible(bool visible)
{
    // The secondary side shows in a commissioning run only; otherwise its plot and status stay
    // hidden even while the primary side is visible.
    const bool secondary = visible && m_counter->commissioning();
    ui->primaryCurrentPlot->setVisible(visible);
    ui->primarySideStatusBox->setVisible(visible);
    ui->secondaryCurrentPlot->setVisible(secondary);
    ui->secondarySideStatusBox->setVisible(secondary);
}

void ObxTracking::setLcdColor(const char *colorName)
{
    QPalette pal = ui->lcdNumber->palette();
    pal.setColor(QPalette::All, QPalette::WindowText, QColor(colorName));
    ui->lcdNumber->setPalette(pal);
}

// Acts only on a change: true goes on while the number is hidden, false while it is shown.
// Repeated calls to hide it, as from initGui() and stop(), therefore leave a result line alone.
void ObxTracking::setFactoryResetCountdownVisible(bool visible)
{
    // isHidden, not isVisible: the answer must not depend on whether the
    // window itself is on screen.
    if (visible != ui->lcdNumber->isHidden())
        return;
    if (visible) {
        ui->factoryResetCountdown->setText(tr("Factory Reset Countdown"));
        ui->countingStatusBar->setText(tr("Factory reset started"));
        // Shows the count as it stands; start() has set it back to its first value, this function
        // does not.
        ui->lcdNumber->display(m_countdown);
        // Undoes the red that the end of an earlier countdown may have left.
        setLcdColor("black");
        m_factoryResetCountdownTimer->start(m_timeScale.interval(FACTORY_RESET_COUNTDOWN_MS));
        ui->factoryResetCountdown->show();
        ui->lcdNumber->show();
        ui->frame->show();
    } else {
        // The countdown is over, and with it "Factory reset started".
        m_factoryResetCountdownTimer->stop();
        ui->countingStatusBar->clear();
        ui->factoryResetCountdown->hide();
        ui->lcdNumber->hide();
        ui->frame->hide();
    }
}

void ObxTracking::factoryResetCountdownTimeout()
{
    // The tick after 0 stops the timer, so the number never goes below 0 and stays there until the
    // countdown is hidden.
    if (m_countdown <= 0) {
        m_factoryResetCountdownTimer->stop();
        return;
    }
    --m_countdown;
    ui->lcdNumber->display(m_countdown);
    // The count falls by one per tick, so it meets this value exactly once and the colour is set
    // once.
    if (m_countdown == COUNTDOWN_WARNING)
        setLcdColor("red");
}

void ObxTracking::showSideAlarm(const QString &message)
{
    // The alarm sounds while at least one side alarm is open; closing the
    // last one silences it.
    QMessageBox *box = showErrorMessage(message);
    // True for the first open alarm only: a second one raises the number to 2 and does not restart
    // the interval. The first sound comes after one full interval.
    if (m_openSideAlarms++ == 0)
        m_audioAlarmTimer->start(m_timeScale.interval(AUDIO_ALARM_MS));
    // Every box counted above must be counted down here, however it is closed, or the sound would
    // go on and the offer to store the count would never come.
    connect(box, &QDialog::finished, this, [this] {
        if (--m_openSideAlarms == 0) {
            m_audioAlarmTimer->stop();
            offerToStoreCount();
        }
    });
}

// Runs from the event loop after processSideFinished() and reads the side's status from the
// counter at that time.
void ObxTracking::showPrimarySideAudioAlarm()
{
    QString message;
    switch (m_counter->side(TrackingCounter::PrimaryPort).status) {
    case TrackingCounter::PrimaryConnected:
        message = tr("Primary side is connected.");
        break;
    case TrackingCounter::PrimaryOpen:
        message = tr("Primary side open detected.");
        break;
    case TrackingCounter::PrimaryShort:
        message = tr("Primary side short detected.");
        break;
    default:
        break;
    }
    showSideAlarm(message);
}

// The secondary side has its own status values, hence its own switch; the alarm it opens shares
// the count and the sound with the primary one.
void ObxTracking::showSecondarySideAudioAlarm()
{
    QString message;
    switch (m_counter->side(TrackingCounter::SecondaryPort).status) {
    case TrackingCounter::SecondaryConnected:
        message = tr("Secondary side is connected.");
        break;
    case TrackingCounter::SecondaryOpen:
        message = tr("Secondary side open detected.");
        break;
    case TrackingCounter::SecondaryShort:
        message = tr("Secondary side short detected.");
        break;
    default:
        break;
    }
    showSideAlarm(message);
}

QMessageBox *ObxTracking::showErrorMessage(QString message)
{
    // These come from the bus data: opened, never run.
    auto *box = new QMessageBox(QMessageBox::Warning, tr("Attention"), message, QMessageBox::NoButton, this, BOX_FLAGS);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->addButton(tr("Ok"), QMessageBox::AcceptRole);
    openBox(box);
    // The box deletes itself when closed: the caller may connect to it now but must not keep the
    // pointer.
    return box;
}

void ObxTracking::processDeviceInformation(QString name, QString mode, QString loopState, QString earthState)
{
    // Keeps the name used in questions and messages up to date during a run; pxuLabel() reads it.
    m_pxuName = name.trimmed();
    ui->pxuName->setText(QStringLiteral("Name: %1").arg(name));
    ui->pxuMode->setText(QStringLiteral("Mode: %1").arg(mode));
    ui->pxuLoopState->setText(QStringLiteral("Loop: %1").arg(loopState));
    ui->pxuEarthState->setText(QStringLiteral("Earth: %1").arg(earthState));
}

void ObxTracking::playAudioAlarm()
{
    // Read at each tick, so a change of the setting counts from the next repeat, while the timer
    // itself runs on.
    if (!UserSettings().audioWarnings())
        return;
    QSound::play(ALARM_SOUND_RESOURCE);
    emit audioAlarmPlayed();
}

// Turns the counter's requests into bus commands, as the counter itself only emits signals. No
// observer is passed, so the window does not learn from here whether the PXU answered. Without an
// engine the request is dropped.
void ObxTracking::processCommand(TrackingCounter::Command command)
{
    if (!m_serialProcessor)
        return;
    switch (command) {
    case TrackingCounter::FactoryResetCommand:
        m_serialProcessor->addExternalCommand(
            new ExecuteCommand(m_hexId, PxuCommandNumber::Action, PxuAction::FactoryReset));
        break;
    case TrackingCounter::PxuResetCommand:
        m_serialProcessor->addExternalCommand(
            new ExecuteCommand(m_hexId, PxuCommandNumber::Action, PxuAction::PxuReset));
        break;
    case TrackingCounter::AudioMuteOnCommand:
        m_serialProcessor->addExternalCommand(new ChangeCommand(m_hexId, PxuCommandNumber::WriteMute, PxuMute::On));
        break;
    }
}

// The counterpart of AudioMuteOnCommand. closeEvent() calls it at every close, without checking
// whether the run had switched the mute on.
void ObxTracking::queueMuteOff()
{
    if (m_serialProcessor)
        m_serialProcessor->addExternalCommand(new ChangeCommand(m_hexId, PxuCommandNumber::WriteMute, PxuMute::Off));
}

// Each side has its own plot, so the port picks both the widget and the curve.
void ObxTracking::processPlotPoint(int pxuPort, double milliampere, double timeMsSinceEpoch)
{
    if (pxuPort == TrackingCounter::PrimaryPort)
        ui->primaryCurrentPlotWidget->addData(m_primaryCurve, milliampere, timeMsSinceEpoch);
    else
        ui->secondaryCurrentPlotWidget->addData(m_secondaryCurve, milliampere, timeMsSinceEpoch);
}

void ObxTracking::processCount(int pxuPort, int count)
{
    QLabel *label =
        pxuPort == TrackingCounter::PrimaryPort ? ui->primaryObxsCountedNumber : ui->secondaryObxsCountedNumber;
    label->setText(QString::number(count));
}

// Shows how a side ended and raises its alarm. The label is hidden until now and is hidden again
// by the next initGui().
void ObxTracking::processSideFinished(int pxuPort, int status)
{
    const bool primary = pxuPort == TrackingCounter::PrimaryPort;
    QLabel *label = primary ? ui->primaryObxsCountedStatus : ui->secondaryObxsCountedStatus;
    switch (status) {
    case TrackingCounter::PrimaryConnected:
        label->setText(tr("Timeout: Side Connected"));
        break;
    case TrackingCounter::PrimaryShort:
    case TrackingCounter::SecondaryShort:
        label->setText(tr("Timeout: Short Detected"));
        break;
    default:
        label->setText(tr("Timeout: Open Detected"));
        break;
    }
    label->show();
    // The alarm opens from the event loop, after the counter's signal has returned, not in the
    // middle of the counter's work.
    if (primary)
        QTimer::singleShot(0, this, &ObxTracking::showPrimarySideAudioAlarm);
    else
        QTimer::singleShot(0, this, &ObxTracking::showSecondarySideAudioAlarm);
}

// A negative position means nothing was located on that side, while 0 counts as a position. Earth
// leakage at primary 5 and secondary -1 shows the primary earth label with 5 and adds one line to
// the message; the secondary label stays as it is.
void ObxTracking::processLeakage(TrackingCounter::Leakage kind, int primaryPosition, int secondaryPosition)
{
    const bool earth = kind == TrackingCounter::EarthLeakage;
    QString message = earth ? tr("Earth Leakage Detected!\n") : tr("Loop DC Leakage Detected!\n");
    const QString labelText = earth ? tr("Earth Leakage Detected: approximately at OBX: %1")
                                    : tr("Loop DC Leakage Detected: approximately at OBX: %1");
    if (primaryPosition >= 0) {
        QLabel *label = earth ? ui->primaryObxsCountedEarthStatus : ui->primaryObxsCountedLoopLeakageStatus;
        label->setText(labelText.arg(primaryPosition));
        label->show();
        message += QStringLiteral("\n %1").arg(tr("Primary Side approximately at OBX: %1").arg(primaryPosition));
    }
    if (secondaryPosition >= 0) {
        QLabel *label = earth ? ui->secondaryObxsCountedEarthStatus : ui->secondaryObxsCountedLoopLeakageStatus;
        label->setText(labelText.arg(secondaryPosition));
        label->show();
        message += QStringLiteral("\n %1").arg(tr("Secondary Side approximately at OBX: %1").arg(secondaryPosition));
    }
    // Opened directly and not as a side alarm: it makes no sound and does not hold back the offer
    // to store the count.
    showErrorMessage(message);
}

void ObxTracking::enableZoom()
{
    ui->zoomButton->setEnabled(true);
}

// While the focus is set the engine polls this PXU only, so the bus time goes to the samples of
// the run. closeEvent() must clear it, or the other PXUs would stay unpolled.
void ObxTracking::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_serialProcessor)
        m_serialProcessor->setPollingFocus(m_hexId);
}

void ObxTracking::closeEvent(QCloseEvent *event)
{
    // Called directly rather than by unchecking the button, so that stop() runs even when the
    // button is already up and would emit nothing.
    on_startButton_toggled(false);
    // Once queued, the command belongs to the engine and is sent even though the window closes.
    queueMuteOff();
    if (m_serialProcessor)
        m_serialProcessor->clearPollingFocus();
    QWidget::closeEvent(event);
}
