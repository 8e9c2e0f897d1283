// The pxu-simulator executable: what it prints, its link, its signals and
// its error paths.

#include "FrameCodec.h"
#include "PxuDecoding.h"
#include "SerialTestClient.h"

#include <QtTest>

#include <csignal>

// Each test runs the real executable as a child process, waits for the path it prints and then
// talks to it over that pty. A failed QVERIFY returns early, and the QProcess destructor then
// kills a child that is still running.
class tst_PxuSimulator : public QObject
{
    Q_OBJECT

private:
    // The simulator must be built into the same directory as this test.
    static QString program() { return QCoreApplication::applicationDirPath() + QStringLiteral("/pxu-simulator"); }

    // Starts the simulator and reads its first line (the slave path).
    static QString startAndReadPath(QProcess &p, const QStringList &args)
    {
        p.start(program(), args);
        if (!p.waitForStarted(5000))
            return QString();
        QElapsedTimer t;
        t.start();
        // Output can arrive in pieces, so the loop waits for a full line instead of the first
        // bytes. If none comes within 10 s the result is empty, which the callers catch with their
        // check for /dev/pts/.
        while (!p.canReadLine() && t.elapsed() < 10000)
            p.waitForReadyRead(100);
        // readLine keeps the newline, which would spoil the path for opening and comparing.
        return QString::fromLocal8Bit(p.readLine()).trimmed();
    }

private slots:
    void servesTheDevicesGiven()
    {
        QProcess p;
        const QString path = startAndReadPath(p, {"--devices", "01,05,1A", "--no-pacing"});
        QVERIFY2(path.startsWith("/dev/pts/"), qPrintable(path));
        SerialTestClient client;
        QVERIFY(client.open(path));
        for (const char *a : {"01", "05", "1A"})
            QCOMPARE(client.request(QByteArray("FE") + a + "70"), QByteArray(1, FrameCodec::ACK));
        // 02 is not in the device list, so nothing may answer for it.
        QVERIFY(client.request("FE0270", 200).isEmpty());
        const PxuStatusReply s = decodeStatusReply(client.request("FE1A737803"));
        QVERIFY(s.valid);
        // Addresses are hexadecimal: 1A must come back as 26.
        QCOMPARE(int(s.status.address), 0x1A);
        client.close();

        ::kill(pid_t(p.processId()), SIGTERM);
        QVERIFY(p.waitForFinished(5000));
        // A process that SIGTERM simply killed would be reported as CrashExit, so this shows that
        // the signal is handled and ends in an ordinary exit.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
    }

    void runsAScenarioFile()
    {
        QProcess p;
        // Without OPD_SOURCE_DIR the scenario is looked for under the current directory.
        const QString file = qEnvironmentVariable("OPD_SOURCE_DIR", QStringLiteral(".")) + "/sim/scenarios/demo.json";
        const QString path = startAndReadPath(p, {"--scenario", file});
        QVERIFY2(path.startsWith("/dev/pts/"), qPrintable(path));
        SerialTestClient client;
        QVERIFY(client.open(path));
        const PxuTextReply name = decodeTextReply(client.request("FE01737202"));
        QVERIFY(name.valid);
        // The name comes from demo.json, so changing it there for device 01 breaks this test.
        QCOMPARE(name.text, QStringLiteral("Hall North"));
        client.close();
        ::kill(pid_t(p.processId()), SIGINT);
        QVERIFY(p.waitForFinished(5000));
        QCOMPARE(p.exitCode(), 0);
    }

