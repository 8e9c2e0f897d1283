// The tracking window on the offscreen platform: its dialogs, countdown,
// counts, result line, alarms and leakage reports. Samples go straight into
// the window's counter here; the run against the simulated bus is in
// tst_ObxTrackingRun.

#include "Constants.h"
#include "DisconnectSecondaryPortDialog.h"
#include "ModalDialogGuard.h"

#include "ObxTracking.h"
#include "Plot.h"
#include "TrackingScript.h"
#include "TrackingTimeScale.h"
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>

#include <QLCDNumber>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

namespace {

const QString DEVICE = TrackingScript::DEVICE;
const QStringList COMMISSIONING{"Yes", "Commissioning"};
const QStringList FAULT_FINDING{"Yes", "Fault Finding", "Ok"};
// The factory reset handshake up to the first booting sample.
const QString HANDSHAKE = "st=10 x st=50 x st=52 x st=0 x st=10";

// The tracking window is application-modal itself; only dialogs count here.
bool boxOpen()
{
    return qobject_cast<QDialog *>(QApplication::activeModalWidget()) != nullptr;
}

} // namespace

class tst_ObxTracking : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensAndOffersRun();
    void declining_data();
    void declining();
    void faultFindingShowsPrimaryOnly();
    void disconnectDialog();
    void countdown();
    void resultLine_data();
    void resultLine();
    void alarms_data();
    void alarms();
    void leakageReport_data();
    void leakageReport();
    void zoom();
    void staysInItsPlaceInEveryLanguage_data();
    void staysInItsPlaceInEveryLanguage();
    void tuningFile();

private:
    // Opens a window and answers its start dialogs; false if they did not come.
    bool open(const QStringList &answers);
    QLabel *label(const char *name) const { return window->findChild<QLabel *>(name); }
    QPushButton *button(const char *name) const { return window->findChild<QPushButton *>(name); }

    QTemporaryDir settingsDir;
    QWidget parentWidgetObject;
    QWidget *const parentWidget = &parentWidgetObject;
    ObxTracking *window = nullptr;
    ModalDialogGuard *answerer = nullptr;
    // Divisor of the next window's intervals; real intervals unless a test shortens them.
    double timeScale = 1.0;
};

void tst_ObxTracking::initTestCase()
{
    Q_INIT_RESOURCE(resources);
    // Keep the user's own settings out of reach.
    QVERIFY(settingsDir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    qRegisterMetaType<TrackingCounter::Command>();
    parentWidget->setGeometry(100, 100, 1200, 1000);
}

void tst_ObxTracking::init()
{
    timeScale = 1.0;
    QSettings(ORGANISATION_NAME, APPLICATION_NAME).remove(KEY_AUDIO_WARNINGS);
    answerer = new ModalDialogGuard(this);
    // Alarms and leakage reports are acknowledged as they come.
    answerer->expect("Attention", QRegularExpression(".*"), "Ok", ModalDialogGuard::AnyNumber);
}

void tst_ObxTracking::cleanup()
{
    delete window;
    window = nullptr;
    delete answerer;
    answerer = nullptr;
    QTRY_VERIFY(!boxOpen());
}

bool tst_ObxTracking::open(const QStringList &answers)
{
    answerer->answer(answers);
    window = new ObxTracking(DEVICE, nullptr, TrackingTimeScale(timeScale), parentWidget);
    return QTest::qWaitFor([this] { return answerer->allAnswered(); }, 10000);
}

void tst_ObxTracking::opensAndOffersRun()
{
    QVERIFY(open(COMMISSIONING));
    QCOMPARE(window->windowTitle(), QString("OBX Tracking"));
    QCOMPARE(window->windowModality(), Qt::ApplicationModal);
    QVERIFY(window->isWindow());
    QVERIFY(!(window->windowFlags() & Qt::WindowContextHelpButtonHint));
    QCOMPARE(window->geometry(), parentWidget->geometry().adjusted(100, 50, -100, -50));
    QCOMPARE(window->palette().brush(window->backgroundRole()).color(), QColor(Qt::gray));

    QCOMPARE(answerer->seenTexts(), (QStringList{"Attention|This action will start a factory reset of PXU " + DEVICE
                                                     + ". \nAre you sure you want to do this?",
                                                 "Attention|Select the type of action you want to execute.\n "}));
    QVERIFY(button("startButton")->isChecked());
    QCOMPARE(button("startButton")->text(), QString("Stop"));
    QVERIFY(window->counter()->running());
    QVERIFY(window->counter()->commissioning());
    // Nothing of the run is shown before the device reports.
    QVERIFY(window->findChild<QWidget *>("primaryCurrentPlot")->isHidden());
    QVERIFY(window->findChild<QWidget *>("lcdNumber")->isHidden());
    QVERIFY(!button("zoomButton")->isEnabled());

    // Every sample of the device shows its name and states.
    TrackingScript(*window->counter()).run("st=10 l=1 e=4 x");
    QCOMPARE(label("pxuName")->text(), QString("Name: Hall"));
    QCOMPARE(label("pxuMode")->text(), QString("Mode: Fault"));
    QCOMPARE(label("pxuLoopState")->text(), QString("Loop: Open"));
    QCOMPARE(label("pxuEarthState")->text(), QString("Earth: Leakage"));
    QVERIFY(window->counter()->factoryResetRequested());
}

void tst_ObxTracking::declining_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<int>("boxes");
    QTest::newRow("no factory reset") << QStringList{"No"} << 1;
    QTest::newRow("mode cancelled") << QStringList{"Yes", "Cancel"} << 2;
}

