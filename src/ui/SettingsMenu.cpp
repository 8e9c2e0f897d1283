#include "SettingsMenu.h"
#include "ui_SettingsMenu.h"

#include "AboutDialog.h"
#include "Constants.h"
#include "InstallLayout.h"
#include "UserSettings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QShowEvent>

namespace {
// Item data role of the names under which an entry's port may be stored.
constexpr int KnownNamesRole = Qt::UserRole + 1;
} // namespace

SettingsMenu::SettingsMenu(QWidget *parent, const QString &translationsFolder, const SerialPortCatalog &catalog)
    : QDialog(parent)
    , ui(new Ui::SettingsMenu)
    , portCatalog(catalog)
    , translationsPath(translationsFolder.isEmpty() ? InstallLayout().translationsFolder() : translationsFolder)
{
    ui->setupUi(this);

    QPalette pal = palette();
    pal.setBrush(QPalette::All, backgroundRole(), QBrush(Qt::gray));
    setPalette(pal);

    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // The dialog keeps one size and its buttons one place, whatever port
    // is chosen and whatever language is shown: the port details shorten
    // (the whole text in their tooltip), the lists take a fixed width, and
    // the texts of the right-hand column get the room of their longest
    // translation.
    for (QLabel *label : {ui->descriptionLabel, ui->manufacturerLabel, ui->serialNumberLabel, ui->locationLabel,
                          ui->vendorIDLabel, ui->productIDLabel})
        label->setSizePolicy(QSizePolicy::Ignored, label->sizePolicy().verticalPolicy());
    ui->serialPortInfoListBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ui->serialPortInfoListBox->setMinimumContentsLength(26);
    ui->languageMenu->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ui->languageMenu->setMinimumContentsLength(12);

    loadStoredChoices();
    fillPortList();
    fillLanguageList();
    reserveRoomForEveryLanguage();

    connect(ui->serialPortInfoListBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SettingsMenu::showPortInfo);
}

SettingsMenu::~SettingsMenu()
{
    delete ui;
}

QString SettingsMenu::getComPort()
{
    return UserSettings().value(KEY_COM_PORT, tr("Unknown COM port")).toString();
}

void SettingsMenu::showEvent(QShowEvent *event)
{
    // Every showing starts from the store, so cancelled edits are gone.
    loadStoredChoices();
    fillPortList();
    fillLanguageList();

    if (!sizeFixed) {
        // Measured with every style applied, then kept.
        sizeFixed = true;
        ensurePolished();
        reserveRoomForEveryLanguage();
        adjustSize();
        setFixedSize(size());
    }
    if (QWidget *parent = parentWidget()) {
        const QWidget *window = parent->window();
        const QRect frame = window->frameGeometry();
        move(frame.left() + (window->width() - 1) / 2 - (width() - 1) / 2,
             frame.top() + (window->height() - 1) / 2 - (height() - 1) / 2);
    }
    event->accept();
}

void SettingsMenu::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        applyOwnTexts();
}

void SettingsMenu::on_okButton_clicked()
{
    UserSettings settings;

    // The stored name is the entry's port name, which for the simulated bus
    // differs from its (translated) text.
    const QStringList info = ui->serialPortInfoListBox->currentData().toStringList();
    const QString port = info.isEmpty() ? ui->serialPortInfoListBox->currentText() : info.first();
    const QString inUse = activePort.isEmpty() ? settings.comPort() : activePort;
    const QStringList knownNames = ui->serialPortInfoListBox->currentData(KnownNamesRole).toStringList();
    if (!port.isEmpty() && port != tr("No ComPorts found") && port != inUse) {
        settings.setValue(KEY_COM_PORT, port);
        // A port stored under its older bare name is the same device: keep
        // the stable name from now on, but leave the running bus alone.
        if (!knownNames.contains(inUse))
            emit comPortUpdated(port);
    }

    settings.setValue(KEY_AUDIO_WARNINGS, ui->audioOnCheckBox->isChecked());
    // Taken up by the next start that scans.
    settings.setValue(KEY_QUICK_START, ui->quickStartCheckBox->isChecked());

    const QString language = ui->languageMenu->currentText();
    if (language != tr("No language file found")) {
        settings.setValue(KEY_LANGUAGE, language);
        loadLanguage(language);
    }
    close();
}