    void linkIsReplacedAndRemoved()
    {
        QTemporaryDir dir;
        const QString link = dir.filePath("pxu-bus");
        QVERIFY(QFile::link("/nonexistent/old-target", link)); // a stale link from an earlier run
        QProcess p;
        const QString path = startAndReadPath(p, {"--devices", "01", "--link", link});
        QVERIFY(path.startsWith("/dev/pts/"));
        QCOMPARE(QFileInfo(link).symLinkTarget(), path);
        SerialTestClient client;
        QVERIFY(client.open(link));
        QCOMPARE(client.request("FE0170"), QByteArray(1, FrameCodec::ACK));
        client.close();
        ::kill(pid_t(p.processId()), SIGTERM);
        QVERIFY(p.waitForFinished(5000));
        // isSymLink looks at the link itself. exists() would follow it and also be false for a
        // link left behind with its target gone.
        QVERIFY(!QFileInfo(link).isSymLink());
    }

    void errors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("scenario"); // written to a file first when not empty
        // Compared as the start of the error output, so a row may give just the fixed beginning of
        // a message.
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown option") << QStringList{"--speed", "3"} << QString() << "--speed: unknown option";
        QTest::newRow("missing value") << QStringList{"--devices"} << QString() << "--devices: missing value";
        QTest::newRow("bad address")
            << QStringList{"--devices", "01,XY"} << QString()
            << "--devices: addresses: \"XY\" is not a bus address from 00 to FD (value \"01,XY\")";
        // x.json does not exist, yet the clash of options must be what is reported, not an
        // unreadable file.
        QTest::newRow("both sources") << QStringList{"--devices", "01", "--scenario", "x.json"} << QString()
                                      << "--devices, --scenario: give one of them, not both";
        QTest::newRow("missing file") << QStringList{"--scenario", "/nonexistent/bus.json"} << QString()
                                      << "/nonexistent/bus.json: cannot read";
        // The arguments end with a bare --scenario, and errors() appends the path of the file it
        // writes. The expected message starts with the file name alone, without its directory.
        QTest::newRow("bad value in file")
            << QStringList{"--scenario"} << R"({"devices": [{"address": "01", "state": 300}]})"
            << "bus.json: devices[0].state: expected a whole number from 0 to 255 (value 300)";
        QTest::newRow("bad time scale") << QStringList{"--devices", "01", "--time-scale", "fast"} << QString()
                                        << "--time-scale: expected a number";
        // FILE is a marker, not content: it makes errors() create a regular file and pass its path
        // as the link.
        QTest::newRow("link over a file") << QStringList{"--devices", "01", "--link"} << QString("FILE") << "--link: ";
    }
    void errors()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, scenario);
        QFETCH(QString, message);
        QTemporaryDir dir;
        if (scenario == "FILE") {
            // A regular file is somebody's data: never replaced by the link.
            QFile f(dir.filePath("keep.txt"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("data");
            f.close();
            args << f.fileName();
        } else if (!scenario.isEmpty()) {
            QFile f(dir.filePath("bus.json"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(scenario.toUtf8());
            f.close();
            args << f.fileName();
        }
        QProcess p;
        p.start(program(), args);
        // A simulator that accepted the arguments would go on serving and fail here after 10 s.
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        // Every error row must end with 2, which sets it apart from the 0 of a signalled stop or
        // --help.
        QCOMPARE(p.exitCode(), 2);
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        // One newline means the whole complaint is a single line, with no usage text or second
        // error after it.
        QCOMPARE(err.count('\n'), 1);
        QVERIFY2(err.startsWith(message), qPrintable(err));
        if (scenario == "FILE") {
            QFile kept(dir.filePath("keep.txt"));
            QVERIFY(kept.open(QIODevice::ReadOnly));
            // Refusing is not enough: the file must also keep its content, neither removed nor
            // truncated.
            QCOMPARE(kept.readAll(), QByteArray("data"));
        }
    }

    void help()
    {
        QProcess p;
        p.start(program(), {"--help"});
        QVERIFY(p.waitForFinished(5000));
        QCOMPARE(p.exitCode(), 0);
        // Help goes to standard output, while the errors above are read from standard error.
        const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
        for (const char *option : {"--devices", "--scenario", "--link", "--help"})
            QVERIFY(out.contains(option));
    }
};

QTEST_GUILESS_MAIN(tst_PxuSimulator)
#include "tst_PxuSimulator.moc"