void tst_ObxTracking::declining()
{
    QFETCH(QStringList, answers);
    QFETCH(int, boxes);
    QVERIFY(open(answers));
    QTRY_VERIFY(!boxOpen());
    QCOMPARE(answerer->seenTexts().size(), boxes);
    QVERIFY(!button("startButton")->isChecked());
    QCOMPARE(button("startButton")->text(), QString("Start"));
    QVERIFY(!window->counter()->running());
    // Nothing ran: the window does not stay open empty.
    QTRY_VERIFY(!window->isVisible());

    // A sample now changes nothing: no factory reset is asked for.
    QSignalSpy commands(window->counter(), &TrackingCounter::commandRequested);
    TrackingScript(*window->counter()).run("x");
    QCOMPARE(commands.count(), 0);
    QCOMPARE(label("pxuName")->text(), QString("Name:"));
}

void tst_ObxTracking::faultFindingShowsPrimaryOnly()
{
    QVERIFY(open(FAULT_FINDING));
    QCOMPARE(answerer->seenTexts().value(2), QString("Attention|Disconnect the secondary port"));
    QStringList pictures;
    for (const ModalDialogGuard::Seen &dialog : answerer->seen()) {
        if (!dialog.pictureStyle.isEmpty())
            pictures << dialog.pictureStyle;
    }
    QCOMPARE(pictures.size(), 1);
    QVERIFY(pictures.first().contains("border-image: url(:/image/resources/frontpanel.png)"));
    QVERIFY(!window->counter()->commissioning());

    TrackingScript script(*window->counter());
    script.run(HANDSHAKE + " x b0 p=1100 s=1500 x");
    QVERIFY(!window->findChild<QWidget *>("primaryCurrentPlot")->isHidden());
    QVERIFY(!window->findChild<QWidget *>("primarySideStatusBox")->isHidden());
    QVERIFY(window->findChild<QWidget *>("secondaryCurrentPlot")->isHidden());
    QVERIFY(window->findChild<QWidget *>("secondarySideStatusBox")->isHidden());
    QCOMPARE(label("primaryObxsCountedNumber")->text(), QString("1"));
    QCOMPARE(label("secondaryObxsCountedNumber")->text(), QString("0"));
    QVERIFY(window->findChild<Plot *>("primaryCurrentPlotWidget")->sampleCount() > 0);
    QCOMPARE(window->findChild<Plot *>("secondaryCurrentPlotWidget")->sampleCount(), 0);
}

