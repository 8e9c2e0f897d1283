/*
 * Drives a real SettingsMenu through its child widgets, found by object name, and checks what it
 * shows, emits and stores. The tests share two things that outlive a dialog: the application's
 * settings, redirected to a temporary folder before the first test, and the installed translation.
 * The settings are cleared before each test, and afterwards English is loaded again. A test that
 * needs a stored value writes it before building the dialog in most cases, then clicks a button
 * and reads the settings back.
 */
#include "Constants.h"
#include "ModalDialogGuard.h"
#include "PseudoTerminal.h"
#include "SerialPortCatalog.h"
#include "SerialPortOrder.h"
#include "SettingsMenu.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Counts the language changes a widget receives: each one is a translator
// installed or removed.
class LanguageChangeCounter : public QWidget
{
public:
    // Public so that a test can set it back to 0 and count from a chosen moment.
    int count = 0;

protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            ++count;
        // QWidget still has to see the event, since it does its own work on changes of state.
        QWidget::changeEvent(event);
    }
};

class tst_SettingsMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void portListOrderAndSimulatedBus();
    void storedPortIsCurrent();
    void stableNameIsShownAndStored();
    void olderBareNameIsKeptQuietly();
    void okEmitsOnlyForAnotherPort_data();
    void okEmitsOnlyForAnotherPort();
    void cancelStoresNothing();
    void languagesWithFlags();
    void chosenLanguageTranslatesAtOnce();
    void sameLanguageIsNotReloaded();
    void keepsItsSizeAcrossPortsAndLanguages();
    void languageWithoutFlagAndMissingFiles();
    void centredOnParent();
    void aboutBox();
    void comPortDefault();

private:
    // These helpers look widgets up by object name. A renamed widget gives a null pointer, which
    // the callers use without a check.
    QComboBox *ports(SettingsMenu &menu) { return menu.findChild<QComboBox *>("serialPortInfoListBox"); }
    QComboBox *languages(SettingsMenu &menu) { return menu.findChild<QComboBox *>("languageMenu"); }
    void click(SettingsMenu &menu, const char *button) { menu.findChild<QPushButton *>(button)->click(); }
    static QString storedPort()
    {
        // Opens the settings anew on each call. With no port stored the result is an empty string.
        return QSettings(ORGANISATION_NAME, APPLICATION_NAME).value(KEY_COM_PORT).toString();
    }

    // The folder is deleted together with the test object, so the settings written here do not
    // outlast the run.
    QTemporaryDir settingsDir;
    QString realTranslations;
    // Lives for one test: made in init(), deleted in cleanup().
    ModalDialogGuard *dialogs = nullptr;
};

void tst_SettingsMenu::initTestCase()
{
    // Qt does not register resources by itself when they are linked in from a static library, so
    // this is done by hand before a dialog is built.
    Q_INIT_RESOURCE(resources);
    QVERIFY(settingsDir.isValid());
    // Must come before the first QSettings object, because a changed path does not affect objects
    // that already exist.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    realTranslations = QCoreApplication::applicationDirPath() + "/translations";
    // A failure in initTestCase() skips all the tests, so a build without translations is reported
    // once, by this message.
    QVERIFY2(QFile::exists(realTranslations + "/OrvantaPelorinDezivid_Francais.qm"), "translations not built");
}

void tst_SettingsMenu::init()
{
    QSettings(ORGANISATION_NAME, APPLICATION_NAME).clear();
    dialogs = new ModalDialogGuard(this);
    dialogs->leaveOpen("SettingsMenu"); // shown, not run: the tests drive it
}

void tst_SettingsMenu::cleanup()
{
    delete dialogs;
    dialogs = nullptr;
    // Leave English behind, whatever a test chose.
    QSettings(ORGANISATION_NAME, APPLICATION_NAME).setValue(KEY_LANGUAGE, DEFAULT_LANGUAGE);
    // Building the dialog loads the stored language, so English has to be written before this
    // line, and the settings can be cleared again after it.
    SettingsMenu menu;
    QSettings(ORGANISATION_NAME, APPLICATION_NAME).clear();
}

