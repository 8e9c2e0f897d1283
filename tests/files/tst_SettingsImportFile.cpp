// How the settings import reads its file: every file problem refuses the
// file before anything reaches a PXU, awkward but readable files are read,
// names travel to the device as Latin-1 whatever the file's encoding, and
// values beyond the settings panel's ranges are written with a warning.
// Real files, the real engine, the simulated bus.

#include "ImportJobHarness.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace ImportTest;

namespace {

// Lines 6 and 7: a sound line for PXU 01, so a bad line 8 shows that a
// refusal also holds back the good lines before it.
const QByteArray GOOD_START = TITLE_AND_HEADER + "1;Hall Import;0;1;25;0;1;0;1;7;fw\n\n";
// Has no line end, so that a row can add its own or lengthen the line. 26 is the decimal form of
// bus address 1A.
const QByteArray LINE_1A = "26;Stage Import;1;0;0;1;0;1;0;3;fw";

QByteArray withLine8(const QByteArray &line)
{
    return GOOD_START + line + "\n";
}

// Widens each byte to a two-byte unit, without a byte order mark: ';' becomes 3B 00 in
// little-endian and 00 3B in big-endian order.
QByteArray utf16(const QByteArray &ascii, bool littleEndian)
{
    QByteArray out;
    // '\0' is added as a char, which appends a real zero byte; the string literal "\0" would
    // append nothing.
    for (const char c : ascii)
        out += littleEndian ? QByteArray(1, c) + '\0' : QByteArray(1, '\0') + c;
    return out;
}

// The settings the sound lines of GOOD_START and LINE_1A write.
SimDeviceSettings imported01(SimDeviceSettings s)
{
    // The settings come in by value and just the imported fields change, so the caller's mute and
    // firmware stay in the expectation. The columns 0;1;25;0;1;0;1 set Earth Wire Open and
    // Amplifier Detection, together 0x14.
    s.name = "Hall Import";
    s.flags = 0x04 | 0x10;
    s.openDetectionDelay = 25;
    s.obxCount = 7;
    return s;
}

SimDeviceSettings imported1A(SimDeviceSettings s)
{
    s.name = "Stage Import";
    // 1;0;0;1;0;1;0 sets General Fault, Earth Leakage and Start In Service Mode, together 0x0B.
    // The second and third columns are Open Detection and its delay and touch no flag bit.
    s.flags = 0x01 | 0x02 | 0x08;
    s.openDetectionDelay = 0;
    s.obxCount = 3;
    return s;
}

} // namespace

class tst_SettingsImportFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void refusedFiles_data();
    void refusedFiles();
    void readableFiles_data();
    void readableFiles();
    void namesReachTheDeviceAsLatin1_data();
    void namesReachTheDeviceAsLatin1();
    void valuesBeyondThePanelAreWrittenWithAWarning_data();
    void valuesBeyondThePanelAreWrittenWithAWarning();

private:
    // Imports `content`; false when the job did not come to an outcome.
    bool import(const QByteArray &content);

    std::unique_ptr<SimulatorFixture> sim;
    std::unique_ptr<EngineHarness> runner;
    std::unique_ptr<QTemporaryDir> dir;
    // Kept as a member so that a test can read the problem, details and warnings after import()
    // has returned. It is given a pointer to the runner's engine and must be gone before the
    // runner.
    std::unique_ptr<ImportExportDeviceSettings> job;
    StatusLog log;
};

// One bus for every row: each row starts from the same settings, and a
// row's job is over (every write acknowledged, or nothing queued) before
// the next begins.
void tst_SettingsImportFile::initTestCase()
{
    sim = std::make_unique<SimulatorFixture>();
    runner = std::make_unique<EngineHarness>(QString(), ImportTest::EngineTimeScale);
    QVERIFY2(startTwoPxuBus(*sim, *runner), qPrintable(sim->errorString()));
}

void tst_SettingsImportFile::cleanupTestCase()
{
    runner.reset();
    sim.reset();
}

void tst_SettingsImportFile::init()
{
    QVERIFY(sim && runner);
    // Both PXUs get their old values back before each row. The rows of readableFiles import the
    // same values, so without this a row that wrote nothing could pass on what the row before it
    // had left.
    sim->bus().setSettings(QStringLiteral("01"), settingsOf("Hall North", 0x13, 10, 12, "PXU-FW 3.12.4"));
    sim->bus().setSettings(QStringLiteral("1A"), settingsOf("Stage", 0x0C, 0, 0, "FW 2.0"));
    dir = std::make_unique<QTemporaryDir>();
    log = StatusLog();
}

