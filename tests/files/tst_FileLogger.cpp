/*
 * Runs the data logger through recording runs in a temporary folder and judges it mostly by the
 * files it leaves there. The helpers build sample rows with a timestamp at a chosen offset from a
 * fixed base time, so the intervals depend on the stamps and not on the real clock. A test sets
 * path, mode and interval, switches logging on, feeds polls through processData, switches logging
 * off and only then reads the file, because lines may sit in a buffer until the stop. Data
 * functions hold the cases as tables, and their tags go into the file names, which keeps the cases
 * apart in the shared folder.
 */
#include "FileLogger.h"
#include "PxuSampleRows.h"
#include "StrictCsvParser.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// The format contains colons and a blank but no semicolon, so a stamp stays one unquoted field and
// the tests can split lines at the separator.
const QString TIME_FORMAT = QStringLiteral("yyyy-MM-dd: hh:mm:ss");
const QDateTime BASE_TIME(QDate(2026, 12, 18), QTime(10, 0, 0));
// Fails to parse with TIME_FORMAT. intervalRule writes it for "x" and turns the invalid time it
// reads back into "x" again.
const QString BAD_TIME = QStringLiteral("not a time");

// Poll time as text: timeAt(3) gives "2026-12-18: 10:00:03".
QString timeAt(int offsetSeconds)
{
    return BASE_TIME.addSecs(offsetSeconds).toString(TIME_FORMAT);
}

// A healthy PXU's rows, stamped with the poll time text.
QList<QStringList> rowsOf(const QString &hexId, const QString &stamp)
{
    return PxuSampleRows(hexId).stamped(stamp).rows();
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads like an empty one, so a missing log fails the content
    // checks of the callers instead of stopping here.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// Lines of a file that must end with a line feed.
QStringList readLines(const QString &path)
{
    const QString text = QString::fromLocal8Bit(readAll(path));
    if (text.isEmpty())
        return {};
    // The marker takes the place of the whole content, so a log cut off in its last line fails the
    // checks on line count and text.
    if (!text.endsWith(QLatin1Char('\n')))
        return {QStringLiteral("<unterminated>")};
    QStringList lines = text.split(QLatin1Char('\n'));
    // Splitting "a\nb\n" gives "a", "b" and an empty text after the final line feed; that last one
    // is no line of the file.
    lines.removeLast();
    return lines;
}

// Eleven titles with ten separators and none at the end. Data lines do end with a separator, so
// splitting one gives twelve parts, the last of them empty.
const QString HEADER = QStringLiteral("Device Id;Name;Mode;Loop;Primary Port (V);Primary Port (mA);"
                                      "Secondary Port (V);Secondary Port (mA);Earth;Amplifier;Timestamp");

} // namespace

class tst_FileLogger : public QObject
{
    Q_OBJECT

private slots:
    void initialState();
    void headerOnce_data();
    void headerOnce();
    void intervalRule_data();
    void intervalRule();
    void dataLineFields_data();
    void dataLineFields();
    void switchSelectedDuringRun();
    void dataOnlyWhileLogging();
    void nothingLostAtStopOrDestruction_data();
    void nothingLostAtStopOrDestruction();
    void openFailureIsReported_data();
    void openFailureIsReported();
    void headerFollowsInterfaceLanguage_data();
    void headerFollowsInterfaceLanguage();

private:
    // Shared by all test functions of a run, so their file names must differ. Two tests use the
    // prefix "header-": a case tag in the one must not equal a language name in the other.
    QTemporaryDir dir;
};

// Other tests build on these defaults: headerOnce, for example, sets neither mode nor interval and
// counts on LogAll with one second.
void tst_FileLogger::initialState()
{
    FileLogger logger;
    QVERIFY(!logger.isLoggingEnabled());
    QCOMPARE(logger.mode(), FileLogger::LogAll);
    QCOMPARE(logger.intervalSeconds(), 1);
    QVERIFY(logger.path().isEmpty());
    QVERIFY(logger.selectedDevice().isEmpty());
}