void tst_SettingsMenu::portListOrderAndSimulatedBus()
{
    SettingsMenu menu;
    QComboBox *box = ports(menu);

    QStringList names;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        names << info.portName();
    QStringList expected;
    // Rebuilds the expected texts with the catalog's own functions, so the test holds on machines
    // with different ports.
    for (int index : SerialPortOrder::naturalOrder(names))
        expected << SerialPortCatalog::displayText(SerialPortCatalog::fromInfo(QSerialPortInfo(names.at(index))));
    // Without ports the list has two entries: this notice, then the simulated bus.
    if (expected.isEmpty())
        expected << "No ComPorts found";
    expected << "Simulated bus";

    QStringList shown;
    for (int i = 0; i < box->count(); ++i) {
        shown << box->itemText(i);
        // The details of a port travel with its entry as seven strings. The first is the name that
        // gets stored and emitted, as the tests below rely on.
        QCOMPARE(box->itemData(i).toStringList().size(), 7);
    }
    QCOMPARE(shown, expected);
    const QStringList simulated = box->itemData(box->count() - 1).toStringList();
    QCOMPARE(simulated.first(), QString("Simulated bus"));
    QCOMPARE(simulated.at(5), QString("N/A"));
}

void tst_SettingsMenu::storedPortIsCurrent()
{
    QSettings(ORGANISATION_NAME, APPLICATION_NAME).setValue(KEY_COM_PORT, "Simulated bus");
    SettingsMenu menu;
    // The dialog is not shown in this test, so construction alone must select the stored port and
    // fill the detail labels.
    QCOMPARE(ports(menu)->currentText(), QString("Simulated bus"));
    QCOMPARE(menu.findChild<QLabel *>("descriptionLabel")->text(), QString("Description: Built-in PXU simulator"));
    QCOMPARE(menu.findChild<QLabel *>("vendorIDLabel")->text(), QString("Vendor Identifier: N/A"));
}

// A port reached through a by-id link (here a real pty, which the system's
// list never holds) is offered under its short name and stored under the link.
void tst_SettingsMenu::stableNameIsShownAndStored()
{
    PseudoTerminal pty;
    QString error;
    QVERIFY2(pty.open(&error), qPrintable(error));
    QTemporaryDir byId;
    QVERIFY(byId.isValid());
    const QString stable = byId.filePath("usb-Maker_Bridge_Z9-if00-port0");
    // The link is named stable and points at the terminal device, as a by-id entry points at a
    // real port.
    QVERIFY(QFile::link(pty.slavePath(), stable));

    SettingsMenu menu(nullptr, QString(), SerialPortCatalog(byId.path()));
    QSignalSpy spy(&menu, &SettingsMenu::comPortUpdated);
    menu.show();
    QComboBox *box = ports(menu);
    // Cuts the five characters of "/dev/", so "/dev/pts/3" is looked up as "pts/3".
    const int index = box->findText(pty.slavePath().mid(5));
    QVERIFY2(index >= 0, qPrintable(box->itemText(0)));
    QCOMPARE(box->itemData(index).toStringList().first(), stable);
    // The visible text is the short name, so the tooltip is where the user can read the whole
    // link.
    QCOMPARE(box->itemData(index, Qt::ToolTipRole).toString(), stable);
    box->setCurrentIndex(index);
    QCOMPARE(menu.findChild<QLabel *>("locationLabel")->text(), "Location: " + stable);
    QCOMPARE(box->itemText(box->count() - 1), QString("Simulated bus")); // still last

    click(menu, "okButton");
    QCOMPARE(spy.count(), 1);
    // Listeners get the same string that is stored, the link and not the short name.
    QCOMPARE(spy.first().first().toString(), stable);
    QCOMPARE(storedPort(), stable);
}

// A setting of an older release names the bare port: the dialog finds the
// port by it, and OK moves the setting to the stable name without
// restarting the bus on what is the same device.
void tst_SettingsMenu::olderBareNameIsKeptQuietly()
{
    PseudoTerminal pty;
    QString error;
    QVERIFY2(pty.open(&error), qPrintable(error));
    QTemporaryDir byId;
    QVERIFY(byId.isValid());
    const QString stable = byId.filePath("usb-Maker_Bridge_Z9-if00-port0");
    QVERIFY(QFile::link(pty.slavePath(), stable));
    const QString bareName = pty.slavePath().mid(5);
    // Stored before the dialog is built, so that the dialog meets the bare name as its current
    // setting.
    QSettings(ORGANISATION_NAME, APPLICATION_NAME).setValue(KEY_COM_PORT, bareName);

    SettingsMenu menu(nullptr, QString(), SerialPortCatalog(byId.path()));
    QSignalSpy spy(&menu, &SettingsMenu::comPortUpdated);
    menu.show();
    QCOMPARE(ports(menu)->currentText(), bareName);
    click(menu, "okButton");
    // The stored text changes from the bare name to the link, yet nothing is emitted: both name
    // one device, so comparing the two strings alone would not do.
    QCOMPARE(spy.count(), 0);
    QCOMPARE(storedPort(), stable);
}

