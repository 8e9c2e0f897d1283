/*
 * Feeds argument lists to the command line parser and checks the options it fills in or the error
 * text it returns. Most tests are tables: a data slot lists the rows, and the test slot of the
 * same name runs once per row. The rows for accepted and refused input belong together, since a
 * word that is refused in one place may be valid in another. Nothing here opens a port or starts a
 * bus; the parser is called directly in this process.
 */
#include "CliOptions.h"

#include <QTest>

// What the command line accepts before any bus is touched, and how it
// reads the optional scenario of --simulate.
class tst_CliOptions : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the rows of a test by its name plus "_data", so a test and its data slot must
    // be renamed together.
    void accepted_data();
    void accepted();
    void usageErrors_data();
    void usageErrors();
    void ids_data();
    void ids();
    void timeoutAnywhere_data();
    void timeoutAnywhere();
    void wordsOfTheCommand_data();
    void wordsOfTheCommand();
    void whoAsksWithoutScan_data();
    void whoAsksWithoutScan();
    void reportTexts();
};

void tst_CliOptions::accepted_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("simulate");
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QStringList>("ids");
    // The bus option may stand before or after the command, with its value as the next word or
    // behind "=". The port name is kept as typed: "ttyUSB0" gets no "/dev/" in front.
    QTest::newRow("port before") << QStringList{"--port", "ttyUSB0", "scan"} << "scan"
                                 << "ttyUSB0" << false << "" << QStringList();
    QTest::newRow("port after, =") << QStringList{"scan", "--port=/dev/ttyS1"} << "scan"
                                   << "/dev/ttyS1" << false << "" << QStringList();
    QTest::newRow("simulate demo") << QStringList{"--simulate", "status"} << "status"
                                   << "" << true << "" << QStringList();
    // "faults" is no command, so it becomes the scenario and "status" the command. The address
    // "1a" comes back in upper case.
    QTest::newRow("simulate scenario before") << QStringList{"--simulate", "faults", "status", "1a"} << "status"
                                              << "" << true << "faults" << QStringList{"1A"};
    // After the command a bare word is an address, never a scenario.
    QTest::newRow("simulate after takes no word") << QStringList{"status", "--simulate", "05"} << "status"
                                                  << "" << true << "" << QStringList{"05"};
    QTest::newRow("simulate= after") << QStringList{"status", "--simulate=faults", "05"} << "status"
                                     << "" << true << "faults" << QStringList{"05"};
    // The word "all" is stored as address FF. The number FF itself is refused, as a row of
    // usageErrors_data() shows.
    QTest::newRow("reset all") << QStringList{"--simulate", "reset", "all", "service"} << "reset"
                               << "" << true << "" << QStringList{"FF"};
}

void tst_CliOptions::accepted()
{
    QFETCH(QStringList, args);
    CliOptions options;
    QString error;
    // When parsing fails, the parser's own error text becomes the failure message, which shows at
    // once which word it disliked.
    QVERIFY2(CliOptions::parse(args, &options, &error), qPrintable(error));
    QTEST(options.command, "command");
    QTEST(options.port, "port");
    QTEST(options.simulate, "simulate");
    QTEST(options.scenario, "scenario");
    QTEST(options.ids, "ids");
}