void tst_FileLogger::headerOnce_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QByteArray>("existing");
    QTest::addColumn<int>("runs");
    QTest::addColumn<QByteArray>("expectedPrefix");
    QTest::addColumn<bool>("expectHeader");

    QTest::newRow("new file") << false << QByteArray() << 1 << QByteArray() << true;
    QTest::newRow("new file, two runs") << false << QByteArray() << 2 << QByteArray() << true;
    // The header depends on the file having content, not on its existence: an empty file still
    // gets one.
    QTest::newRow("empty existing file") << true << QByteArray() << 1 << QByteArray() << true;
    QTest::newRow("non-empty file") << true << QByteArray("earlier;line;\n") << 1 << QByteArray("earlier;line;\n")
                                    << false;
    // The logger has to end the foreign last line first, or its own first line would be glued to
    // "earlier;line;".
    QTest::newRow("unterminated last line")
        << true << QByteArray("earlier;line;") << 1 << QByteArray("earlier;line;\n") << false;
}

void tst_FileLogger::headerOnce()
{
    QFETCH(bool, fileExists);
    QFETCH(QByteArray, existing);
    QFETCH(int, runs);
    QFETCH(QByteArray, expectedPrefix);
    QFETCH(bool, expectHeader);

    const QString path = dir.filePath(QStringLiteral("header-%1.csv").arg(QTest::currentDataTag()));
    if (fileExists) {
        // The file object ends with this block, which closes the file and brings the content to
        // disk before the logger opens it.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(existing);
    }

    FileLogger logger;
    logger.setFilePath(path);
    QStringList expectedLines;
    // Counts on across the runs: the first run stamps 0, 2 and 4, the second 6, 8 and 10. Steps of
    // two seconds exceed the default interval of one, so no poll is dropped.
    int second = 0;
    for (int run = 0; run < runs; ++run) {
        QVERIFY(logger.setLoggingEnabled(true));
        // Several lines while the file size still reads 0 (all buffered).
        for (int i = 0; i < 3; ++i, second += 2) {
            logger.processData(QStringLiteral("01"), rowsOf(QStringLiteral("01"), timeAt(second)));
            expectedLines << FileLogger::dataLine(rowsOf(QStringLiteral("01"), timeAt(second)));
        }
        QVERIFY(logger.setLoggingEnabled(false));
    }

    QByteArray expected = expectedPrefix;
    if (expectHeader)
        expected += HEADER.toLocal8Bit() + '\n';
    for (const QString &line : qAsConst(expectedLines))
        expected += line.toLocal8Bit() + '\n';
    // Comparing the whole content as bytes also catches a second header, a changed prefix or a
    // different line end.
    QCOMPARE(readAll(path), expected);
}