void tst_SettingsImportFile::cleanup()
{
    // Ends the job before init() replaces the log it reports to, and, after the last row, before
    // cleanupTestCase() ends the engine.
    job.reset();
    dir.reset();
}

bool tst_SettingsImportFile::import(const QByteArray &content)
{
    const QString path = dir->filePath(QStringLiteral("import.csv"));
    if (!writeFile(path, content))
        return false;
    // The checks for writes look at the simulator's request log, so it has to hold this import's
    // requests alone.
    sim->clearLog();
    job = std::make_unique<ImportExportDeviceSettings>(&runner->engine());
    log.attach(job.get());
    job->importDeviceSettings(path);
    // An import on this bus sends ImportStarted and then one outcome. Two statuses therefore mean
    // it is over; the caller compares which they are.
    return SimulatorFixture::waitUntil([this] { return log.statuses.size() >= 2; }, LONG_WAIT);
}

// The problem column is the exact text of importProblem(). Faults in a field name the line and,
// once the ID has been read, the PXU in its two-digit hexadecimal form.
void tst_SettingsImportFile::refusedFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("problem");

    QTest::newRow("flag not a number") << withLine8("26;Stage;yes;0;0;1;0;1;0;3;fw")
                                       << "line 8, PXU 1A: General Fault Output is \"yes\", not 0 or 1";
    QTest::newRow("flag 2") << withLine8("26;Stage;1;0;0;1;2;1;0;3;fw")
                            << "line 8, PXU 1A: Earth Wire Open Detection is \"2\", not 0 or 1";
    QTest::newRow("flag 6") << withLine8("26;Stage;1;0;0;1;0;1;6;3;fw")
                            << "line 8, PXU 1A: Amplifier Detection is \"6\", not 0 or 1";
    // An empty flag is refused rather than read as 0.
    QTest::newRow("Open Detection column empty")
        << withLine8("26;Stage;1;;0;1;0;1;0;3;fw") << "line 8, PXU 1A: Open Detection is \"\", not 0 or 1";
    QTest::newRow("count not a number") << withLine8("26;Stage;1;0;0;1;0;1;0;many;fw")
                                        << "line 8, PXU 1A: Number of OBX's is \"many\", not a number from 0 to 65535";
    QTest::newRow("negative delay") << withLine8("26;Stage;1;1;-5;1;0;1;0;3;fw")
                                    << "line 8, PXU 1A: Open Detection Delay is \"-5\", not a number from 0 to 65535";
    // Cut to 16 bits, 70000 would come out as 4464 and look like a real number.
    QTest::newRow("delay beyond 16 bits")
        << withLine8("26;Stage;1;1;70000;1;0;1;0;3;fw")
        << "line 8, PXU 1A: Open Detection Delay is \"70000\", not a number from 0 to 65535";
    QTest::newRow("OBX count beyond 16 bits")
        << withLine8("26;Stage;1;1;10;1;0;1;0;65536;fw")
        << "line 8, PXU 1A: Number of OBX's is \"65536\", not a number from 0 to 65535";
    QTest::newRow("10 fields") << withLine8("26;Stage;1;0;0;1;0;1;0;3")
                               << "line 8, PXU 1A: the line has 10 fields, 11 are needed";
    QTest::newRow("second line for a PXU") << withLine8("1;Again;1;1;10;1;0;0;1;0;fw")
                                           << "line 8, PXU 01: a second line for this PXU (the first is line 6)";
    // A file saved on Windows: CR LF ends a line once.
    QTest::newRow("CR LF line ends") << withLine8("1;Again;1;1;10;1;0;0;1;0;fw").replace("\n", "\r\n")
                                     << "line 8, PXU 01: a second line for this PXU (the first is line 6)";

    const QString badId = QStringLiteral("line 8: the ID \"%1\" is not a bus address (a decimal number from 0 to 253)");
    // Several of these would get through a lenient number parser: 0x01 by its prefix, +1 by its
    // sign, 26abc by its leading digits. 254 is the first number beyond the range, 256 doesn't fit
    // a byte, and the last one doesn't fit 32 bits.
    for (const char *id : {"0x01", "26abc", "1.0", "-1", "+1", "254", "255", "256", "99999999999"})
        QTest::newRow(qPrintable(QStringLiteral("ID %1").arg(QLatin1String(id))))
            << withLine8(QByteArray(id) + ";Stage;1;0;0;1;0;1;0;3;fw") << badId.arg(QLatin1String(id));
    QTest::newRow("ID missing") << withLine8(";Stage;1;0;0;1;0;1;0;3;fw") << badId.arg(QString());
    // Text without a valid ID is accepted as title or header ahead of the first settings line;
    // after that line it is a fault.
    QTest::newRow("text after the first settings line")
        << withLine8("x1;Bad;1;1;10;1;0;0;1;0;fw") << badId.arg(QStringLiteral("x1"));

    QTest::newRow("bell in a name") << withLine8("26;Sta\age;1;0;0;1;0;1;0;3;fw")
                                    << "line 8, PXU 1A: the name holds the control character 0x07";
    QTest::newRow("DEL in a name") << withLine8("26;Stage\x7f;1;0;0;1;0;1;0;3;fw")
                                   << "line 8, PXU 1A: the name holds the control character 0x7F";
    // Not UTF-8, so Latin-1, where 0x85 is a control character.
    QTest::newRow("Latin-1 control in a name")
        << withLine8("26;Sta\x85ge;1;0;0;1;0;1;0;3;fw") << "line 8, PXU 1A: the name holds the control character 0x85";
    // Spaces around a number are accepted, a tab is not.
    QTest::newRow("tab before a number") << withLine8("26;Stage;1;0;0;1;0;1;0;\t3;fw")
                                         << "line 8, PXU 1A: field 10 holds the control character 0x09";
    // The zero byte is added as a char because a literal would end there. Field 11 is the
    // firmware, which the import doesn't write to the device, yet it is checked too.
    QTest::newRow("zero byte") << withLine8(QByteArray("26;Stage;1;0;0;1;0;1;0;3;fw") + '\0' + ";junk")
                               << "line 8, PXU 1A: field 11 holds the control character 0x00";
    QTest::newRow("name of 17 characters")
        << withLine8("26;ABCDEFGHIJKLMNOPQ;1;0;0;1;0;1;0;3;fw")
        << "line 8, PXU 1A: the name \"ABCDEFGHIJKLMNOPQ\" has 17 characters; the device keeps at most 16";
    // The limit counts characters, not bytes: three letters take two bytes each, so these 17
    // characters are 20 bytes.
    QTest::newRow("UTF-8 name of 17 characters")
        << withLine8("26;H\xc3\xa4ll\xc3\xa9 \xc3\x96st Nord 12;1;0;0;1;0;1;0;3;fw")
        << QString::fromUtf8("line 8, PXU 1A: the name \"H\xc3\xa4ll\xc3\xa9 \xc3\x96st Nord 12\" has 17 characters; "
                             "the device keeps at most 16");
    QTest::newRow("euro sign in a UTF-8 name")
        << withLine8("26;Hall \xe2\x82\xac;1;0;0;1;0;1;0;3;fw")
        << QString::fromUtf8("line 8, PXU 1A: the name \"Hall \xe2\x82\xac\" holds \"\xe2\x82\xac\", "
                             "which has no Latin-1 form the device could store");
    // This character takes two UTF-16 units in a QString; the problem has to quote it whole, not
    // half of it.
    QTest::newRow("emoji in a UTF-8 name")
        << withLine8("26;Hall \xf0\x9f\x94\x8a;1;0;0;1;0;1;0;3;fw")
        << QString::fromUtf8("line 8, PXU 1A: the name \"Hall \xf0\x9f\x94\x8a\" holds \"\xf0\x9f\x94\x8a\", "
                             "which has no Latin-1 form the device could store");

    // One byte over the limit; readableFiles has the same line with 4095 bytes. The filler forms a
    // twelfth field, which would be accepted by itself.
    QByteArray longest = LINE_1A + ";";
    longest += QByteArray(4096 - longest.size(), 'f');
    QTest::newRow("line of 4096 bytes") << withLine8(longest)
                                        << "line 8: the line is 4096 bytes long; a line may hold at most 4095";
    // Every piece of it looks like a line of its own; none may be taken as one.
    QByteArray longLine = "x";
    while (longLine.size() < 300000)
        longLine += "26;Tail;1;1;10;1;0;0;1;0;fw;";
    QTest::newRow("very long line")
        << TITLE_AND_HEADER + longLine + "\n1;Hall North;1;1;10;1;0;0;1;12;fw\n"
        << QStringLiteral("line 6: the line is %1 bytes long; a line may hold at most 4095").arg(longLine.size());
    QTest::newRow("only a very long line")
        << QByteArray(3000000, '7') << "line 1: the line is 3000000 bytes long; a line may hold at most 4095";

    QTest::newRow("empty file") << QByteArray("") << "the file is empty";
    QTest::newRow("title and header only") << TITLE_AND_HEADER << "the file holds no settings line";
    // Lines of nothing but spaces, tabs or separators count as blank.
    QTest::newRow("blank lines and separators")
        << QByteArray("\n \n;;;;;;;;;;\r\n\t\n") << "the file holds no settings line";
    // The literal is split because E is a hexadecimal digit: in one piece, \x7fELF would take it
    // into the escape.
    QByteArray junk = "\x7f"
                      "ELF";
    QRandomGenerator random(9);
    while (junk.size() < 64 * 1024)
        junk += char(random.bounded(256));
    QTest::newRow("binary file") << junk
                                 << "line 1: the control character 0x7F in column 1: this is no settings text file";
    const QString utf16Problem = QStringLiteral("the file is UTF-16 text; save it as UTF-8 or Latin-1 text");
    QTest::newRow("UTF-16 LE with BOM") << QByteArray("\xff\xfe") + utf16(GOOD_START, true) << utf16Problem;
    QTest::newRow("UTF-16 BE with BOM") << QByteArray("\xfe\xff") + utf16(GOOD_START, false) << utf16Problem;
    QTest::newRow("UTF-16 LE without BOM") << utf16(GOOD_START, true) << utf16Problem;
    QTest::newRow("UTF-16 BE without BOM") << utf16(GOOD_START, false) << utf16Problem;
    // The mark promises UTF-8, and 0xE4 followed by g is not valid UTF-8. Without the mark such a
    // byte makes the file Latin-1; with it the file is refused.
    QTest::newRow("marked UTF-8 but Latin-1")
        << QByteArray("\xef\xbb\xbf") + withLine8("26;St\xe4ge;1;0;0;1;0;1;0;3;fw")
        << "the file is marked as UTF-8 but is not valid UTF-8";
    QByteArray huge = GOOD_START;
    // Each step adds a blank line of 4000 spaces, under the limit of 4095 bytes, so the size of
    // the file is the one fault it has.
    while (huge.size() <= 16 * 1024 * 1024)
        huge += "\n" + QByteArray(4000, ' ');
    QTest::newRow("larger than 16 MiB") << huge << "the file is larger than 16 MiB, far more than any settings file";
}

