/*
 * Asks InstallLayout for its choice after placing files in some of the folders it looks in, and
 * compares the answer with the place that should win. init() builds a new tree before each test
 * row and moves the process into it through the current folder and XDG_CONFIG_HOME. Both belong to
 * the whole process, so cleanup() puts them back before the next row. The last test goes one step
 * further and lets SerialProcessor read a value from the file that was found.
 */
#include "Constants.h"
#include "InstallLayout.h"
#include "SerialProcessor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Where the program finds its translations and its tuning file, in a build
// tree and in an installed tree: real folders in a temporary directory
// stand for the executable's folder, the working directory and the user's
// configuration folder (XDG_CONFIG_HOME).
class tst_InstallLayout : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void translationsFolder_data();
    void translationsFolder();
    void tuningFileOrder_data();
    void tuningFileOrder();
    void engineReadsTheFileFound();

private:
    // Creates the parent folders as well, so a caller can name a path in a tree that does not
    // exist yet. The default empty content is enough where only the file's presence counts. A
    // failed check returns from this helper only; the test is marked as failed, but its caller
    // runs on.
    static void write(const QString &path, const QByteArray &content = QByteArray())
    {
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    std::unique_ptr<QTemporaryDir> tree;
    QString binFolder;
    QString workFolder;
    QString configFolder;
    QString dataFolder;
    QString previousCurrent;
    // Null means the variable was not set at all, which cleanup() treats differently from a
    // variable set to an empty text.
    QByteArray previousConfigHome;
};

void tst_InstallLayout::init()
{
    tree = std::make_unique<QTemporaryDir>();
    QVERIFY(tree->isValid());
    binFolder = tree->filePath("prefix/bin");
    // Only the path is made up here. The folder itself stays absent until a test writes into it,
    // which gives the rows without installed data a tree that really lacks it.
    dataFolder = tree->filePath("prefix/share/" + PACKAGE_NAME);
    workFolder = tree->filePath("work");
    configFolder = tree->filePath("config");
    QVERIFY(QDir().mkpath(binFolder) && QDir().mkpath(workFolder) && QDir().mkpath(configFolder));

    // Has to be read before setCurrent(), or cleanup() would return to a folder inside the deleted
    // tree.
    previousCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(workFolder));
    previousConfigHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configFolder));
}

void tst_InstallLayout::cleanup()
{
    // Leaves the tree before it is deleted, as some systems refuse to remove a folder that is a
    // process's current one.
    QDir::setCurrent(previousCurrent);
    if (previousConfigHome.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", previousConfigHome);
    // Destroying the QTemporaryDir deletes the folders and files of this row.
    tree.reset();
}

void tst_InstallLayout::translationsFolder_data()
{
    QTest::addColumn<bool>("besideExecutable");
    QTest::addColumn<bool>("underShare");
    QTest::addColumn<QString>("expected"); // "bin" or "share"

    QTest::newRow("build tree: beside the executable") << true << false << "bin";
    QTest::newRow("installed tree: under share") << false << true << "share";
    QTest::newRow("both: beside the executable wins") << true << true << "bin";
    // With no translation anywhere there is still an answer, the folder beside the executable, and
    // not an empty path.
    QTest::newRow("none: beside the executable") << false << false << "bin";
}

void tst_InstallLayout::translationsFolder()
{
    QFETCH(bool, besideExecutable);
    QFETCH(bool, underShare);
    QFETCH(QString, expected);

    const QString beside = binFolder + "/" + TRANSLATIONS_FOLDER;
    const QString shared = dataFolder + "/" + TRANSLATIONS_FOLDER;
    // A file whose name fits the pattern is what makes a folder count. The language differs
    // between the two places but plays no part in the choice.
    if (besideExecutable)
        write(beside + "/" + TRANSLATION_FILE_PATTERN.arg("Francais"));
    else
        QVERIFY(QDir().mkpath(beside)); // an empty folder is no reason to stop looking
    if (underShare)
        write(shared + "/" + TRANSLATION_FILE_PATTERN.arg("Nederlands"));

    const InstallLayout layout(binFolder);
    // The list names both places in order of preference, whether or not they hold anything; only
    // translationsFolder() looks at their content.
    QCOMPARE(layout.translationsFolders(), QStringList({beside, shared}));
    QCOMPARE(layout.translationsFolder(), expected == "bin" ? beside : shared);
}

void tst_InstallLayout::tuningFileOrder_data()
{
    QTest::addColumn<bool>("inWorkingDirectory");
    QTest::addColumn<bool>("inUserConfig");
    QTest::addColumn<bool>("installedDefault");
    QTest::addColumn<QString>("expected"); // "work", "config", "data" or "none"

    // Rows with several files settle the order: working directory before user configuration before
    // installed default. Rows with a single file show that an absent earlier place is passed over.
    QTest::newRow("all three: working directory") << true << true << true << "work";
    QTest::newRow("user and default: user") << false << true << true << "config";
    QTest::newRow("working directory and default") << true << false << true << "work";
    QTest::newRow("default only") << false << false << true << "data";
    QTest::newRow("user only") << false << true << false << "config";
    // The fallback is the file name without a folder, so it is relative to the current directory,
    // where this row has no such file.
    QTest::newRow("none: bare name, read as empty") << false << false << false << "none";
}

void tst_InstallLayout::tuningFileOrder()
{
    QFETCH(bool, inWorkingDirectory);
    QFETCH(bool, inUserConfig);
    QFETCH(bool, installedDefault);
    QFETCH(QString, expected);

    const QString work = workFolder + "/" + INI_FILE_NAME;
    const QString config = configFolder + "/" + PACKAGE_NAME + "/" + INI_FILE_NAME;
    const QString data = dataFolder + "/" + INI_FILE_NAME;
    if (inWorkingDirectory)
        write(work);
    if (inUserConfig)
        write(config);
    if (installedDefault)
        write(data);
    // A folder of that name is not a tuning file.
    if (!inUserConfig)
        QVERIFY(QDir().mkpath(config));

    const InstallLayout layout(binFolder);
    // The candidates are full paths and are the same for all rows, since they do not depend on
    // which files exist.
    QCOMPARE(layout.tuningFileCandidates(), QStringList({work, config, data}));
    const QString chosen = expected == "work"     ? work
                           : expected == "config" ? config
                           : expected == "data"   ? data
                                                  : INI_FILE_NAME;
    QCOMPARE(layout.tuningFile(), chosen);
}

// The engine takes its reply time-out from the file the lookup chose.
void tst_InstallLayout::engineReadsTheFileFound()
{
    // The two files hold different numbers, so the value read tells which file was used. At this
    // point only the user's file exists, hence 777.
    write(configFolder + "/" + PACKAGE_NAME + "/" + INI_FILE_NAME, "[SerialSettings]\nBYTES_RECEIVED_WAIT_TIME=777\n");
    QCOMPARE(SerialProcessor().bytesReceivedWaitTimeSetting(), 777);

    // The user's file is still in place, so 555 shows that the working directory goes first. A new
    // SerialProcessor is built for the second check.
    write(workFolder + "/" + INI_FILE_NAME, "[SerialSettings]\nBYTES_RECEIVED_WAIT_TIME=555\n");
    QCOMPARE(SerialProcessor().bytesReceivedWaitTimeSetting(), 555);
}

QTEST_GUILESS_MAIN(tst_InstallLayout)
#include "tst_InstallLayout.moc"