void tst_FileLogger::intervalRule_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("selected");
    // "ID@second" of the poll time; "ID@x" carries a timestamp that does not parse;
    // "|" stops logging and starts a new run on the same file.
    QTest::addColumn<QStringList>("polls");
    QTest::addColumn<QStringList>("logged");

    const int all = FileLogger::LogAll;
    const int sel = FileLogger::LogSelected;

    QTest::newRow("all: one cycle logs every PXU once")
        << all << 1 << QString() << QStringList{"01@0", "02@0", "1A@0"} << QStringList{"01@0", "02@0", "1A@0"};
    // One PXU gives one line per interval, so the repeat within the same second is dropped.
    QTest::newRow("all: same PXU twice in the opening second")
        << all << 1 << QString() << QStringList{"01@0", "01@0", "02@0", "02@0"} << QStringList{"01@0", "02@0"};
    // The polls at 3 and 9 fall into the interval opened at 0. At 10 the difference reaches 10 and
    // a new interval opens, which takes both PXUs of that second; 13 is late again.
    QTest::newRow("all: interval 10, polls 3 s later dropped")
        << all << 10 << QString() << QStringList{"01@0", "02@0", "01@3", "02@3", "01@9", "01@10", "02@10", "02@13"}
        << QStringList{"01@0", "02@0", "01@10", "02@10"};
    // An interval takes only the polls of its opening second. 02@3 is dropped although 02 has no
    // line yet, and 02@13 misses the interval opened at 10 in the same way.
    QTest::newRow("all: PXU polled late in the interval is not logged")
        << all << 10 << QString() << QStringList{"01@0", "02@3", "01@10", "02@13"} << QStringList{"01@0", "01@10"};
    QTest::newRow("selected: interval 1, cycle of 2 s logs every poll")
        << sel << 1 << QStringLiteral("02") << QStringList{"01@0", "02@0", "01@2", "02@2", "01@4", "02@4"}
        << QStringList{"02@0", "02@2", "02@4"};
    // 2 and 4 are less than 5 s after 0, 6 is far enough; 8 is only 2 s after 6, and 11 is exactly
    // 5 s after it, which is enough.
    QTest::newRow("selected: interval 5")
        << sel << 5 << QStringLiteral("02") << QStringList{"02@0", "02@2", "02@4", "02@6", "02@8", "02@11"}
        << QStringList{"02@0", "02@6", "02@11"};
    QTest::newRow("selected: match is case-sensitive")
        << sel << 1 << QStringLiteral("1a") << QStringList{"1A@0", "1A@2"} << QStringList{};
    // The step from 10 back to 0 logs at once; otherwise the log would stay silent until the clock
    // had passed 15 again. From the new start at 0, 3 is too early and 5 is due.
    QTest::newRow("all: clock set back starts a new interval")
        << all << 5 << QString() << QStringList{"01@10", "01@0", "01@3", "01@5"}
        << QStringList{"01@10", "01@0", "01@5"};
    // Without a readable time neither the interval nor the rule against repeats can be applied, so
    // the second 01@x is logged too rather than lost.
    QTest::newRow("all: unreadable timestamps log every call")
        << all << 10 << QString() << QStringList{"01@x", "01@x", "02@x"} << QStringList{"01@x", "01@x", "02@x"};
    // Read as decimal numbers, all four ids would fail to convert and look like the same PXU, and
    // three lines would be dropped as repeats.
    QTest::newRow("all: addresses told apart as hexadecimal")
        << all << 1 << QString() << QStringList{"0A@0", "0B@0", "1A@0", "1B@0"}
        << QStringList{"0A@0", "0B@0", "1A@0", "1B@0"};
    // The new run forgets the interval opened at 0: 01@3 opens its own, 02@3 belongs to the same
    // second, and 01@4 is dropped.
    QTest::newRow("all: a new run logs its first poll at once")
        << all << 10 << QString() << QStringList{"01@0", "|", "01@3", "02@3", "01@4"}
        << QStringList{"01@0", "01@3", "02@3"};
    QTest::newRow("selected: a new run logs its first poll at once")
        << sel << 10 << QStringLiteral("01") << QStringList{"01@0", "|", "01@3", "01@5"} << QStringList{"01@0", "01@3"};
}

