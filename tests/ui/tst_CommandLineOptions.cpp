/*
 * Tests the command line at two levels. The parse and openLog tables feed argument lists straight
 * to CommandLineOptions and compare what it reports. The application tests launch the built
 * program as a child process and judge it by exit status, exit code and output, which shows that
 * the options are acted on as well as parsed.
 */
#include "CommandLineOptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTest>

class tst_CommandLineOptions : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void applicationHelp_data();
    void applicationHelp();
    void applicationRejectsUnknownScenario();
    void openLog_data();
    void openLog();

private:
    static QString applicationPath();
};

void tst_CommandLineOptions::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("simulate");
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<bool>("help");

    QTest::newRow("nothing") << QStringList{} << true << "" << false << "" << false;
    QTest::newRow("port") << QStringList{"--port", "ttyUSB0"} << true << "ttyUSB0" << false << "" << false;
    QTest::newRow("port=") << QStringList{"--port=/dev/pts/3"} << true << "/dev/pts/3" << false << "" << false;
    QTest::newRow("simulate demo") << QStringList{"--simulate"} << true << "" << true << "" << false;
    // The scenario is an optional word after --simulate, not a value the option demands. The same
    // word without --simulate is refused in the "stray argument" row, and a second word in "two
    // scenarios".
    QTest::newRow("simulate scenario") << QStringList{"--simulate", "faults"} << true << "" << true << "faults"
                                       << false;
    QTest::newRow("simulate=scenario") << QStringList{"--simulate=full-bus.json"} << true << "" << true
                                       << "full-bus.json" << false;
    QTest::newRow("help") << QStringList{"--help"} << true << "" << false << "" << true;
    QTest::newRow("short help") << QStringList{"-h"} << true << "" << false << "" << true;
    // No column shows the version request itself; this row only proves that it parses and leaves
    // the other options unset. What gets printed is checked in applicationHelp.
    QTest::newRow("version") << QStringList{"--version"} << true << "" << false << "" << false;
    QTest::newRow("unknown option") << QStringList{"--baud", "9600"} << false << "" << false << "" << false;
    QTest::newRow("port without name") << QStringList{"--port"} << false << "" << false << "" << false;
    QTest::newRow("empty port name") << QStringList{"--port="} << false << "" << false << "" << false;
    QTest::newRow("stray argument") << QStringList{"faults"} << false << "" << false << "faults" << false;
    QTest::newRow("two scenarios") << QStringList{"--simulate", "a", "b"} << false << "" << true << "a" << false;
    // Each option is valid alone, but a chosen port and the simulator exclude each other.
    QTest::newRow("port and simulate") << QStringList{"--port", "ttyS0", "--simulate"} << false << "ttyS0" << true << ""
                                       << false;
}

void tst_CommandLineOptions::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, ok);
    QFETCH(QString, port);
    QFETCH(bool, simulate);
    QFETCH(QString, scenario);
    QFETCH(bool, help);

    CommandLineOptions options;
    // The list begins with the program name, as QCoreApplication::arguments() does, so the row's
    // own arguments start at index 1.
    QCOMPARE(options.parse(QStringList{"orvanta-pelorin-dezivid"} + arguments), ok);
    // Error text must be present exactly when parsing fails.
    QCOMPARE(options.errorText().isEmpty(), ok);
    // Rows that expect a failure stop here, so their port, simulate, scenario and help columns are
    // never compared.
    if (!ok)
        return;
    QCOMPARE(options.portOverride(), port);
    QCOMPARE(options.simulate(), simulate);
    QCOMPARE(options.scenario(), scenario);
    QCOMPARE(options.helpRequested(), help);
    QVERIFY(options.helpText().contains("--port <name>"));
    QVERIFY(options.helpText().contains("--simulate"));
}

void tst_CommandLineOptions::openLog_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("log");

    QTest::newRow("file") << QStringList{"--open-log", "night.csv"} << true << "night.csv";
    // The space stays in the name because the list is already split into arguments; no shell is
    // involved.
    QTest::newRow("file=") << QStringList{"--open-log=/tmp/a b.csv"} << true << "/tmp/a b.csv";
    // With no scenario given, --simulate must not swallow the next option: x.csv has to end up as
    // the log.
    QTest::newRow("with simulate") << QStringList{"--simulate", "--open-log", "x.csv"} << true << "x.csv";
    QTest::newRow("none") << QStringList{} << true << "";
    QTest::newRow("no file") << QStringList{"--open-log"} << false << "";
    QTest::newRow("empty file") << QStringList{"--open-log="} << false << "";
}

void tst_CommandLineOptions::openLog()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, ok);
    QFETCH(QString, log);

    CommandLineOptions options;
    QCOMPARE(options.parse(QStringList{"orvanta-pelorin-dezivid"} + arguments), ok);
    // A refused row must name the option at fault, so an unrelated error does not pass.
    if (ok)
        QCOMPARE(options.logToOpen(), log);
    else
        QVERIFY(options.errorText().contains("--open-log"));
    QVERIFY(options.helpText().contains("--open-log <file>"));
}

QString tst_CommandLineOptions::applicationPath()
{
    // The program is expected in the same folder as this test and must be built before the
    // application tests run.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/orvanta-pelorin-dezivid");
}

void tst_CommandLineOptions::applicationHelp_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("help") << "--help" << QStringList{"--help", "--version", "--port <name>", "--simulate"};
    // This text is fixed here, so it must be changed together with the program's version.
    QTest::newRow("version") << "--version" << QStringList{"Orvanta Pelorin Dezivid 2.2"};
    QTest::newRow("short version") << "-v" << QStringList{"Orvanta Pelorin Dezivid 2.2"};
}

void tst_CommandLineOptions::applicationHelp()
{
    QFETCH(QString, option);
    QFETCH(QStringList, expected);
    // No display at all, and a platform that would need one: the answer
    // must come before any window system is opened.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // With xcb forced and no display, creating a GUI application would abort the child, and the
    // NormalExit check would catch it.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess app;
    app.setProcessEnvironment(environment);
    app.start(applicationPath(), {option});
    // False means that the program did not start or was still running after 30 seconds; the error
    // string tells which.
    QVERIFY2(app.waitForFinished(30000), qPrintable(app.errorString()));
    QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    // Read before the exit code is checked, so that a failure can show what the program complained
    // about.
    const QString err = QString::fromLocal8Bit(app.readAllStandardError());
    QVERIFY2(app.exitCode() == 0, qPrintable(err));
    const QString out = QString::fromLocal8Bit(app.readAllStandardOutput());
    for (const QString &text : expected)
        QVERIFY2(out.contains(text), qPrintable(out));
    QVERIFY2(!out.contains(QLatin1String("Fatal")) && !err.contains(QLatin1String("Fatal")), qPrintable(out + err));
}

void tst_CommandLineOptions::applicationRejectsUnknownScenario()
{
    QProcess app;
    app.start(applicationPath(), {"--simulate", "no-such-scenario"});
    QVERIFY2(app.waitForFinished(30000), qPrintable(app.errorString()));
    QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    // Together with NormalExit, code 1 tells a deliberate refusal from a crash. The message must
    // also repeat the rejected name.
    QCOMPARE(app.exitCode(), 1);
    QVERIFY(app.readAllStandardError().contains("no-such-scenario"));
}

// A QCoreApplication is enough here: it supplies the folder for applicationPath(), and the
// launched program sets up its own application object.
QTEST_GUILESS_MAIN(tst_CommandLineOptions)
#include "tst_CommandLineOptions.moc"