void tst_SettingsImportFile::refusedFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, problem);

    QVERIFY(import(content));
    QCOMPARE(log.statuses, (QList<int>{Status::ImportStarted, Status::ImportFailed}));
    QCOMPARE(job->importProblem(), problem);
    // importDetails() wraps the same problem in one of two sentences, depending on whether it
    // belongs to a line or to the whole file.
    const QString details = problem.startsWith(QLatin1String("line "))
                                ? QStringLiteral("Nothing was written; the first problem is in %1.").arg(problem)
                                : QStringLiteral("Nothing was written: %1.").arg(problem);
    QCOMPARE(job->importDetails(), details);
    QVERIFY(nothingWritten(*sim));
}

// The rows differ in encoding, line ends, spacing and the like but carry the same settings, so the
// test can expect one result for them all.
void tst_SettingsImportFile::readableFiles_data()
{
    QTest::addColumn<QByteArray>("content");

    const QByteArray line01 = "1;Hall Import;0;1;25;0;1;0;1;7;fw";
    QTest::newRow("as exported") << TITLE_AND_HEADER + line01 + "\n\n" + LINE_1A + "\n\n";
    QTest::newRow("CR LF line ends")
        << QByteArray(TITLE_AND_HEADER + line01 + "\n\n" + LINE_1A + "\n\n").replace("\n", "\r\n");
    QTest::newRow("CR line ends")
        << QByteArray(TITLE_AND_HEADER + line01 + "\n\n" + LINE_1A + "\n\n").replace('\n', '\r');
    // CR LF ends line01, the lone CR after it ends a blank line, and the last line has no end at
    // all.
    QTest::newRow("mixed line ends, none at the end") << TITLE_AND_HEADER + line01 + "\r\n\r" + LINE_1A;
    QTest::newRow("UTF-8 byte order mark") << "\xef\xbb\xbf" + TITLE_AND_HEADER + line01 + "\n" + LINE_1A + "\n";
    QTest::newRow("no title, no header") << line01 + "\n" + LINE_1A + "\n";
    // The header isn't matched by its words. The literal is split after \xa9 because the f of faut
    // would be taken as a hexadecimal digit.
    QTest::newRow("title and header of another language")
        << QByteArray("G\xc3\xa9n\xc3\xa9r\xc3\xa9 par Pelorin Dezivid.\n\n\n"
                      "ID;Nom;Sortie de d\xc3\xa9"
                      "faut;D\xc3\xa9tection;D\xc3\xa9lai;Terre;Fil de terre;Service;"
                      "Amplificateur;Nombre d'OBX;Micrologiciel\n\n")
               + line01 + "\n" + LINE_1A + "\n";
    QTest::newRow("blank lines of separators and spaces")
        << TITLE_AND_HEADER + ";;;;;;;;;;\n" + line01 + "\n   \n;;\n" + LINE_1A + "\n;;;;;;;;;;\n";
    QTest::newRow("spaces around IDs, flags and numbers")
        << TITLE_AND_HEADER + " 1 ;Hall Import; 0 ;1; 25 ;0;1;0;1; 7;fw\n" + "26 ;Stage Import;1 ;0;0;1;0;1;0;3 ;fw\n";
    // Eleven fields are the minimum; what follows them is ignored.
    QTest::newRow("more than 11 fields") << TITLE_AND_HEADER + line01 + ";;\n" + LINE_1A + ";extra;\n";
    // The semicolon inside the quotes belongs to the firmware field and must not split it.
    QTest::newRow("quoted fields") << TITLE_AND_HEADER + "\"1\";\"Hall Import\";0;1;25;0;1;0;1;7;\"f;w\"\n" + LINE_1A
                                          + "\n";
    QByteArray longest = LINE_1A + ";";
    longest += QByteArray(4095 - longest.size(), 'f');
    QTest::newRow("line of 4095 bytes") << TITLE_AND_HEADER + line01 + "\n" + longest + "\n";
}