void tst_SettingsMenu::okEmitsOnlyForAnotherPort_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("chooseSimulated");
    QTest::addColumn<bool>("emitted");

    QTest::newRow("same port") << "Simulated bus" << true << false;
    // This name stands for a port that does not exist, so choosing the simulated bus is a real
    // change.
    QTest::newRow("other port") << "ttyNOSUCH7" << true << true;
    // A stored port that is gone is not current: the first entry is, and
    // confirming it stores it (unless it is the "none found" entry).
    QTest::newRow("vanished port") << "ttyNOSUCH7" << false << !QSerialPortInfo::availablePorts().isEmpty();
}

void tst_SettingsMenu::okEmitsOnlyForAnotherPort()
{
    QFETCH(QString, stored);
    QFETCH(bool, chooseSimulated);
    QFETCH(bool, emitted);

    QSettings(ORGANISATION_NAME, APPLICATION_NAME).setValue(KEY_COM_PORT, stored);
    SettingsMenu menu;
    QSignalSpy spy(&menu, &SettingsMenu::comPortUpdated);
    menu.show();
    // The simulated bus is the last entry whatever ports the machine has. Otherwise the selection
    // stays as the dialog made it.
    if (chooseSimulated)
        ports(menu)->setCurrentIndex(ports(menu)->count() - 1);
    // Read before the click, so that the expected value is the one the user saw selected.
    const QString chosen = ports(menu)->currentData().toStringList().first();
    click(menu, "okButton");

    QCOMPARE(spy.count(), emitted ? 1 : 0);
    if (emitted) {
        QCOMPARE(spy.first().first().toString(), chosen);
        QCOMPARE(storedPort(), chosen);
    } else {
        // Covers the same port as well as the "none found" entry, which must not replace the
        // stored name.
        QCOMPARE(storedPort(), stored);
    }
    QVERIFY(!menu.isVisible());
}

void tst_SettingsMenu::cancelStoresNothing()
{
    SettingsMenu menu;
    menu.show();
    auto *sound = menu.findChild<QCheckBox *>("audioOnCheckBox");
    auto *quick = menu.findChild<QCheckBox *>("quickStartCheckBox");
    QVERIFY(sound->isChecked());  // sound warnings are on by default
    QVERIFY(!quick->isChecked()); // quick start is off by default
    // Each of these edits differs from the value the dialog opened with, so a cancel that stored
    // anything would show up below.
    sound->setChecked(false);
    quick->setChecked(true);
    ports(menu)->setCurrentIndex(ports(menu)->count() - 1);
    languages(menu)->setCurrentText("Nederlands");
    click(menu, "cancelButton");

    QSettings settings(ORGANISATION_NAME, APPLICATION_NAME);
    // Looks for the keys and not their values, so writing a default on cancel would fail as well.
    QVERIFY(!settings.contains(KEY_COM_PORT));
    QVERIFY(!settings.contains(KEY_AUDIO_WARNINGS));
    QVERIFY(!settings.contains(KEY_QUICK_START));
    QVERIFY(!settings.contains(KEY_LANGUAGE));

    menu.show(); // the edits are gone
    QVERIFY(sound->isChecked());
    QVERIFY(!quick->isChecked());
    QCOMPARE(languages(menu)->currentText(), QString("English"));

    // The same two edits again, this time confirmed, to show that OK is what makes the difference.
    sound->setChecked(false);
    quick->setChecked(true);
    click(menu, "okButton");
    // QSettings objects for the same settings share their data within a process, so this one,
    // opened before the click, sees what the dialog wrote.
    QCOMPARE(settings.value(KEY_AUDIO_WARNINGS).toBool(), false);
    QCOMPARE(settings.value(KEY_QUICK_START).toBool(), true);
    menu.show();
    QVERIFY(!sound->isChecked());
    QVERIFY(quick->isChecked());
}

void tst_SettingsMenu::languagesWithFlags()
{
    SettingsMenu menu;
    QComboBox *box = languages(menu);
    QStringList names;
    for (int i = 0; i < box->count(); ++i) {
        names << box->itemText(i);
        QVERIFY2(!box->itemIcon(i).isNull(), qPrintable(box->itemText(i)));
    }
    // The names are spelled as in the translation file names, hence Francais without its cedilla.
    QCOMPARE(names, (QStringList{"English", "Francais", "Nederlands"}));
    QCOMPARE(box->currentText(), QString("English"));
}