void tst_ObxTracking::disconnectDialog()
{
    QVERIFY(QFile::exists(FRONT_PANEL_RESOURCE));
    DisconnectSecondaryPortDialog dialog;
    QCOMPARE(dialog.objectName(), QString("DisconnectSecondaryPortDialog"));
    QCOMPARE(dialog.windowTitle(), QString("Attention"));
    QCOMPARE(dialog.message(), QString("Disconnect the secondary port when locating earth leakage."));
    QCOMPARE(dialog.minimumSize(), QSize(430, 410));
    QCOMPARE(dialog.maximumSize(), QSize(430, 410));
    QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
    dialog.setMessage("Disconnect the secondary port");
    QCOMPARE(dialog.message(), QString("Disconnect the secondary port"));
    auto *box = dialog.findChild<QDialogButtonBox *>("buttonBox");
    QCOMPARE(box->standardButtons(), QDialogButtonBox::Ok);

    // The front panel is shown whole and undistorted: the picture's own
    // 3:2 shape, most of the dialog wide.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *picture = dialog.findChild<QLabel *>("label");
    const QSize panel = QPixmap(FRONT_PANEL_RESOURCE).size();
    QVERIFY(picture->width() >= dialog.width() * 3 / 4);
    QCOMPARE(picture->width() * panel.height(), picture->height() * panel.width());
    QVERIFY(dialog.rect().contains(QRect(picture->pos(), picture->size())));
    dialog.close();
}

void tst_ObxTracking::countdown()
{
    timeScale = 100.0;
    QVERIFY(open(COMMISSIONING));
    auto *lcd = window->findChild<QLCDNumber *>("lcdNumber");
    TrackingScript script(*window->counter());

    // Factory reset executing: the countdown appears at 130 in black.
    script.run("st=10 x st=50 x");
    QVERIFY(!lcd->isHidden());
    QCOMPARE(lcd->intValue(), 130);
    QCOMPARE(lcd->palette().color(QPalette::WindowText), QColor("black"));
    QCOMPARE(label("factoryResetCountdown")->text(), QString("Factory Reset Countdown"));
    QCOMPARE(label("countingStatusBar")->text(), QString("Factory reset started"));
    QCOMPARE(window->factoryResetCountdownTimer()->interval(), 10);
    QVERIFY(!window->factoryResetCountdownTimer()->isSingleShot());

    // Each tick takes one off; red from 10 on; the timer stops at 0.
    QList<int> shown;
    QList<bool> red;
    connect(window->factoryResetCountdownTimer(), &QTimer::timeout, this, [&] {
        shown << lcd->intValue();
        red << (lcd->palette().color(QPalette::WindowText) == QColor("red"));
    });
    QTRY_VERIFY_WITH_TIMEOUT(!window->factoryResetCountdownTimer()->isActive(), 20000);
    QCOMPARE(shown.size(), 131);
    for (int i = 0; i < 130; ++i) {
        QCOMPARE(shown.at(i), 129 - i);
        QCOMPARE(red.at(i), 129 - i <= 10);
    }
    QCOMPARE(shown.last(), 0);

    // Factory reset done hides it and its status text; a new run starts
    // again at 130 in black.
    script.run("st=52 x");
    QVERIFY(lcd->isHidden());
    QCOMPARE(label("countingStatusBar")->text(), QString());
    button("startButton")->click();
    QVERIFY(!button("startButton")->isChecked());
    answerer->answer(COMMISSIONING);
    button("startButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(answerer->allAnswered(), 60000);
    script.run("st=10 x st=50 x");
    QCOMPARE(lcd->intValue(), 130);
    QCOMPARE(lcd->palette().color(QPalette::WindowText), QColor("black"));
}

void tst_ObxTracking::resultLine_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("alarms");
    QTest::addColumn<QString>("primaryStatus");

    const QString p3 = " b0 w0 p=1100 x b0 w0 p=1200 x b0 w0 p=1300 x";
    const QString s2 = " b1 w1 s=1100 x b1 w1 s=1200 x";
    QTest::newRow("connected loop") << COMMISSIONING << HANDSHAKE + " x" + p3 + s2 + " b1 t0 t1"
                                    << "Total OBX Count: 6  |||  Loop is connected"
                                    << QStringList{"Attention|Secondary side is connected.",
                                                   "Attention|Primary side is connected."}
                                    << "Timeout: Side Connected";
    QTest::newRow("fault finding, open primary")
        << FAULT_FINDING << HANDSHAKE + " x" + p3 + " l=1 x t0"
        << "Total OBX Count: 4  |||  Primary side open detected" << QStringList{"Attention|Primary side open detected."}
        << "Timeout: Open Detected";
    QTest::newRow("short on both sides") << COMMISSIONING << HANDSHAKE + " x" + p3 + s2 + " l=1 x p=1600 s=1600 l=4 x"
                                         << "Total OBX Count: 4  |||  Both sides short detected"
                                         << QStringList{"Attention|Secondary side short detected.",
                                                        "Attention|Primary side short detected."}
                                         << "Timeout: Short Detected";
    QTest::newRow("secondary open") << COMMISSIONING << HANDSHAKE + " x" + p3 + s2 + " l=1 x t0 t1"
                                    << "Total OBX Count: 7  |||  Both sides open detected"
                                    << QStringList{"Attention|Secondary side open detected.",
                                                   "Attention|Primary side open detected."}
                                    << "Timeout: Open Detected";
}

