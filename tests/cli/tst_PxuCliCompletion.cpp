// The bash completion script as bash runs it: sourced, called as bash calls
// a completion function, with the real pxu-cli answering its questions and
// the IDs of a real scan on the simulated bus in a temporary cache folder.

#include "PxuSettingsFields.h"
#include "SimulatorFixture.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Runs completion cases one at a time: completes() passes the words of a data row to complete(),
// which starts a new bash and returns what the completion function left in COMPREPLY.
// initTestCase() has to come first, because its scan fills the cache that the rows expecting IDs
// depend on. The scan and each bash take their surroundings from environment(), so they share one
// cache folder. The simulator stays up for the whole run, which keeps its port path equal to the
// one scanned.
const QByteArray BUS = R"({
    "animate": false,
    "devices": [
        { "address": "01", "name": "Hall North" },
        { "address": "0C", "name": "Platform 2" },
        { "address": "1A", "name": "Car Park" }
    ]
})";

// Builds the expected offers in the order of PxuSettingsFields::keys(), and that order counts
// because the lists are compared item by item. Names in without are bare keys: {"name"} drops
// "name=".
QStringList settingKeys(const QStringList &without = {})
{
    QStringList keys;
    for (const QString &key : PxuSettingsFields::keys())
        if (!without.contains(key))
            keys << key + QLatin1Char('=');
    return keys;
}

} // namespace

class tst_PxuCliCompletion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void completes_data();
    void completes();

private:
    QProcessEnvironment environment() const;
    // COMPREPLY after the completion function ran on words (the last one
    // the word being completed); "PORT" stands for the simulator's port.
    QStringList complete(const QStringList &words) const;

    SimulatorFixture sim;
    QTemporaryDir cache;
};

QProcessEnvironment tst_PxuCliCompletion::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Replaces any value inherited from the system, so a developer's own cache and configuration
    // folders can't change the results.
    env.insert("XDG_CACHE_HOME", cache.path());
    env.insert("XDG_CONFIG_HOME", cache.path());
    env.insert("PXU_CLI_TEST_TIME_SCALE", "8");
    return env;
}

// Qt Test calls this once before the first data row. A failed check here keeps the rows from
// running against an empty cache.
void tst_PxuCliCompletion::initTestCase()
{
    QVERIFY(cache.isValid());
    QVERIFY2(sim.startJson(BUS), qPrintable(sim.errorString()));
    QProcess scan;
    scan.setProcessEnvironment(environment());
    scan.start(QStringLiteral(PXU_CLI_PATH), {"--port", sim.slavePath(), "--quiet", "scan"});
    QVERIFY(scan.waitForFinished(120000));
    QCOMPARE(scan.exitCode(), 0);
}

QStringList tst_PxuCliCompletion::complete(const QStringList &words) const
{
    // Bash puts the command's own name at index 0 of COMP_WORDS, so the typed words start at index
    // 1.
    QStringList bashWords{"pxu-cli"};
    for (const QString &word : words)
        bashWords << (word == QLatin1String("PORT") ? sim.slavePath() : word);
    // The word after the -c script becomes $0 and the completion script's path $1; shift drops
    // that path, leaving the command line in "$@". For pxu-cli st that is two words, so COMP_CWORD
    // is 1. The quotes keep a trailing empty word, which stands for a cursor after a space.
    const QString script = QStringLiteral("source \"$1\"; shift; COMP_WORDS=(\"$@\"); "
                                          "COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); "
                                          "_pxu_cli \"$PXU_CLI\"; printf '%s\\n' \"${COMPREPLY[@]}\"");
    QProcess bash;
    QProcessEnvironment env = environment();
    env.insert("PXU_CLI", QStringLiteral(PXU_CLI_PATH));
    bash.setProcessEnvironment(env);
    bash.start("bash", QStringList{"--norc", "--noprofile", "-c", script, "bash", QStringLiteral(COMPLETION_SCRIPT)}
                           + bashWords);
    // The message is returned as the only completion, so the comparison fails and shows it.
    if (!bash.waitForFinished(30000))
        return {"bash did not finish"};
    const QString err = QString::fromLocal8Bit(bash.readAllStandardError());
    // Any error output replaces the completions; otherwise a failing script could pass the rows
    // that expect an empty list.
    if (!err.isEmpty())
        return {err};
    // With an empty COMPREPLY printf still writes one newline; skipping empty parts turns that
    // into an empty list.
    return QString::fromLocal8Bit(bash.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

void tst_PxuCliCompletion::completes_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("command") << QStringList{"st"} << QStringList{"status"};
    QTest::newRow("two commands") << QStringList{"se"} << QStringList{"settings", "set"};
    QTest::newRow("after a global option") << QStringList{"--json", "mon"} << QStringList{"monitor"};
    QTest::newRow("help's commands") << QStringList{"help", "ex"} << QStringList{"export"};
    QTest::newRow("global option") << QStringList{"--ti"} << QStringList{"--timeout"};
    QTest::newRow("option of the command") << QStringList{"watch", "--ev"} << QStringList{"--every"};
    // The same prefix finds --every after watch, in the row above.
    QTest::newRow("no option of another command") << QStringList{"status", "--ev"} << QStringList{};
    QTest::newRow("setting keys") << QStringList{"--port", "PORT", "set", "01", ""} << settingKeys();
    // Bash splits name=Hall into three words; a key given is not offered again.
    QTest::newRow("keys not yet given") << QStringList{"--port", "PORT", "set", "01", "name", "=", "Hall", ""}
                                        << settingKeys({"name"});
    QTest::newRow("no value of a key") << QStringList{"--port", "PORT", "set", "01", "name", "=", ""} << QStringList{};
    QTest::newRow("reset actions") << QStringList{"--port", "PORT", "reset", "0C", ""}
                                   << QStringList{"obx", "pxu", "service"};
    QTest::newRow("scanned IDs") << QStringList{"--port", "PORT", "status", ""} << QStringList{"01", "0C", "1A"};
    // An ID already typed is still offered here: 0 matches 01 and 0C.
    QTest::newRow("scanned IDs by prefix")
        << QStringList{"--port", "PORT", "watch", "01", "0"} << QStringList{"01", "0C"};
    QTest::newRow("reset: IDs and all") << QStringList{"--port", "PORT", "reset", ""}
                                        << QStringList{"01", "0C", "1A", "all"};
    QTest::newRow("option after the command") << QStringList{"settings", "--port", "PORT", "1"} << QStringList{"1A"};
    // Without --port the IDs come from the scan made in initTestCase().
    QTest::newRow("the last scan without a port") << QStringList{"settings", ""} << QStringList{"01", "0C", "1A"};
    QTest::newRow("no scan of another port") << QStringList{"--port", "/dev/ttyNONE9", "status", ""} << QStringList{};
    QTest::newRow("one ID for settings") << QStringList{"--port", "PORT", "settings", "01", ""} << QStringList{};
    QTest::newRow("scenario") << QStringList{"--simulate", "fau"} << QStringList{"faults"};
}

void tst_PxuCliCompletion::completes()
{
    QFETCH(QStringList, words);
    QFETCH(QStringList, expected);
    QCOMPARE(complete(words), expected);
}

// Needs no display, as only a QCoreApplication is created.
QTEST_GUILESS_MAIN(tst_PxuCliCompletion)
#include "tst_PxuCliCompletion.moc"
