/*
 * Checks the console format at two levels: composeConsoleLine() is called directly with a fixed
 * time, and the installed handler is watched from outside through a child's standard output. For
 * the second, runSelf() starts this same binary with a mode argument, main() hands that to
 * runChild(), and the child reports and exits. A separate process is needed because a fatal
 * message ends the process and the handler applies to all of it. The last test starts the real
 * program in the same way.
 */
#include "MessageHandler.h"

#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <cstring>

// The child half of the console tests: the same binary started with a mode
// argument installs the handler as main does and lets the framework report.
static int runChild(const char *mode)
{
    qInstallMessageHandler(messageHandler);
    // Output to a pipe is normally held in a buffer, and an abort does not flush it. Without
    // buffering, the fatal line is out before the process dies.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (std::strcmp(mode, "--framework-warning") == 0) {
        // The digits 2 and 1 are the prefixes that the SIGNAL and SLOT macros put before a name.
        // Written by hand they give connect() a well-formed signal that QObject does not have.
        QObject sender;
        // Qt itself complains about the unknown signal through qWarning.
        QObject::connect(&sender, "2noSuchSignal()", &sender, "1deleteLater()");
        return 0;
    }
    if (std::strcmp(mode, "--fatal") == 0) {
        qFatal("Going down");
        return 0; // not reached: the handler aborts
    }
    if (std::strcmp(mode, "--utf8") == 0) {
        // The literal is split because a hex escape runs on as long as hex digits follow: the b
        // and e of the next word would become part of the character.
        qWarning("%s", "Spannung \xc3\xbc"
                       "ber 24 V");
        return 0;
    }
    if (std::strcmp(mode, "--no-sound-server") == 0) {
        // As the sound back end says it at every sound it cannot play.
        for (int i = 0; i < 3; ++i)
            qWarning("PulseAudioService: pa_context_connect() failed");
        // A different warning after the repeated one shows that only the sound message is held
        // back.
        qWarning("after");
        return 0;
    }
    // An unknown mode ends with its own code and prints nothing, so a mistyped mode fails the
    // output checks.
    return 2;
}

class tst_MessageHandler : public QObject
{
    Q_OBJECT

private slots:
    void composeConsoleLine_data();
    void composeConsoleLine();
    void frameworkWarningReachesStdout();
    void utf8ReachesStdout();
    void fatalWritesThenAborts();
    void missingSoundServerToldOnce();
    void applicationWarningReachesStdout();

private:
    // Gives back what the child wrote to standard output. Status and code are optional and are
    // left untouched when the child does not finish in time; the result is then empty.
    QByteArray runSelf(const QString &mode, QProcess::ExitStatus *status = nullptr, int *code = nullptr);
};

void tst_MessageHandler::composeConsoleLine_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");

    // Debug, Info and Fatal are followed by two tabs, Warning and Critical by one.
    QTest::newRow("debug") << int(QtDebugMsg) << "Opened"
                           << "[14:03:07] {Debug} \t\t Opened\n";
    QTest::newRow("info") << int(QtInfoMsg) << "Opened"
                          << "[14:03:07] {Info} \t\t Opened\n";
    QTest::newRow("warning") << int(QtWarningMsg) << "Port busy"
                             << "[14:03:07] {Warning} \t Port busy\n";
    QTest::newRow("critical") << int(QtCriticalMsg) << "Lost"
                              << "[14:03:07] {Critical} \t Lost\n";
    QTest::newRow("fatal") << int(QtFatalMsg) << "Gone"
                           << "[14:03:07] {Fatal} \t\t Gone\n";
    QTest::newRow("empty text") << int(QtWarningMsg) << ""
                                << "[14:03:07] {Warning} \t \n";
    // 77 is not a QtMsgType value. Such a message loses both its label and its text, but the time
    // and the line end remain.
    QTest::newRow("unknown type") << 77 << "ignored"
                                  << "[14:03:07] \n";
    // A message that itself holds an %1 must not be substituted twice.
    QTest::newRow("placeholder in text") << int(QtDebugMsg) << "value %1 %2"
                                         << "[14:03:07] {Debug} \t\t value %1 %2\n";
    QTest::newRow("non-ASCII") << int(QtInfoMsg)
                               << QString::fromUtf8("Gr\xc3\xb6\xc3\x9f"
                                                    "e")
                               << QString::fromUtf8("[14:03:07] {Info} \t\t Gr\xc3\xb6\xc3\x9f"
                                                    "e\n");
}

void tst_MessageHandler::composeConsoleLine()
{
    QFETCH(int, type);
    QFETCH(QString, message);
    QFETCH(QString, expected);
    // The leading colons are needed: this slot has the same name and would otherwise hide the
    // function under test.
    QCOMPARE(::composeConsoleLine(QtMsgType(type), QStringLiteral("14:03:07"), message), expected);
}