void tst_ObxTracking::resultLine()
{
    QFETCH(QStringList, answers);
    QFETCH(QString, script);
    QFETCH(QString, result);
    QFETCH(QStringList, alarms);
    QFETCH(QString, primaryStatus);

    QVERIFY(open(answers));
    const int dialogs = answerer->seenTexts().size();
    TrackingScript(*window->counter()).run(script);
    QCOMPARE(label("countingStatusBar")->text(), result);
    QVERIFY(!button("startButton")->isChecked());
    QCOMPARE(button("startButton")->text(), QString("Start"));
    QVERIFY(!window->counter()->running());
    QVERIFY(!label("primaryObxsCountedStatus")->isHidden());
    QCOMPARE(label("primaryObxsCountedStatus")->text(), primaryStatus);

    // The line has room for its text.
    QLabel *bar = label("countingStatusBar");
    QTRY_VERIFY(bar->contentsRect().height() >= bar->fontMetrics().height());

    // The side alarms follow from the event loop, one box each; when both
    // sides finished together the second box opens on top of the first.
    QTRY_COMPARE(answerer->seenTexts().size(), dialogs + alarms.size());
    QCOMPARE(answerer->seenTexts().mid(dialogs), alarms);

    // A new run starts without the old result line; declining it keeps the
    // window that has run.
    answerer->answer({"No"});
    button("startButton")->click();
    QCOMPARE(bar->text(), QString());
    QTRY_VERIFY_WITH_TIMEOUT(answerer->allAnswered(), 60000);
    QVERIFY(!button("startButton")->isChecked());
    QVERIFY(window->isVisible());
}

void tst_ObxTracking::alarms_data()
{
    QTest::addColumn<QVariant>("stored"); // invalid: nothing stored
    QTest::addColumn<bool>("audio");
    QTest::newRow("audio warnings on") << QVariant(true) << true;
    QTest::newRow("audio warnings off") << QVariant(false) << false;
    // The settings dialog shows the sound on when nothing is stored; so it is.
    QTest::newRow("nothing stored") << QVariant() << true;
}

void tst_ObxTracking::alarms()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, audio);
    if (stored.isValid())
        QSettings(ORGANISATION_NAME, APPLICATION_NAME).setValue(KEY_AUDIO_WARNINGS, stored);
    timeScale = 100.0;
    QVERIFY(open(COMMISSIONING));
    QTRY_VERIFY(!boxOpen());
    answerer->clearSeen();

    QSignalSpy played(window, &ObxTracking::audioAlarmPlayed);
    QSignalSpy ticks(window->audioAlarmTimer(), &QTimer::timeout);
    // Keep the boxes open until the sound timer has ticked a few times, and
    // note whether it runs whenever a box is answered.
    QStringList timerAtAnswer;
    QList<QRect> places; // of the alarm boxes while both are open, the first opened first
    answerer->setHold([&] {
        QList<QRect> open;
        for (QMessageBox *box : window->findChildren<QMessageBox *>()) {
            if (box->isVisible())
                open << box->geometry();
        }
        if (open.size() == 2)
            places = open;
        if (ticks.count() < 3 || places.size() < 2)
            return true;
        timerAtAnswer << (window->audioAlarmTimer()->isActive() ? "running" : "stopped");
        return false;
    });
    // The second alarm comes while the first box is open (its nested loop
    // runs the queued call).
    QMetaObject::invokeMethod(window, "showPrimarySideAudioAlarm", Qt::QueuedConnection);
    QMetaObject::invokeMethod(window, "showSecondarySideAudioAlarm", Qt::QueuedConnection);
    QTRY_COMPARE_WITH_TIMEOUT(answerer->seenTexts().size(), 2, 10000);
    QTRY_VERIFY(!boxOpen());

    QCOMPARE(answerer->seenTexts(),
             (QStringList{"Attention|Secondary side is connected.", "Attention|Primary side is connected."}));
    // The first box's timer still ran after the second box closed.
    QCOMPARE(timerAtAnswer, (QStringList{"running", "running"}));
    // The second box does not sit exactly on the first (both as high, so
    // centred they would share their top): it is moved down and right.
    QCOMPARE(places.size(), 2);
    QCOMPARE(places.at(0).height(), places.at(1).height());
    QVERIFY2(places.at(1).top() - places.at(0).top() >= 16,
             qPrintable(QStringLiteral("%1 then %2").arg(places.at(0).top()).arg(places.at(1).top())));
    QVERIFY(!window->audioAlarmTimer()->isActive());
    QCOMPARE(window->audioAlarmTimer()->interval(), 10);
    QCOMPARE(played.count() > 0, audio);
    if (audio)
        QCOMPARE(played.count(), ticks.count());
}