void tst_CliOptions::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    // Just a part of the message is compared, usually the offending word, so the wording around it
    // can change without touching this table.
    QTest::addColumn<QString>("errorPart");
    QTest::newRow("nothing") << QStringList() << "no command";
    QTest::newRow("no bus") << QStringList{"scan"} << "--port";
    QTest::newRow("both buses") << QStringList{"--port", "x", "--simulate", "scan"} << "not both";
    QTest::newRow("unknown command") << QStringList{"--port", "ttyS0", "frobnicate"} << "frobnicate";
    // Before a command, --simulate takes a word that is no command as its scenario.
    QTest::newRow("scenario without command") << QStringList{"--simulate", "frobnicate"} << "no command";
    QTest::newRow("unknown option") << QStringList{"--simulate", "scan", "--fast"} << "--fast";
    QTest::newRow("scan takes nothing") << QStringList{"--simulate", "scan", "01"} << "scan";
    // FD is the highest address a PXU can be named by; FE is the first one refused.
    QTest::newRow("address FE") << QStringList{"--simulate", "status", "FE"} << "FE";
    // Addresses are read as hexadecimal, so "100" means 256 and is far beyond FD.
    QTest::newRow("address 100") << QStringList{"--simulate", "status", "100"} << "100";
    QTest::newRow("settings needs one id") << QStringList{"--simulate", "settings"} << "settings";
    QTest::newRow("set needs a change") << QStringList{"--simulate", "set", "01"} << "set";
    QTest::newRow("set not key=value") << QStringList{"--simulate", "set", "01", "mute"} << "key=value";
    // 5 lies below the range, and the message must quote the limits, not merely name the key.
    QTest::newRow("set bad delay") << QStringList{"--simulate", "set", "01", "open-detection-delay=5"} << "10 to 99";
    QTest::newRow("set unknown key") << QStringList{"--simulate", "set", "01", "volume=3"} << "volume";
    QTest::newRow("reset bad action") << QStringList{"--simulate", "reset", "01", "factory"} << "factory";
    // The whole bus can be reset with the word "all" but not by typing FF, so a mistyped address
    // does not reach every PXU.
    QTest::newRow("reset FF by number") << QStringList{"--simulate", "reset", "FF", "pxu"} << "FF";
    QTest::newRow("every 0") << QStringList{"--simulate", "watch", "--every", "0"} << "--every";
    // The option is known but belongs to another command, so the message has to name "watch",
    // where it would be valid. "site elsewhere" below does the same with "report".
    QTest::newRow("every elsewhere") << QStringList{"--simulate", "status", "--every", "5"} << "watch";
    QTest::newRow("timeout 0") << QStringList{"--simulate", "status", "--timeout", "0"} << "--timeout";
    QTest::newRow("timeout not a number") << QStringList{"--simulate", "--timeout=soon", "scan"} << "soon";
    QTest::newRow("timeout without value") << QStringList{"--simulate", "scan", "--timeout"} << "--timeout";
    QTest::newRow("export needs a file") << QStringList{"--simulate", "export"} << "export";
    QTest::newRow("help of unknown") << QStringList{"help", "frob"} << "frob";
    QTest::newRow("import of two files") << QStringList{"--simulate", "import", "a.csv", "b.csv"} << "import";
    QTest::newRow("report needs a file") << QStringList{"--simulate", "report", "--site", "Hall"} << "report";
    QTest::newRow("site without value") << QStringList{"--simulate", "report", "a.pdf", "--site"} << "--site";
    QTest::newRow("site elsewhere") << QStringList{"--simulate", "export", "a.csv", "--site", "Hall"} << "report";
    QTest::newRow("page size") << QStringList{"--simulate", "report", "a.pdf", "--page", "a5"} << "a5";
}

void tst_CliOptions::usageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, errorPart);
    CliOptions options;
    QString error;
    // Both halves of the contract are checked: parse() returns false, and it has left a text that
    // says why.
    QVERIFY(!CliOptions::parse(args, &options, &error));
    QVERIFY2(error.contains(errorPart), qPrintable(error));
}

void tst_CliOptions::ids_data()
{
    QTest::addColumn<QString>("text");
    // An empty hexId marks a text that must be refused. It cannot be confused with an address,
    // since an accepted one has two digits, as in "0A" for "a".
    QTest::addColumn<QString>("hexId");
    QTest::newRow("one digit") << "a"
                               << "0A";
    QTest::newRow("lower case") << "1a"
                                << "1A";
    QTest::newRow("0x") << "0x1A"
                        << "1A";
    // Address 00 is valid, so a refusal has to come from the return value and not from a parsed
    // value of zero.
    QTest::newRow("00") << "00"
                        << "00";
    QTest::newRow("FD") << "fd"
                        << "FD";
    QTest::newRow("FE refused") << "FE"
                                << "";
    QTest::newRow("FF refused") << "FF"
                                << "";
    QTest::newRow("not hex") << "zz"
                             << "";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_CliOptions::ids()
{
    QFETCH(QString, text);
    QFETCH(QString, hexId);
    QString parsed;
    // The return value is checked for every row, the parsed text just for the accepted ones; what
    // a refused text leaves in the output is not part of the contract.
    QCOMPARE(CliOptions::parseId(text, &parsed), !hexId.isEmpty());
    if (!hexId.isEmpty())
        QCOMPARE(parsed, hexId);
}

void tst_CliOptions::timeoutAnywhere_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("seconds");
    // 0 means that no --timeout was given. A typed 0 is a usage error, so the two cases cannot be
    // mixed up.
    QTest::newRow("default") << QStringList{"--simulate", "status"} << 0;
    QTest::newRow("before the command") << QStringList{"--timeout", "12", "--simulate", "status", "01"} << 12;
    QTest::newRow("after, =") << QStringList{"--simulate", "watch", "01", "--timeout=3600"} << 3600;
    // A watch of a day is still bounded in its first answer.
    QTest::newRow("largest") << QStringList{"--simulate", "monitor", "--timeout", "86400"} << 86400;
}

void tst_CliOptions::timeoutAnywhere()
{
    QFETCH(QStringList, args);
    CliOptions options;
    QString error;
    QVERIFY2(CliOptions::parse(args, &options, &error), qPrintable(error));
    QTEST(options.timeoutSeconds, "seconds");
}

