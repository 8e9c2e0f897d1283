// The licence texts the About box points to: present beside the built
// program, found in an installed tree, and named in the box by the folder
// actually found. (The install_tree test checks an installed copy.)

#include "AboutDialog.h"
#include "Constants.h"
#include "InstallLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

class tst_AboutDialog : public QObject
{
    Q_OBJECT

private slots:
    void buildTreeHoldsTheLicenceTexts();
    void folderIsFound_data();
    void folderIsFound();
    void boxNamesTheFolderFound();
    void versionAndClickableLinks();

private:
    // The licence texts an installed tree must hold, relative to the data folder.
    static QStringList neededLicenceTexts();
};

QStringList tst_AboutDialog::neededLicenceTexts()
{
    QFile list(qEnvironmentVariable("OPD_SOURCE_DIR") + "/packaging/needed-files.txt");
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList texts;
    const QString prefix = QStringLiteral("share/orvanta-pelorin-dezivid/licenses/");
    for (const QString &line : QString::fromUtf8(list.readAll()).split('\n')) {
        if (line.startsWith(prefix))
            texts << line.mid(prefix.size());
    }
    return texts;
}

void tst_AboutDialog::buildTreeHoldsTheLicenceTexts()
{
    const QStringList texts = neededLicenceTexts();
    // The program's own terms, Qt's LGPL and Qwt's licence at least.
    for (const char *name : {"Orvanta-Pelorin-Dezivid.txt", "LGPL-3.txt", "Qwt-copyright.txt"})
        QVERIFY2(texts.contains(name), name);
    // Tests are built beside the program.
    const QDir folder(QCoreApplication::applicationDirPath() + "/licenses");
    for (const QString &name : texts) {
        const QFileInfo text(folder.filePath(name));
        QVERIFY2(text.isFile() && text.size() > 0, qPrintable(text.filePath()));
    }
    QFile lgpl(folder.filePath("LGPL-3.txt"));
    QVERIFY(lgpl.open(QIODevice::ReadOnly));
    QVERIFY(lgpl.readAll().contains("GNU LESSER GENERAL PUBLIC LICENSE"));
}

void tst_AboutDialog::folderIsFound_data()
{
    QTest::addColumn<QStringList>("folders"); // made under a fresh prefix
    QTest::addColumn<QString>("found");       // relative to the prefix; empty: none
    QTest::newRow("build tree: beside the program") << QStringList{"bin/licenses"} << "bin/licenses";
    QTest::newRow("installed tree: the data folder")
        << QStringList{"share/orvanta-pelorin-dezivid/licenses"} << "share/orvanta-pelorin-dezivid/licenses";
    QTest::newRow("both: beside the program first")
        << QStringList{"bin/licenses", "share/orvanta-pelorin-dezivid/licenses"} << "bin/licenses";
    QTest::newRow("none") << QStringList() << "";
}

void tst_AboutDialog::folderIsFound()
{
    QFETCH(QStringList, folders);
    QFETCH(QString, found);
    QTemporaryDir prefix;
    QVERIFY(QDir(prefix.path()).mkpath("bin"));
    for (const QString &folder : folders)
        QVERIFY(QDir(prefix.path()).mkpath(folder));
    const QString bin = prefix.filePath("bin");
    // Only where InstallLayout looks for the data folder.
    if (folders.contains("share/orvanta-pelorin-dezivid/licenses"))
        QCOMPARE(QDir::cleanPath(InstallLayout(bin).dataFolder()),
                 QDir::cleanPath(prefix.filePath("share/orvanta-pelorin-dezivid")));
    QCOMPARE(AboutDialog::licensesFolder(bin), found.isEmpty() ? QString() : QDir::cleanPath(prefix.filePath(found)));
}

void tst_AboutDialog::boxNamesTheFolderFound()
{
    AboutDialog about(nullptr, Qt::Dialog);
    const QString folder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + "/licenses");
    QStringList texts;
    for (const QLabel *label : about.findChildren<QLabel *>())
        texts << label->text();
    QVERIFY2(texts.filter(folder).size() == 1, qPrintable(texts.join('\n')));
}

void tst_AboutDialog::versionAndClickableLinks()
{
    AboutDialog about(nullptr, Qt::Dialog);
    QCOMPARE(about.findChild<QLabel *>("aboutVersionLabel")->text(),
             QStringLiteral("%1 version %2").arg(APPLICATION_NAME, APPLICATION_VERSION));
    // The web address and the licence folder open from a click.
    const QString folder = QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + "/licenses").toString();
    QStringList links;
    for (const QLabel *label : about.findChildren<QLabel *>()) {
        const QRegularExpressionMatch anchor = QRegularExpression("<a href=\"([^\"]+)\">").match(label->text());
        if (!anchor.hasMatch())
            continue;
        QVERIFY(label->openExternalLinks());
        QVERIFY(label->textInteractionFlags() & Qt::LinksAccessibleByMouse);
        QVERIFY(label->textInteractionFlags() & Qt::LinksAccessibleByKeyboard);
        links << anchor.captured(1);
    }
    QCOMPARE(links, QStringList({"https://qwt.sourceforge.io", folder}));
}

QTEST_MAIN(tst_AboutDialog)
#include "tst_AboutDialog.moc"