void tst_FileLogger::intervalRule()
{
    QFETCH(int, mode);
    QFETCH(int, interval);
    QFETCH(QString, selected);
    QFETCH(QStringList, polls);
    QFETCH(QStringList, logged);

    const QString path = dir.filePath(QStringLiteral("interval-%1.csv").arg(QTest::currentDataTag()));
    FileLogger logger;
    logger.setLogMode(FileLogger::LogMode(mode));
    logger.setLogIntervalSeconds(interval);
    logger.setSelectedDeviceId(selected);
    logger.setFilePath(path);
    QVERIFY(logger.setLoggingEnabled(true));
    for (const QString &poll : qAsConst(polls)) {
        if (poll == QLatin1String("|")) {
            QVERIFY(logger.setLoggingEnabled(false));
            QVERIFY(logger.setLoggingEnabled(true));
            continue;
        }
        const QString id = poll.section(QLatin1Char('@'), 0, 0);
        const QString at = poll.section(QLatin1Char('@'), 1);
        const QString stamp = at == QLatin1String("x") ? BAD_TIME : timeAt(at.toInt());
        logger.processData(id, rowsOf(id, stamp));
    }
    QVERIFY(logger.setLoggingEnabled(false));

    QStringList lines = readLines(path);
    // With nothing logged the header must be missing as well: it would stay in the list, split
    // into eleven fields and fail the count of twelve below.
    if (!logged.isEmpty()) {
        QVERIFY(!lines.isEmpty());
        QCOMPARE(lines.takeFirst(), HEADER);
    }
    QStringList actual;
    for (const QString &line : qAsConst(lines)) {
        const QStringList fields = line.split(QLatin1Char(';'));
        QCOMPARE(fields.size(), 12);
        const QDateTime t = QDateTime::fromString(fields.at(10), TIME_FORMAT);
        // Turns the stamp back into the notation of the table: "2026-12-18: 10:00:10" becomes 10,
        // so the lines compare directly with the expected entries.
        const QString at = t.isValid() ? QString::number(BASE_TIME.secsTo(t)) : QStringLiteral("x");
        actual << fields.at(0) + QLatin1Char('@') + at;
    }
    QCOMPARE(actual, logged);
}

void tst_FileLogger::dataLineFields_data()
{
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QString>("expected");

    const QString stamp = timeAt(0);
    QTest::newRow("ports as plain numbers")
        << rowsOf(QStringLiteral("1A"), stamp)
        << QStringLiteral("1A;Loop A;Quiescent;Ok;23.528;-1.5;23.4;1.2;Ok;Ok;2026-12-18: 10:00:00;");

    // Both primary port fields, voltage and current, carry -40000, while the secondary port keeps
    // its normal values.
    QTest::newRow("shorted primary port carries the sentinel")
        << PxuSampleRows(QStringLiteral("05")).stamped(stamp).state(Fault).primaryShort(2).rows()
        << QStringLiteral("05;Loop A;Fault;Ok;-40000;-40000;23.4;1.2;Ok;Ok;2026-12-18: 10:00:00;");

    QList<QStringList> spaced =
        PxuSampleRows(QStringLiteral("02")).stamped(stamp).name(QStringLiteral("  Hall   North \t wing ")).rows();
    // For a state row only the first cell, the text, reaches the line; the number beside it must
    // not show up in the expected text.
    spaced[3] = QStringList{QStringLiteral("Short(memory)+ Open + DC Leakage(memory)"), QStringLiteral("41")};
    // The line feed inside the text becomes a single blank, so the field needs no quotes and the
    // record stays on one line.
    spaced[9] = QStringList{QStringLiteral(" Not\nSupported "), QStringLiteral("254")};
    QTest::newRow("texts simplified, odd spellings kept")
        << spaced
        << QStringLiteral("02;Hall North wing;Quiescent;Short(memory)+ Open + DC Leakage(memory);"
                          "23.528;-1.5;23.4;1.2;Ok;Not Supported;2026-12-18: 10:00:00;");

    // The separator forces quotes around the field, and each quote inside is doubled: Bay;3 "B"
    // becomes "Bay;3 ""B""".
    QTest::newRow("separator and quote in a name are quoted")
        << PxuSampleRows(QStringLiteral("03")).stamped(stamp).name(QStringLiteral("Bay;3 \"B\"")).rows()
        << QStringLiteral("03;\"Bay;3 \"\"B\"\"\";Quiescent;Ok;23.528;-1.5;23.4;1.2;Ok;Ok;2026-12-18: 10:00:00;");

    QList<QStringList> ragged = rowsOf(QStringLiteral("04"), stamp);
    // A port value is not taken from the first cell, so a row with only that cell gives an empty
    // field. The separators remain, and later columns keep their places.
    ragged[5] = QStringList{QStringLiteral("only text")};
    ragged[8] = QStringList{};
    QTest::newRow("missing cells give empty fields")
        << ragged << QStringLiteral("04;Loop A;Quiescent;Ok;23.528;;23.4;1.2;;Ok;2026-12-18: 10:00:00;");
}