void tst_CliOptions::wordsOfTheCommand_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("quiet");
    QTest::addColumn<bool>("json");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("file");
    QTest::newRow("-q") << QStringList{"-q", "--simulate", "scan"} << true << false << QStringList() << ""
                        << "";
    // The long form sets the same flag as "-q", and flags are taken on either side of the command.
    QTest::newRow("--quiet after, --json")
        << QStringList{"--simulate", "--json", "scan", "--quiet"} << true << true << QStringList() << ""
        << "";
    // One PXU named three ways is asked once.
    QTest::newRow("same PXU twice") << QStringList{"--simulate", "status", "01", "1", "0x01", "1a"} << false << false
                                    << QStringList{"01", "1A"} << ""
                                    << "";
    // Command words are matched without regard to case, and the action is stored in lower case, so
    // later code can compare it with "pxu" directly.
    QTest::newRow("reset in capitals") << QStringList{"--simulate", "reset", "ALL", "PXU"} << false << false
                                       << QStringList{"FF"} << "pxu"
                                       << "";
    // The word after "export" is a file name and must not end up among the addresses.
    QTest::newRow("export") << QStringList{"--simulate", "export", "out.csv"} << false << false << QStringList() << ""
                            << "out.csv";
}

void tst_CliOptions::wordsOfTheCommand()
{
    QFETCH(QStringList, args);
    CliOptions options;
    QString error;
    QVERIFY2(CliOptions::parse(args, &options, &error), qPrintable(error));
    QTEST(options.quiet, "quiet");
    QTEST(options.json, "json");
    QTEST(options.ids, "ids");
    QTEST(options.action, "action");
    QTEST(options.file, "file");
}

void tst_CliOptions::reportTexts()
{
    // Free text is taken whole, even when it looks like an option or a command.
    CliOptions options;
    QString error;
    // An option that takes free text swallows the next word whatever it looks like: "--notes"
    // takes "--scan found nothing" as its text. "out.pdf" is then the one word left over, and
    // becomes the file although options stand on both sides of it.
    QVERIFY2(CliOptions::parse({"--simulate", "report", "--site", "Gare Nord", "out.pdf", "--engineer=Anaïs Ø",
                                "--notes", "--scan found nothing", "--page", "Letter"},
                               &options, &error),
             qPrintable(error));
    QCOMPARE(options.command, QString("report"));
    QCOMPARE(options.file, QString("out.pdf"));
    QCOMPARE(options.site, QString("Gare Nord"));
    QCOMPARE(options.engineer, QString("Anaïs Ø"));
    QCOMPARE(options.notes, QString("--scan found nothing"));
    // The page size was given as "Letter", with a capital, and still has to be recognised.
    QVERIFY(options.letter);
    // Had the notes been read as an option, this flag would be set.
    QVERIFY(!options.scan);
}

// The class is declared in this source file, so the output of moc must be included here. It needs
// just the declaration above, which is why the two slots below can still be defined after it.
QTEST_GUILESS_MAIN(tst_CliOptions)
#include "tst_CliOptions.moc"

void tst_CliOptions::whoAsksWithoutScan_data()
{
    QTest::addColumn<QStringList>("args");
    // True when the command can go straight to the PXUs it names, false when the bus has to be
    // scanned to learn who is there.
    QTest::addColumn<bool>("direct");
    QTest::newRow("status ID") << QStringList{"status", "05"} << true;
    QTest::newRow("watch IDs") << QStringList{"watch", "05", "1a"} << true;
    QTest::newRow("settings") << QStringList{"settings", "05"} << true;
    QTest::newRow("set") << QStringList{"set", "05", "audio-mute=on"} << true;
    QTest::newRow("reset ID") << QStringList{"reset", "05", "pxu"} << true;
    // Asking for a scan wins over the named address, on either side of the command.
    QTest::newRow("--scan after") << QStringList{"status", "05", "--scan"} << false;
    QTest::newRow("--scan before") << QStringList{"--scan", "settings", "05"} << false;
    QTest::newRow("status without IDs") << QStringList{"status"} << false;
    QTest::newRow("watch without IDs") << QStringList{"watch"} << false;
    // "all" names no single PXU, so this is not direct although an address, FF, is stored.
    QTest::newRow("reset all") << QStringList{"reset", "all", "obx"} << false;
    QTest::newRow("scan") << QStringList{"scan"} << false;
    QTest::newRow("export") << QStringList{"export", "f.csv"} << false;
    QTest::newRow("import") << QStringList{"import", "f.csv"} << false;
    QTest::newRow("monitor") << QStringList{"monitor"} << false;
}

void tst_CliOptions::whoAsksWithoutScan()
{
    QFETCH(QStringList, args);
    QFETCH(bool, direct);
    CliOptions options;
    QString error;
    // The rows leave out the bus, so --simulate is put in front of each. It takes no scenario
    // here, because the word that follows is a command or another option.
    QVERIFY2(CliOptions::parse(QStringList{"--simulate"} + args, &options, &error), qPrintable(error));
    QCOMPARE(options.addressesDirectly(), direct);
}