void SettingsMenu::on_cancelButton_clicked()
{
    close();
}

void SettingsMenu::on_aboutButton_clicked()
{
    AboutDialog about(this, windowFlags() & ~Qt::WindowSystemMenuHint);
    about.exec();
}

void SettingsMenu::showPortInfo(int index)
{
    if (index == -1)
        return;
    const QStringList info = ui->serialPortInfoListBox->itemData(index).toStringList();
    const auto field = [&info](int i) { return info.value(i); };
    ui->descriptionLabel->setText(tr("Description: %1").arg(field(1)));
    ui->manufacturerLabel->setText(tr("Manufacturer: %1").arg(field(2)));
    ui->serialNumberLabel->setText(tr("Serial number: %1").arg(field(3)));
    ui->locationLabel->setText(tr("Location: %1").arg(field(4)));
    ui->vendorIDLabel->setText(tr("Vendor Identifier: %1").arg(field(5)));
    ui->productIDLabel->setText(tr("Product Identifier: %1").arg(field(6)));
}

void SettingsMenu::loadStoredChoices()
{
    const UserSettings settings;
    ui->audioOnCheckBox->setChecked(settings.audioWarnings());
    ui->quickStartCheckBox->setChecked(settings.quickStart());
}

void SettingsMenu::addPortEntry(const QString &text, const QStringList &info, const QStringList &knownNames,
                                const QString &storedPort)
{
    ui->serialPortInfoListBox->addItem(text, info);
    const int index = ui->serialPortInfoListBox->count() - 1;
    ui->serialPortInfoListBox->setItemData(index, knownNames, KnownNamesRole);
    if (knownNames.contains(storedPort))
        ui->serialPortInfoListBox->setCurrentIndex(index);
}

void SettingsMenu::fillPortList()
{
    ui->serialPortInfoListBox->clear();

    const QString storedPort = activePort.isEmpty() ? UserSettings().comPort() : activePort;
    const QString notAvailable = tr("N/A");
    const QList<SerialPortCatalog::Port> ports = portCatalog.ports();

    const auto orNotAvailable = [&notAvailable](const QString &text) { return text.isEmpty() ? notAvailable : text; };
    for (const SerialPortCatalog::Port &port : ports) {
        // The location shown is the one that gets stored: the stable name
        // where there is one.
        const QStringList info{
            port.storedName(),
            orNotAvailable(port.description),
            orNotAvailable(port.manufacturer),
            orNotAvailable(port.serialNumber),
            port.byIdPath.isEmpty() ? port.systemLocation : port.byIdPath,
            port.vendorIdentifier ? QString::number(port.vendorIdentifier, 16) : notAvailable,
            port.productIdentifier ? QString::number(port.productIdentifier, 16) : notAvailable,
        };
        addPortEntry(SerialPortCatalog::displayText(port), info, port.knownNames(), storedPort);
        const int index = ui->serialPortInfoListBox->count() - 1;
        ui->serialPortInfoListBox->setItemData(index, info.at(4), Qt::ToolTipRole);
    }

    if (ports.isEmpty()) {
        const QString none = tr("No ComPorts found");
        QStringList info{none};
        for (int i = 0; i < 6; ++i)
            info.append(notAvailable);
        addPortEntry(none, info, {none}, storedPort);
    }

    // Always offered, so the tool can be tried and shown without hardware.
    const QString simulated = QString::fromLatin1(SIMULATED_BUS_PORT_NAME);
    addPortEntry(tr(SIMULATED_BUS_PORT_NAME),
                 {simulated, tr("Built-in PXU simulator"), notAvailable, notAvailable, tr("pseudo-terminal"),
                  notAvailable, notAvailable},
                 {simulated}, storedPort);

    // A port in use that the system does not list (a name given on the
    // command line) is still shown, selected, so OK cannot slip off it.
    bool listed = false;
    for (int i = 0; i < ui->serialPortInfoListBox->count(); ++i)
        listed = listed || ui->serialPortInfoListBox->itemData(i, KnownNamesRole).toStringList().contains(storedPort);
    if (!listed && !activePort.isEmpty()) {
        addPortEntry(storedPort,
                     {storedPort, notAvailable, notAvailable, notAvailable, storedPort, notAvailable, notAvailable},
                     {storedPort}, storedPort);
    }

    showPortInfo(ui->serialPortInfoListBox->currentIndex());
}