void tst_FileLogger::dataLineFields()
{
    QFETCH(QList<QStringList>, rows);
    QFETCH(QString, expected);

    const QString path = dir.filePath(QStringLiteral("fields-%1.csv").arg(QTest::currentDataTag()));
    FileLogger logger;
    logger.setFilePath(path);
    QVERIFY(logger.setLoggingEnabled(true));
    logger.processData(rows.first().first(), rows);
    QVERIFY(logger.setLoggingEnabled(false));

    const QStringList lines = readLines(path);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0), HEADER);
    QCOMPARE(lines.at(1), expected);

    // A spreadsheet sees the eleven titles and, per data line, the same
    // eleven fields plus the empty one after the closing separator.
    StrictCsvParser csv;
    QVERIFY2(csv.parse(QString::fromLocal8Bit(readAll(path))), qPrintable(csv.error()));
    QCOMPARE(csv.result().size(), 2);
    QCOMPARE(csv.result().at(0).size(), 11);
    QCOMPARE(csv.result().at(1).size(), 12);
    QCOMPARE(csv.result().at(1).last(), QString());
    // Reading the field back must undo the quoting and give the name as it was, apart from the
    // simplified white space.
    QCOMPARE(csv.result().at(1).at(1), rows.at(1).at(0).simplified());
}

void tst_FileLogger::switchSelectedDuringRun()
{
    const QString path = dir.filePath(QStringLiteral("switch.csv"));
    FileLogger logger;
    logger.setLogMode(FileLogger::LogSelected);
    logger.setSelectedDeviceId(QStringLiteral("01"));
    logger.setFilePath(path);
    QVERIFY(logger.setLoggingEnabled(true));
    for (int cycle = 0; cycle < 4; ++cycle) {
        // Cycles 0 and 1 log 01, cycles 2 and 3 log 02. The change takes effect without a new
        // start and loses no poll of the newly selected PXU.
        if (cycle == 2)
            logger.setSelectedDeviceId(QStringLiteral("02"));
        for (const QString &id : {QStringLiteral("01"), QStringLiteral("02")})
            logger.processData(id, rowsOf(id, timeAt(cycle * 2)));
    }
    QVERIFY(logger.setLoggingEnabled(false));

    QStringList ids;
    const QStringList lines = readLines(path).mid(1);
    for (const QString &line : lines)
        ids << line.section(QLatin1Char(';'), 0, 0);
    QCOMPARE(ids, (QStringList{"01", "01", "02", "02"}));
}

void tst_FileLogger::dataOnlyWhileLogging()
{
    const QString path = dir.filePath(QStringLiteral("idle.csv"));
    FileLogger logger;
    logger.setFilePath(path);
    logger.processData(QStringLiteral("01"), rowsOf(QStringLiteral("01"), timeAt(0)));
    // Setting a path and passing data must not create the file while logging is off.
    QVERIFY(!QFile::exists(path));

    QVERIFY(logger.setLoggingEnabled(true));
    logger.processData(QStringLiteral("01"), rowsOf(QStringLiteral("01"), timeAt(2)));
    QVERIFY(logger.setLoggingEnabled(false));
    logger.processData(QStringLiteral("01"), rowsOf(QStringLiteral("01"), timeAt(4)));
    // Header and the poll at 2 s; those before the start and after the stop are absent.
    QCOMPARE(readLines(path).size(), 2);
}

void tst_FileLogger::nothingLostAtStopOrDestruction_data()
{
    QTest::addColumn<bool>("destroyWhileLogging");
    QTest::newRow("stop") << false;
    QTest::newRow("destruction during a run") << true;
}