void tst_SettingsImportFile::readableFiles()
{
    QFETCH(QByteArray, content);

    const SimDeviceSettings before01 = sim->device(QStringLiteral("01")).settings;
    const SimDeviceSettings before1A = sim->device(QStringLiteral("1A")).settings;
    QVERIFY(import(content));
    QVERIFY2(job->importProblem().isEmpty(), qPrintable(job->importProblem()));
    QCOMPARE(log.statuses, (QList<int>{Status::ImportStarted, Status::ImportFinished}));
    QCOMPARE(job->importDetails(), QString());
    QCOMPARE(sim->device(QStringLiteral("01")).settings, imported01(before01));
    QCOMPARE(sim->device(QStringLiteral("1A")).settings, imported1A(before1A));
}

void tst_SettingsImportFile::namesReachTheDeviceAsLatin1_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("deviceName"); // the bytes the PXU stores

    const QByteArray rest = ";1;0;0;1;0;1;0;3;fw\n";
    // The same text in one byte per character: C3 A4 in UTF-8 becomes E4 here.
    const QByteArray latin1 = "H\xe4ll\xe9 \xd6st";
    QTest::newRow("UTF-8") << GOOD_START + "26;H\xc3\xa4ll\xc3\xa9 \xc3\x96st" + rest << latin1;
    QTest::newRow("UTF-8 with byte order mark")
        << "\xef\xbb\xbf" + GOOD_START + "26;H\xc3\xa4ll\xc3\xa9 \xc3\x96st" + rest << latin1;
    QTest::newRow("Latin-1, as the export writes it") << GOOD_START + "26;" + latin1 + rest << latin1;
    // Sixteen characters, five of them two bytes long, make 21 bytes. A limit checked on the bytes
    // would refuse this name.
    QTest::newRow("UTF-8, 16 characters in 21 bytes")
        << GOOD_START + "26;H\xc3\xa4ll\xc3\xa9 \xc3\x96st N\xc3\xb8rd \xc3\x9f" + rest
        << QByteArray("H\xe4ll\xe9 \xd6st N\xf8rd \xdf");
    QTest::newRow("UTF-8 with CR line ends")
        << QByteArray(GOOD_START + "26;\xc3\x80 \xc3\xbf" + rest).replace('\n', '\r') << QByteArray("\xc0 \xff");
    // FF can't occur in UTF-8, so the file is taken as Latin-1. A0 is the first byte after the
    // control characters 80 to 9F.
    QTest::newRow("Latin-1 top of the range")
        << GOOD_START + "26;\xc0\xff\xa0\xbf" + rest << QByteArray("\xc0\xff\xa0\xbf");
}