QByteArray tst_MessageHandler::runSelf(const QString &mode, QProcess::ExitStatus *status, int *code)
{
    QProcess child;
    // Keeps standard error out of the result, so a message that went there would be missed by the
    // tests, as it should be.
    child.setProcessChannelMode(QProcess::SeparateChannels);
    // A single argument, as main() takes the child's path only when there is exactly one.
    child.start(QCoreApplication::applicationFilePath(), {mode});
    if (!child.waitForFinished(30000))
        return QByteArray();
    if (status)
        *status = child.exitStatus();
    if (code)
        *code = child.exitCode();
    return child.readAllStandardOutput();
}

void tst_MessageHandler::frameworkWarningReachesStdout()
{
    const QByteArray out = runSelf(QStringLiteral("--framework-warning"));
    // The child uses the real clock, so the time is matched by its digits. The anchors at both
    // ends demand that this warning is the only line.
    static const QRegularExpression line(QStringLiteral(
        "^\\[\\d\\d:\\d\\d:\\d\\d\\] \\{Warning\\} \\t QObject::connect: [^\\n]*noSuchSignal[^\\n]*\\n$"));
    QVERIFY2(line.match(QString::fromUtf8(out)).hasMatch(), out.constData());
}

void tst_MessageHandler::utf8ReachesStdout()
{
    const QByteArray out = runSelf(QStringLiteral("--utf8"));
    QVERIFY2(out.endsWith("{Warning} \t Spannung \xc3\xbc"
                          "ber 24 V\n"),
             out.constData());
}

void tst_MessageHandler::fatalWritesThenAborts()
{
    // Starts as a normal exit so that a child that times out, which leaves it unchanged, fails the
    // comparison below.
    QProcess::ExitStatus status = QProcess::NormalExit;
    const QByteArray out = runSelf(QStringLiteral("--fatal"), &status);
    QCOMPARE(status, QProcess::CrashExit);
    static const QRegularExpression line(
        QStringLiteral("^\\[\\d\\d:\\d\\d:\\d\\d\\] \\{Fatal\\} \\t\\t Going down\\n$"));
    QVERIFY2(line.match(QString::fromUtf8(out)).hasMatch(), out.constData());
}

void tst_MessageHandler::missingSoundServerToldOnce()
{
    // The text ends with a line break, and splitting there would add an empty last entry to the
    // count.
    const QStringList lines =
        QString::fromUtf8(runSelf(QStringLiteral("--no-sound-server"))).split('\n', Qt::SkipEmptyParts);
    // Four warnings go in and two lines come out: the three sound failures become one notice, and
    // the last warning follows it.
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.at(0).endsWith(QLatin1String("{Warning} \t Sound is unavailable: no sound server answered, so the "
                                                "sound warnings stay silent.")),
             qPrintable(lines.at(0)));
    QVERIFY2(lines.at(1).endsWith(QLatin1String("after")), qPrintable(lines.at(1)));
}

void tst_MessageHandler::applicationWarningReachesStdout()
{
    // The program itself: its handler is installed before Qt starts, so even
    // the warnings of the platform start-up arrive in the console format.
    // Without XDG_RUNTIME_DIR Qt warns while it starts on Linux.
    QProcess app;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    // The offscreen platform lets the program open its window on a machine without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    app.setProcessEnvironment(environment);
    // A window on a port that is not there: --help and --version answer
    // before Qt's platform starts, so a real start is watched, then ended.
    app.start(QCoreApplication::applicationDirPath() + QStringLiteral("/orvanta-pelorin-dezivid"),
              {QStringLiteral("--port"), QStringLiteral("/nonexistent/ttyOPD")});
    QVERIFY2(app.waitForStarted(30000), qPrintable(app.errorString()));
    // There is no anchor at the end, since the program may print more. The one at the start still
    // makes this the first line of the output.
    static const QRegularExpression line(QStringLiteral(
        "^\\[\\d\\d:\\d\\d:\\d\\d\\] \\{Warning\\} \\t QStandardPaths: XDG_RUNTIME_DIR not set[^\\n]*\\n"));
    QString out;
    QElapsedTimer waited;
    waited.start();
    // Text can arrive in pieces, so it is collected and matched again after each read. The loop
    // ends on a match, after about 30 seconds, or when the program has stopped.
    while (!line.match(out).hasMatch() && waited.elapsed() < 30000 && app.state() == QProcess::Running) {
        app.waitForReadyRead(1000);
        out += QString::fromUtf8(app.readAllStandardOutput());
    }
    // A started window would stay open, so it is ended by force and waited for before the QProcess
    // is destroyed.
    app.kill();
    app.waitForFinished(10000);
    QVERIFY2(line.match(out).hasMatch(), qPrintable(out));
}

int main(int argc, char *argv[])
{
    // Decided before a QCoreApplication exists, so the child runs without one. Options of Qt Test
    // start with a single dash and pass by; --help is left to it as well.
    if (argc == 2 && std::strncmp(argv[1], "--", 2) == 0 && std::strcmp(argv[1], "--help") != 0)
        return runChild(argv[1]);
    QCoreApplication app(argc, argv);
    tst_MessageHandler test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_MessageHandler.moc"