void tst_FileLogger::nothingLostAtStopOrDestruction()
{
    QFETCH(bool, destroyWhileLogging);
    const QString path = dir.filePath(QStringLiteral("lost-%1.csv").arg(destroyWhileLogging));
    const int count = 2000; // far more than the stream buffers at once

    auto logger = std::make_unique<FileLogger>();
    logger->setFilePath(path);
    QVERIFY(logger->setLoggingEnabled(true));
    for (int i = 0; i < count; ++i)
        logger->processData(QStringLiteral("01"), rowsOf(QStringLiteral("01"), timeAt(i)));
    if (destroyWhileLogging)
        logger.reset();
    else
        QVERIFY(logger->setLoggingEnabled(false));

    const QStringList lines = readLines(path);
    QCOMPARE(lines.size(), count + 1);
    QCOMPARE(lines.first(), HEADER);
    // The full text of the last line, stamped 10:33:19, shows that the end of the buffer arrived
    // complete and not just the right number of lines.
    QCOMPARE(lines.last(), FileLogger::dataLine(rowsOf(QStringLiteral("01"), timeAt(count - 1))));
}

void tst_FileLogger::openFailureIsReported_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("empty path") << QString();
    QTest::newRow("a folder") << dir.path();
    QTest::newRow("missing folder") << dir.filePath(QStringLiteral("no-such-folder/log.csv"));
}

void tst_FileLogger::openFailureIsReported()
{
    QFETCH(QString, path);
    FileLogger logger;
    QSignalSpy failed(&logger, &FileLogger::fileOpenFailed);
    logger.setFilePath(path);
    QVERIFY(!logger.setLoggingEnabled(true));
    QVERIFY(!logger.isLoggingEnabled());
    // One failed start gives one signal, with the path as it was set and a reason that is not
    // empty.
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.at(0).at(0).toString(), path);
    QVERIFY(!failed.at(0).at(1).toString().isEmpty());

    logger.processData(QStringLiteral("01"), rowsOf(QStringLiteral("01"), timeAt(0)));
    // Only the missing folder can be checked this way: an empty path names no file, and the folder
    // of the second case exists anyway.
    if (!path.isEmpty() && !QFileInfo(path).isDir())
        QVERIFY(!QFile::exists(path));
}

void tst_FileLogger::headerFollowsInterfaceLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("firstTitle");
    QTest::newRow("Francais") << QStringLiteral("Francais") << QStringLiteral("Id de l'appareil");
}

void tst_FileLogger::headerFollowsInterfaceLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, firstTitle);

    // The compiled translations sit beside the executables.
    QTranslator translator;
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
    if (!translator.load(QStringLiteral("OrvantaPelorinDezivid_%1.qm").arg(language), folder))
        QSKIP("translations not built");
    // Installed before the start and removed after the stop, so the translation is active whenever
    // the header is written during the run.
    QVERIFY(QCoreApplication::installTranslator(&translator));

    const QString path = dir.filePath(QStringLiteral("header-%1.csv").arg(language));
    FileLogger logger;
    logger.setFilePath(path);
    QVERIFY(logger.setLoggingEnabled(true));
    logger.processData(QStringLiteral("01"), rowsOf(QStringLiteral("01"), timeAt(0)));
    QVERIFY(logger.setLoggingEnabled(false));
    QCoreApplication::removeTranslator(&translator);

    const QStringList lines = readLines(path);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.first().section(QLatin1Char(';'), 0, 0), firstTitle);
    // Ten separators mean eleven titles: a translated title must not bring in a separator of its
    // own, or the columns would shift.
    QCOMPARE(lines.first().count(QLatin1Char(';')), 10);
}

// The translation test needs an application object for applicationDirPath and installTranslator;
// this main provides one without needing a display.
QTEST_GUILESS_MAIN(tst_FileLogger)
#include "tst_FileLogger.moc"