void SettingsMenu::fillLanguageList()
{
    ui->languageMenu->clear();

    const QString storedLanguage = UserSettings().value(KEY_LANGUAGE, DEFAULT_LANGUAGE).toString();
    const QStringList files =
        QDir(translationsPath)
            .entryList({TRANSLATION_FILE_PATTERN.arg(QStringLiteral("*"))}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString &file : files) {
        const int start = file.lastIndexOf(QLatin1Char('_')) + 1;
        const QString language = file.mid(start, file.lastIndexOf(QLatin1Char('.')) - start);
        const QString iconPath = QStringLiteral("%1/%2.png").arg(ICON_RESOURCE_FOLDER, language);
        const QIcon icon(QFile::exists(iconPath) ? iconPath : DEFAULT_LANGUAGE_ICON_RESOURCE);
        ui->languageMenu->addItem(icon, language);
        if (language == storedLanguage) {
            ui->languageMenu->setCurrentIndex(ui->languageMenu->count() - 1);
            loadLanguage(language);
        }
    }
    if (ui->languageMenu->count() == 0)
        ui->languageMenu->addItem(tr("No language file found"));
}

void SettingsMenu::loadLanguage(const QString &language)
{
    if (language == currentLanguage)
        return;
    currentLanguage = language;

    QApplication::removeTranslator(&translator);
    if (translator.load(TRANSLATION_FILE_PATTERN.arg(language), translationsPath)) {
        // Installing sends every window a LanguageChange, ourselves included.
        QApplication::installTranslator(&translator);
        applyOwnTexts();
    }
}

void SettingsMenu::reserveRoomForEveryLanguage()
{
    // Source texts of the right-hand column and of the quick start check
    // box, as applyOwnTexts() sets them.
    struct Text
    {
        QWidget *widget;
        const char *source;
    };
    const QList<Text> texts = {{ui->languageSelectionBox, "Language:"},
                               {ui->soundsGroupBox, "Sounds"},
                               {ui->audioOnCheckBox, "Enable Sound Warnings"},
                               {ui->quickStartCheckBox, "Quick start with the PXUs seen before"},
                               {ui->aboutButton, "About"},
                               {ui->okButton, "Ok"},
                               {ui->cancelButton, "Cancel"}};
    const QStringList files =
        QDir(translationsPath).entryList({TRANSLATION_FILE_PATTERN.arg(QStringLiteral("*"))}, QDir::Files);
    for (const Text &text : texts) {
        const QFontMetrics metrics = text.widget->fontMetrics();
        const QString shown = QCoreApplication::translate("SettingsMenu", text.source);
        int widest = metrics.horizontalAdvance(QString::fromLatin1(text.source));
        for (const QString &file : files) {
            QTranslator other;
            if (!other.load(file, translationsPath))
                continue;
            const QString translated = other.translate("SettingsMenu", text.source);
            if (!translated.isEmpty())
                widest = qMax(widest, metrics.horizontalAdvance(translated));
        }
        // The widget's own padding around its text, plus the longest text.
        text.widget->setMinimumWidth(0);
        const int padding = text.widget->sizeHint().width() - metrics.horizontalAdvance(shown);
        text.widget->setMinimumWidth(padding + widest);
    }
}

void SettingsMenu::applyOwnTexts()
{
    setWindowTitle(tr("Application Settings"));
    ui->cancelButton->setText(tr("Cancel"));
    ui->okButton->setText(tr("Ok"));
    ui->languageSelectionBox->setTitle(tr("Language:"));
    ui->soundsGroupBox->setTitle(tr("Sounds"));
    ui->audioOnCheckBox->setText(tr("Enable Sound Warnings"));
    ui->aboutButton->setText(tr("About"));
    ui->serialSelectionBox->setTitle(tr("Serial Port"));
    ui->quickStartCheckBox->setText(tr("Quick start with the PXUs seen before"));
    ui->quickStartCheckBox->setToolTip(
        tr("Start shows and polls the PXUs last found on this port at once, marked as not yet confirmed, while the "
           "scan runs; the scan's result then holds."));
}