void tst_SettingsImportFile::namesReachTheDeviceAsLatin1()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, deviceName);

    QVERIFY(import(content));
    QVERIFY2(job->importProblem().isEmpty(), qPrintable(job->importProblem()));
    QCOMPARE(log.statuses, (QList<int>{Status::ImportStarted, Status::ImportFinished}));
    QCOMPARE(sim->device(QStringLiteral("1A")).settings.name, deviceName);
    // One byte per character on the wire.
    SimRequestRecord nameWrite;
    QVERIFY(sim->waitForRequest(QStringLiteral("1A"), SimRequestKind::Change, 2, LONG_WAIT, &nameWrite));
    // The request carries the bytes as lower-case hexadecimal text: the second letter of the first
    // rows' name travels as e4 and not as c3a4.
    QCOMPARE(nameWrite.request.data, deviceName.toHex());
}

void tst_SettingsImportFile::valuesBeyondThePanelAreWrittenWithAWarning_data()
{
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("obxCount");
    QTest::addColumn<QStringList>("warnings");

    const QString delayWarning = QStringLiteral(
        "Line 8, PXU 1A: Open Detection Delay %1 is outside the settings panel's 10 to 99 (or 0 for off); "
        "written as the file gives it");
    const QString countWarning = QStringLiteral(
        "Line 8, PXU 1A: Number of OBX's %1 is above the settings panel's 1000; written as the file gives it");
    // A delay of 0 means off and draws no warning, although it is below 10.
    QTest::newRow("delay 0, OBX count 0") << 0 << 0 << QStringList();
    QTest::newRow("delay 10, OBX count 1000") << 10 << 1000 << QStringList();
    QTest::newRow("delay 99") << 99 << 5 << QStringList();
    QTest::newRow("delay 9") << 9 << 5 << QStringList{delayWarning.arg(9)};
    QTest::newRow("delay 1") << 1 << 5 << QStringList{delayWarning.arg(1)};
    QTest::newRow("delay 100") << 100 << 5 << QStringList{delayWarning.arg(100)};
    QTest::newRow("OBX count 1001") << 10 << 1001 << QStringList{countWarning.arg(1001)};
    // Each value has its own warning, the delay's first.
    QTest::newRow("both at 65535") << 65535 << 65535 << QStringList{delayWarning.arg(65535), countWarning.arg(65535)};
}

void tst_SettingsImportFile::valuesBeyondThePanelAreWrittenWithAWarning()
{
    QFETCH(int, delay);
    QFETCH(int, obxCount);
    QFETCH(QStringList, warnings);

    QVERIFY(import(withLine8(QStringLiteral("26;Stage;1;1;%1;1;0;1;0;%2;fw").arg(delay).arg(obxCount).toLatin1())));
    QCOMPARE(log.statuses, (QList<int>{Status::ImportStarted, Status::ImportFinished}));
    QCOMPARE(job->importWarnings(), warnings);
    QCOMPARE(job->importDetails(), warnings.join(QLatin1Char('\n')));
    // Written as the file says: the device holds 16 bits.
    QCOMPARE(int(sim->device(QStringLiteral("1A")).settings.openDetectionDelay), delay);
    QCOMPARE(int(sim->device(QStringLiteral("1A")).settings.obxCount), obxCount);
}

QTEST_GUILESS_MAIN(tst_SettingsImportFile)
#include "tst_SettingsImportFile.moc"