void tst_ObxTracking::leakageReport_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("primaryLabel");
    QTest::addColumn<QString>("secondaryLabel");

    QTest::newRow("earth leakage") << COMMISSIONING << "e=4"
                                   << "Earth Leakage Detected!\n\n Primary Side approximately at OBX: 3\n"
                                      " Secondary Side approximately at OBX: 2"
                                   << "primaryObxsCountedEarthStatus|Earth Leakage Detected: approximately at OBX: 3"
                                   << "secondaryObxsCountedEarthStatus|Earth Leakage Detected: approximately at OBX: 2";
    QTest::newRow("loop dc leakage")
        << COMMISSIONING << "l=16"
        << "Loop DC Leakage Detected!\n\n Primary Side approximately at OBX: 3\n"
           " Secondary Side approximately at OBX: 2"
        << "primaryObxsCountedLoopLeakageStatus|Loop DC Leakage Detected: approximately at OBX: 3"
        << "secondaryObxsCountedLoopLeakageStatus|Loop DC Leakage Detected: approximately at OBX: 2";
    QTest::newRow("fault finding") << FAULT_FINDING << "e=5"
                                   << "Earth Leakage Detected!\n\n Primary Side approximately at OBX: 3"
                                   << "primaryObxsCountedEarthStatus|Earth Leakage Detected: approximately at OBX: 3"
                                   << "";
}

void tst_ObxTracking::leakageReport()
{
    QFETCH(QStringList, answers);
    QFETCH(QString, fault);
    QFETCH(QString, message);
    QFETCH(QString, primaryLabel);
    QFETCH(QString, secondaryLabel);

    QVERIFY(open(answers));
    const int dialogs = answerer->seenTexts().size();
    // Two OBXs on the primary side, one on the secondary side; the report
    // box does not block, so the samples go on while it is open.
    TrackingScript(*window->counter())
        .run(HANDSHAKE + " x b0 w0 p=1100 x b0 w0 p=1200 x b1 s=1100 x " + fault + " x x");
    QTRY_COMPARE(answerer->seenTexts().mid(dialogs), QStringList{"Attention|" + message});
    for (const QString &expected : {primaryLabel, secondaryLabel}) {
        if (expected.isEmpty())
            continue;
        const QStringList parts = expected.split('|');
        QLabel *l = label(parts.at(0).toLatin1().constData());
        QVERIFY(!l->isHidden());
        QCOMPARE(l->text(), parts.at(1));
    }
    QVERIFY(label("secondaryObxsCountedEarthStatus")->isHidden() || !secondaryLabel.isEmpty());
}

