/*
 * Builds the box once with empty labels and an unnamed button, then lets retranslate() write all
 * the texts. changeEvent() calls retranslate() again when the language changes, so an open box
 * follows at once. Two labels hold rich text whose links come from withLink(); the one for the
 * licences depends on what licensesFolder() finds on disk at that moment.
 */
#include "AboutDialog.h"

#include "Constants.h"
#include "InstallLayout.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// A translated text, shown as rich text with `link` as a clickable anchor in
// place of its %1; the rest is escaped and keeps its line breaks.
QString withLink(const QString &translated, const QString &href, const QString &shown)
{
    // Both values go into one arg() call, which fills the places in a single pass: a percent sign
    // with a digit inside the address is not mistaken for a placeholder. Escaping keeps an
    // ampersand or quote in a folder name from breaking the tag.
    const QString anchor = QStringLiteral("<a href=\"%1\">%2</a>").arg(href.toHtmlEscaped(), shown.toHtmlEscaped());
    // Escaping comes before the line breaks and the anchor are put in; done later, it would show
    // their tags as plain text. The %1 passes through it unchanged.
    QString html = translated.toHtmlEscaped();
    html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return html.arg(anchor);
}

} // namespace

AboutDialog::AboutDialog(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , versionLabel(new QLabel(this))
    , qtLabel(new QLabel(this))
    , qwtLabel(new QLabel(this))
    , licenseLabel(new QLabel(this))
    , rightsLabel(new QLabel(this))
    , warrantyLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("aboutDialog"));
    setModal(true);

    QPalette pal = palette();
    pal.setBrush(QPalette::All, backgroundRole(), QBrush(Qt::gray));
    setPalette(pal);

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    versionLabel->setObjectName(QStringLiteral("aboutVersionLabel"));
    QFont bold = versionLabel->font();
    bold.setBold(true);
    versionLabel->setFont(bold);
    // The order of this list is the order of the labels from top to bottom.
    for (QLabel *label : {versionLabel, qtLabel, qwtLabel, licenseLabel, rightsLabel, warrantyLabel})
        layout->addWidget(label);
    // Without a system menu the title bar may offer no way out: close it here.
    auto *buttons = new QDialogButtonBox(this);
    buttons->setObjectName(QStringLiteral("aboutButtonBox"));
    // Added without text, which retranslate() supplies. The reject role makes a click arrive as
    // rejected, connected to reject() below.
    closeButton = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    closeButton->setObjectName(QStringLiteral("aboutCloseButton"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The long texts wrap; the short ones keep their line.
    licenseLabel->setWordWrap(true);
    warrantyLabel->setWordWrap(true);
    // The address and the folder open in the desktop's browser and file manager.
    for (QLabel *label : {qwtLabel, licenseLabel}) {
        // With the format fixed to rich text, whatever is set on these two labels has to be
        // escaped, even a sentence without a link.
        label->setTextFormat(Qt::RichText);
        label->setTextInteractionFlags(Qt::TextBrowserInteraction);
        // Qt opens a clicked link itself, so no linkActivated handler is needed.
        label->setOpenExternalLinks(true);
    }

    // Has to follow the creation of closeButton, whose text it sets.
    retranslate();
}

QString AboutDialog::licensesFolder(const QString &executableFolder)
{
    // The same name as OPD_LICENSES_FOLDER in packaging/CMakeLists.txt.
    const QString folder = QStringLiteral("licenses");
    // The first match wins, so a folder beside the executable hides the installed one.
    for (const QString &base : {executableFolder, InstallLayout(executableFolder).dataFolder()}) {
        const QFileInfo candidate(QDir(base).filePath(folder));
        // A plain file named "licenses" is passed over. The result is made absolute and freed of
        // ".." parts because it is both shown to the user and turned into a file URL.
        if (candidate.isDir())
            return QDir::cleanPath(candidate.absoluteFilePath());
    }
    return QString();
}

void AboutDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Qt sends this event to widgets when a translator is installed or removed.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void AboutDialog::retranslate()
{
    setWindowTitle(tr("About %1").arg(APPLICATION_NAME));
    closeButton->setText(tr("Close"));
    versionLabel->setText(tr("%1 version %2").arg(APPLICATION_NAME, APPLICATION_VERSION));
    // The Qt release the program was built with; Qt 5.15 is offered under LGPL 3.
    qtLabel->setText(tr("%1 was developed with the Qt framework %2.\n"
                        "Qt is licensed under the GNU Lesser General Public License (LGPL) version 3.")
                         .arg(APPLICATION_NAME, QStringLiteral(QT_VERSION_STR)));
    // Kept out of the translatable text, so a translation can't alter the address; it serves as
    // both target and visible text.
    const QString qwtSite = QStringLiteral("https://qwt.sourceforge.io");
    qwtLabel->setText(withLink(tr("This application is based in part on the work of the Qwt project.\n"
                                  "The source code of Qwt can be found at %1."),
                               qwtSite, qwtSite));
    // Looked up anew at each call, so a language change also picks up a folder that has appeared
    // or gone since.
    const QString licenses = licensesFolder(InstallLayout::runningExecutableFolder());
    const QString sources = tr("The source code of the LGPL-licensed parts can be obtained from your distributor.");
    licenseLabel->setText(
        licenses.isEmpty()
            ? (tr("The licence texts belong in a \"licenses\" folder of this application, but none was found.") + ' '
               + sources)
                  .toHtmlEscaped()
            : withLink(tr("Copies of these licences and of this application's own terms are in the folder %1.") + ' '
                           + sources,
                       QUrl::fromLocalFile(licenses).toString(), QDir::toNativeSeparators(licenses)));
    rightsLabel->setText(tr("Copyright %1 %2. All rights reserved.").arg(QChar(0x00A9)).arg(ORGANISATION_NAME));
    // One arg() fills both occurrences of %1.
    warrantyLabel->setText(tr("This software is supplied by %1 \"as is\", without warranties of any kind, express or "
                              "implied. In no event shall %1 be liable for any damages arising from the use of "
                              "this software.")
                               .arg(ORGANISATION_NAME));
}