void tst_SettingsMenu::chosenLanguageTranslatesAtOnce()
{
    SettingsMenu menu;
    // An unrelated top-level window that is not shown. It stands for the other windows of the
    // application.
    LanguageChangeCounter other;
    menu.show();
    languages(menu)->setCurrentText("Francais");
    click(menu, "okButton");

    QCOMPARE(QSettings(ORGANISATION_NAME, APPLICATION_NAME).value(KEY_LANGUAGE).toString(), QString("Francais"));
    // Compared straight after the click, without running the event loop: the dialog's own texts
    // must already be translated when OK returns. The other window is given time below.
    QCOMPARE(menu.findChild<QPushButton *>("cancelButton")->text(), QString("Annuler"));
    QCOMPARE(menu.windowTitle(), QString("Param\u00e8tres de l'application"));
    QTRY_VERIFY(other.count > 0); // every other window hears of it too

    languages(menu)->setCurrentText("Nederlands");
    // The first OK has hidden the dialog, but click() works on a hidden button too.
    click(menu, "okButton");
    QCOMPARE(menu.findChild<QPushButton *>("cancelButton")->text(), QString("Annuleren"));
}

void tst_SettingsMenu::keepsItsSizeAcrossPortsAndLanguages()
{
    QWidget parent;
    parent.resize(1000, 700);
    parent.show();
    SettingsMenu menu(&parent);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    auto *ok = menu.findChild<QPushButton *>("okButton");
    auto *cancel = menu.findChild<QPushButton *>("cancelButton");
    // Gives size and button positions as one string, so that a failing comparison prints all five
    // numbers. Positions are mapped to the dialog, which makes them independent of where it stands
    // on the screen.
    const auto place = [&]() {
        return QStringList{QString::number(menu.width()), QString::number(menu.height()),
                           QString::number(ok->mapTo(&menu, QPoint()).x()),
                           QString::number(ok->mapTo(&menu, QPoint()).y()),
                           QString::number(cancel->mapTo(&menu, QPoint()).x())}
            .join(' ');
    };
    const QString first = place();

    // Another port, with other details.
    auto *ports = menu.findChild<QComboBox *>("serialPortInfoListBox");
    for (int i = 0; i < ports->count(); ++i) {
        ports->setCurrentIndex(i);
        // Lets pending layout work run first, otherwise the old geometry would be measured.
        QCoreApplication::processEvents();
        QCOMPARE(place(), first);
    }
    // Another language, and back: the same size and the same places.
    for (const char *language : {"Nederlands", "Francais", "English"}) {
        languages(menu)->setCurrentText(language);
        click(menu, "okButton");
        // OK has hidden the dialog, so it must be shown again before its layout can be measured.
        menu.show();
        QCoreApplication::processEvents();
        QCOMPARE(place(), first);
    }
}

void tst_SettingsMenu::sameLanguageIsNotReloaded()
{
    QSettings(ORGANISATION_NAME, APPLICATION_NAME).setValue(KEY_LANGUAGE, "Francais");
    SettingsMenu menu; // loads Francais
    LanguageChangeCounter watcher;
    QCoreApplication::processEvents();
    // Changes caused by the load above do not count, so their events are run first and the counter
    // starts from 0 afterwards.
    watcher.count = 0;

    menu.show();
    click(menu, "okButton");
    QCoreApplication::processEvents();
    QCOMPARE(watcher.count, 0);
    // A count of 0 would also result if no translation were loaded. This shows that the French one
    // is still in place.
    QCOMPARE(QCoreApplication::translate("SettingsMenu", "Cancel"), QString("Annuler"));
}

