/*
 * Judges the systemd unit at UNIT_PATH with systemd-analyze and by its own text. The unit's text
 * and the path of the tool are read once in initTestCase, which Qt Test runs first, and the other
 * tests depend on both. The security score is taken from the unit file as it is, while the verify
 * runs on a temporary copy that starts the program just built.
 */
#include "MqttCredentials.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The shipped unit of the publisher, judged by the service manager's own
// tools: its exposure score and a clean verify, the serial devices it
// still reaches and the credential the program reads.
class tst_PublishService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void unitIsHardened();
    void unitVerifiesClean();
    void unitKeepsWhatThePublisherNeeds_data();
    void unitKeepsWhatThePublisherNeeds();

private:
    QByteArray unit;
    QString analyze;
};

namespace {

// The highest score still accepted; a lower score means that the service is less exposed.
const double HighestScore = 2.5;

} // namespace

void tst_PublishService::initTestCase()
{
    QFile file(QStringLiteral(UNIT_PATH));
    QVERIFY2(file.open(QIODevice::ReadOnly), UNIT_PATH);
    unit = file.readAll();
    analyze = QStandardPaths::findExecutable(QStringLiteral("systemd-analyze"));
    QVERIFY2(!analyze.isEmpty(), "systemd-analyze (package systemd) is needed");
}

void tst_PublishService::unitIsHardened()
{
    // With --offline=yes the file itself is rated, so the unit need not be installed or loaded.
    QProcess process;
    process.start(analyze, {"security", "--offline=yes", QStringLiteral(UNIT_PATH)});
    QVERIFY(process.waitForFinished(60000));
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    // Captures the number and the word behind it: a line that ends in "1.9 OK" gives 1.9 and OK.
    // Without a match the whole output becomes the failure message.
    const QRegularExpressionMatch score =
        QRegularExpression(QStringLiteral("Overall exposure level for pxu-publish.service: ([0-9.]+) (\\w+)"))
            .match(out);
    QVERIFY2(score.hasMatch(), qPrintable(out + process.readAllStandardError()));
    QVERIFY2(score.captured(1).toDouble() <= HighestScore, qPrintable(out));
    QCOMPARE(score.captured(2), QString("OK"));
}

void tst_PublishService::unitVerifiesClean()
{
    // As installed, with the built program where the package puts its own.
    QTemporaryDir dir;
    // The copy keeps the unit's name, since systemd tells the type of a unit from its suffix.
    QFile copy(dir.filePath(QStringLiteral("pxu-publish.service")));
    QByteArray text = unit;
    // The verify also checks that the program in ExecStart exists, and the installed path need not
    // exist on the machine that runs the tests.
    text.replace("ExecStart=/usr/bin/pxu-cli", QByteArray("ExecStart=") + PXU_CLI_PATH);
    QVERIFY(copy.open(QIODevice::WriteOnly) && copy.write(text) == text.size());
    // Closing writes out the buffered text before the other process reads the file.
    copy.close();
    QProcess process;
    // Warnings arrive on standard error and can come with exit status 0, so both channels are read
    // as one and must be empty.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(analyze, {"verify", copy.fileName()});
    QVERIFY(process.waitForFinished(60000));
    const QByteArray out = process.readAll();
    QVERIFY2(process.exitCode() == 0 && out.trimmed().isEmpty(), out.constData());
}

void tst_PublishService::unitKeepsWhatThePublisherNeeds_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("USB serial adapters") << "DeviceAllow=char-ttyUSB rw";
    QTest::newRow("CDC serial adapters") << "DeviceAllow=char-ttyACM rw";
    QTest::newRow("built-in serial ports") << "DeviceAllow=char-ttyS rw";
    QTest::newRow("no other device") << "DevicePolicy=closed";
    QTest::newRow("the serial ports' group") << "SupplementaryGroups=dialout";
    QTest::newRow("the port's lock files") << "ReadWritePaths=/run/lock";
    // Only the part up to the colon is fixed, so the path of the credential may be changed. The
    // name comes from the constant in the program, which keeps the unit and the program in step.
    QTest::newRow("the credential the program reads")
        << QStringLiteral("LoadCredential=%1:").arg(MqttCredentials::CredentialName);
    QTest::newRow("a runtime folder") << "RuntimeDirectory=pxu-publish";
    QTest::newRow("the broker over IP") << "RestrictAddressFamilies=AF_INET AF_INET6 AF_UNIX";
}

void tst_PublishService::unitKeepsWhatThePublisherNeeds()
{
    QFETCH(QString, line);
    // The first half finds a whole line anywhere, even the very first. The second accepts a line
    // that only begins with the text, which the LoadCredential row needs.
    QVERIFY2(unit.split('\n').contains(line.toUtf8()) || unit.contains("\n" + line.toUtf8()), qPrintable(line));
}

QTEST_GUILESS_MAIN(tst_PublishService)
#include "tst_PublishService.moc"