void tst_ObxTracking::zoom()
{
    timeScale = 100.0;
    QVERIFY(open(COMMISSIONING));
    auto *primary = window->findChild<Plot *>("primaryCurrentPlotWidget");
    auto *secondary = window->findChild<Plot *>("secondaryCurrentPlotWidget");
    QPushButton *zoom = button("zoomButton");
    QCOMPARE(zoom->text(), QString("Zoom In"));

    // startTracking (15 s after factory reset done) makes zoom available.
    TrackingScript(*window->counter()).run("st=10 x st=52 x");
    QTRY_VERIFY(zoom->isEnabled());
    zoom->click();
    QCOMPARE(zoom->text(), QString("Zoom Out"));
    QCOMPARE(primary->skipData(), 10000);
    QCOMPARE(secondary->skipData(), 10000);
    zoom->click();
    QCOMPARE(zoom->text(), QString("Zoom In"));
    QCOMPARE(primary->skipData(), 0);

    // A new run keeps the zoom choice but disables the button until startTracking.
    zoom->click();
    button("startButton")->click();
    answerer->answer(COMMISSIONING);
    button("startButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(answerer->allAnswered(), 60000);
    QVERIFY(!zoom->isEnabled());
    QCOMPARE(primary->skipData(), 10000);
}

void tst_ObxTracking::staysInItsPlaceInEveryLanguage_data()
{
    QTest::addColumn<QString>("language");
    for (const char *language : {"English", "Francais", "Nederlands"})
        QTest::newRow(language) << QString::fromLatin1(language);
}

void tst_ObxTracking::staysInItsPlaceInEveryLanguage()
{
    QFETCH(QString, language);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral("OrvantaPelorinDezivid_%1.qm").arg(language),
                            QCoreApplication::applicationDirPath() + QStringLiteral("/translations")));
    QCoreApplication::installTranslator(&translator);
    // A laptop-sized main window: the tracking window takes its place inside it.
    parentWidget->setGeometry(0, 0, 1082, 740);
    const auto tracking = [](const char *text) { return QCoreApplication::translate("ObxTracking", text); };
    answerer->expect(tracking("Attention"), QRegularExpression(".*"), tracking("Ok"), ModalDialogGuard::AnyNumber);
    const bool opened = open({tracking("Yes"), tracking("Commissioning")});
    const QRect place = parentWidget->geometry().adjusted(100, 50, -100, -50);
    QStringList grown;
    // What the window needs at least, against the place it was given.
    const auto tooBig = [&] {
        const QSize needed = window->minimumSizeHint().expandedTo(window->minimumSize());
        return needed.width() > place.width() || needed.height() > place.height() || window->size() != place.size();
    };
    if (opened) {
        // The countdown in its large type, then the longest result line.
        TrackingScript script(*window->counter());
        script.run("st=10 x st=50 x");
        QCoreApplication::processEvents();
        if (tooBig())
            grown << QStringLiteral("countdown \"%1\" needs %2 px")
                         .arg(label("factoryResetCountdown")->text())
                         .arg(window->minimumSizeHint().width());
        script.run("st=52 x st=0 x st=10 x b0 w0 p=1100 x b0 w0 p=1200 x b1 w1 s=1100 x l=1 x p=1600 l=4 x t1");
        QCoreApplication::processEvents();
        if (tooBig())
            grown << QStringLiteral("result \"%1\" needs %2 px")
                         .arg(label("countingStatusBar")->text())
                         .arg(window->minimumSizeHint().width());
    }
    QCoreApplication::removeTranslator(&translator);
    parentWidget->setGeometry(100, 100, 1200, 1000);
    QVERIFY(opened);
    QVERIFY2(grown.isEmpty(), qPrintable(grown.join("; ")));
}

void tst_ObxTracking::tuningFile()
{
    QTemporaryDir dir;
    QFile ini(dir.filePath(INI_FILE_NAME));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[ObxTracking]\nSHORT_DETECTION_CURRENT=300\nPRIMARY_OBX_STARTUP_CURRENT=15\n");
    ini.close();
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    const bool opened = open({"No"});
    QDir::setCurrent(before);
    QVERIFY(opened);
    QCOMPARE(window->counter()->shortDetectionCurrent(), 300);
    QCOMPARE(window->counter()->primaryObxStartupCurrent(), 15);
    QCOMPARE(window->counter()->secondaryObxStartupCurrent(), 11); // default
    // Read only: the file is left as it was.
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QCOMPARE(ini.readAll(), QByteArray("[ObxTracking]\nSHORT_DETECTION_CURRENT=300\nPRIMARY_OBX_STARTUP_CURRENT=15\n"));
}

QTEST_MAIN(tst_ObxTracking)
#include "tst_ObxTracking.moc"