void tst_SettingsMenu::languageWithoutFlagAndMissingFiles()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // French content under another name: the dialog must take the language from the file name.
    // There is no flag for this one.
    QVERIFY(QFile::copy(realTranslations + "/OrvantaPelorinDezivid_Francais.qm",
                        folder.path() + "/OrvantaPelorinDezivid_Deutsch.qm"));
    QVERIFY(QFile::copy(realTranslations + "/OrvantaPelorinDezivid_English.qm",
                        folder.path() + "/OrvantaPelorinDezivid_English.qm"));
    // Ends like a translation file but lacks the application's prefix, so the count of 2 below
    // proves that it is left out.
    QFile other(folder.path() + "/Unrelated_Francais.qm");
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.close();

    {
        SettingsMenu menu(nullptr, folder.path());
        QComboBox *box = languages(menu);
        QCOMPARE(box->count(), 2);
        QCOMPARE(box->itemText(0), QString("Deutsch"));
        // Asks for a pixmap because a QIcon can be non-null and still have nothing to draw.
        QVERIFY(box->itemIcon(0).pixmap(QSize(16, 16)).isNull()); // shows no icon
        QCOMPARE(box->itemText(1), QString("English"));
        QVERIFY(!box->itemIcon(1).isNull());
    }

    QTemporaryDir empty;
    SettingsMenu menu(nullptr, empty.path());
    QCOMPARE(languages(menu)->count(), 1);
    QCOMPARE(languages(menu)->currentText(), QString("No language file found"));
    menu.show();
    click(menu, "okButton");
    // The notice that fills the empty list is not a language and must not be stored as one.
    QVERIFY(!QSettings(ORGANISATION_NAME, APPLICATION_NAME).contains(KEY_LANGUAGE));
}

void tst_SettingsMenu::centredOnParent()
{
    QWidget parent;
    parent.setGeometry(100, 80, 801, 601);
    parent.show();
    SettingsMenu menu(&parent);
    menu.resize(398, 248);
    menu.show();
    const QRect frame = parent.frameGeometry();
    // 400 and 300 are (801 - 1) / 2 and (601 - 1) / 2. With the frame at (100, 80) and the dialog
    // still 398 by 248, the position is (100 + 400 - 198, 80 + 300 - 123), that is (302, 257). The
    // dialog's size is read back because its layout may not allow the one asked for.
    QCOMPARE(menu.pos(),
             QPoint(frame.left() + 400 - (menu.width() - 1) / 2, frame.top() + 300 - (menu.height() - 1) / 2));
}

void tst_SettingsMenu::aboutBox()
{
    dialogs->leaveOpen("AboutDialog"); // read and closed below, from inside its own loop
    SettingsMenu menu;
    menu.show();
    QString title;
    QStringList texts;
    bool modal = false;
    QString closeText;
    // Has to be queued before the click, which returns only when the about box has closed. The
    // timer fires inside the box's own loop and copies what it finds into the locals, which are
    // checked after the click.
    QTimer::singleShot(0, &menu, [&]() {
        QWidget *about = QApplication::activeModalWidget();
        // Without an about box the texts stay empty and the comparisons below fail.
        if (!about || about == &menu)
            return;
        title = about->windowTitle();
        modal = about->isModal();
        for (QLabel *label : about->findChildren<QLabel *>())
            texts << label->text();
        // The box ends through its own button, as the user ends it.
        if (auto *close = about->findChild<QPushButton *>("aboutCloseButton")) {
            closeText = close->text();
            QTest::mouseClick(close, Qt::LeftButton);
        }
        // Should the button be missing or not work, this still ends the loop, so the test fails
        // instead of hanging.
        if (about->isVisible())
            about->close();
    });
    click(menu, "aboutButton");
    QCOMPARE(title, QString("About Orvanta Pelorin Dezivid"));
    QCOMPARE(closeText, QString("Close"));
    QVERIFY(modal);
    // Comes before the at() calls, which need these indices to exist.
    QCOMPARE(texts.size(), 6);
    QVERIFY(texts.at(0).contains("Orvanta Pelorin Dezivid") && texts.at(0).contains("version"));
    QVERIFY(texts.at(1).contains("Orvanta Pelorin Dezivid") && texts.at(1).contains("Qt"));
    QVERIFY(texts.at(2).contains("Qwt"));
    QVERIFY(texts.at(4).contains("Gravinor"));
    QVERIFY(texts.at(5).contains("Gravinor"));
}

void tst_SettingsMenu::comPortDefault()
{
    SettingsMenu menu;
    QCOMPARE(menu.windowModality(), Qt::ApplicationModal);
    QVERIFY(!(menu.windowFlags() & Qt::WindowContextHelpButtonHint));
    QCOMPARE(menu.palette().color(QPalette::Window), QColor(Qt::gray));
    // init() has cleared the settings, so this is the text for a port that was never stored.
    QCOMPARE(menu.getComPort(), QString("Unknown COM port"));
    QSettings(ORGANISATION_NAME, APPLICATION_NAME).setValue(KEY_COM_PORT, "ttyUSB3");
    // The same dialog object gives the new value, so the port is read from the settings at the
    // call and not kept from construction.
    QCOMPARE(menu.getComPort(), QString("ttyUSB3"));
}

QTEST_MAIN(tst_SettingsMenu)
#include "tst_SettingsMenu.moc"
