/*
 * Reads a language's translation source into a list of messages, then checks each message by
 * itself and against the compiled file. The reader goes through the XML once and carries the
 * current context and message from element to element, so it depends on the order in which they
 * appear. The compiled file is asked directly through a QTranslator that is never installed.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

// The translation sources and what the build made of them: every text is
// translated, keeps its placeholders, and the compiled file delivers it.
class tst_Translations : public QObject
{
    Q_OBJECT

private slots:
    void everyTextTranslated_data();
    void everyTextTranslated();

private:
    struct Message
    {
        QString context;
        QString source;
        // One text for a plain message, two for a numerus one.
        QStringList translations;
        bool unfinished = false;
        bool numerus = false;
    };
    // Sets *error only on failure, so the caller passes an empty string and tests it afterwards.
    static QList<Message> read(const QString &path, QString *error);
    static QStringList placeholders(const QString &text);
};

QList<tst_Translations::Message> tst_Translations::read(const QString &path, QString *error)
{
    QList<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return messages;
    }
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            // Stays in force for the messages that follow, until the next name element.
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            // Starts afresh, or translations of the previous message would be carried along.
            message = Message();
            message.context = context;
            message.numerus = xml.attributes().value("numerus") == QLatin1String("yes");
        } else if (xml.name() == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            message.unfinished = xml.attributes().value("type") == QLatin1String("unfinished");
            // A numerus translation holds child elements, on which readElementText() would raise
            // an error. Its texts are collected from the numerusform elements instead.
            if (!message.numerus) {
                message.translations << xml.readElementText();
                messages << message;
            }
        } else if (xml.name() == QLatin1String("numerusform")) {
            message.translations << xml.readElementText();
            if (message.translations.size() == 2)
                messages << message;
        }
    }
    // atEnd() is also true after an error, so the loop ends on broken XML and the cause is picked
    // up here.
    if (xml.hasError())
        *error = xml.errorString();
    return messages;
}

QStringList tst_Translations::placeholders(const QString &text)
{
    static const QRegularExpression marker(QStringLiteral("%(\\d|n)"));
    QStringList found;
    auto it = marker.globalMatch(text);
    while (it.hasNext())
        found << it.next().captured(0);
    // Order and repetition do not matter, as a translation may need another word order: "%2, %1,
    // %2" gives %1 and %2.
    found.sort();
    found.removeDuplicates();
    return found;
}

void tst_Translations::everyTextTranslated_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("Francais") << "Francais";
    QTest::newRow("Nederlands") << "Nederlands";
}

void tst_Translations::everyTextTranslated()
{
    QFETCH(QString, language);
    // The environment variable takes precedence over the path compiled in.
    const QString source = qEnvironmentVariable("OPD_SOURCE_DIR", QStringLiteral(OPD_SOURCE_DIR_FALLBACK));
    QString error;
    const QList<Message> messages = read(source + "/translations/OrvantaPelorinDezivid_" + language + ".ts", &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // An almost empty list would pass the loop below without checking much.
    QVERIFY(messages.size() > 100);

    QTranslator translator;
    QVERIFY(translator.load("OrvantaPelorinDezivid_" + language + ".qm",
                            QCoreApplication::applicationDirPath() + "/translations"));

    for (const Message &m : messages) {
        const QString where = m.context + ": " + m.source;
        QVERIFY2(!m.unfinished, qPrintable("untranslated: " + where));
        for (const QString &translation : m.translations) {
            QVERIFY2(!translation.isEmpty(), qPrintable("empty: " + where));
            // A lost %1 would drop the number or name it stands for.
            QVERIFY2(placeholders(translation) == placeholders(m.source), qPrintable("placeholders: " + where));
        }
        // The lookup passes no count, so it cannot pick a plural form, and numerus messages are
        // left out of it.
        if (!m.numerus) {
            QCOMPARE(translator.translate(m.context.toUtf8(), m.source.toUtf8()), m.translations.first());
        }
    }
}

// Creates a QCoreApplication, which applicationDirPath() needs, but no GUI.
QTEST_GUILESS_MAIN(tst_Translations)
#include "tst_Translations.moc"
