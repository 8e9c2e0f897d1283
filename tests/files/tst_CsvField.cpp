// The quoting rule shared by the logger, the settings file and the monitor's
// tables: fields that could split a line or a column are quoted.

#include "CsvField.h"

#include <QtTest>

class tst_CsvField : public QObject
{
    Q_OBJECT

private slots:
    void quoted_data();
    void quoted();
};

void tst_CsvField::quoted_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain") << "Hall North"
                           << "Hall North";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("separator") << "A;B"
                               << "\"A;B\"";
    QTest::newRow("quote") << "5\" horn"
                           << "\"5\"\" horn\"";
    QTest::newRow("line break") << "two\nlines"
                                << "\"two\nlines\"";
    QTest::newRow("carriage return") << "a\rb"
                                     << "\"a\rb\"";
    QTest::newRow("comma stays plain") << "a,b"
                                       << "a,b";
}

void tst_CsvField::quoted()
{
    QFETCH(QString, text);
    QFETCH(QString, field);
    QCOMPARE(CsvField::quoted(text), field);
    QCOMPARE(CsvField::quoted(text.toLatin1()), field.toLatin1());
}

QTEST_APPLESS_MAIN(tst_CsvField)
#include "tst_CsvField.moc"
