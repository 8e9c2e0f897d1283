/*
 * Verifies the pictures and the alarm sound built into the executable. The resource data is
 * registered once, before the first test. A table then runs the same checks on each picture for
 * size, proportion, transparency and content, and the sound is read field by field as a WAV file,
 * in the order the format lays down.
 */
#include "Constants.h"

#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QtTest>

// The embedded pictures and sound: every path the windows use must resolve
// inside the executable, with content the widgets can show and play.
class tst_Resources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void imagesLoad_data();
    void imagesLoad();
    void alarmSoundIsValidWave();
};

void tst_Resources::initTestCase()
{
    // Resource data linked in from a static library is not registered by itself unless something
    // refers to it, so it is requested by name.
    Q_INIT_RESOURCE(resources);
}

void tst_Resources::imagesLoad_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("minimumSize");
    QTest::addColumn<double>("minimumAspect"); // width / height
    QTest::addColumn<bool>("transparentCorner");

    // The limits are lower bounds: a logo of 135 by 45 has an aspect of 3.0 and passes the
    // required 2.5.
    QTest::newRow("logo") << IMAGE_RESOURCE_FOLDER + QLatin1Char('/') + APPLICATION_BRAND + LOGO_RESOURCE_SUFFIX
                          << QSize(135, 45) << 2.5 << true;
    QTest::newRow("settings") << SETTINGS_ICON_RESOURCE << QSize(40, 40) << 1.0 << true;
    QTest::newRow("frontpanel") << FRONT_PANEL_RESOURCE << QSize(400, 250) << 1.2 << false;
    for (const char *language : {"English", "Francais", "Nederlands"})
        QTest::newRow(language) << ICON_RESOURCE_FOLDER + QLatin1Char('/') + QLatin1String(language) + ".png"
                                << QSize(32, 20) << 1.3 << false;
}

void tst_Resources::imagesLoad()
{
    QFETCH(QString, path);
    QFETCH(QSize, minimumSize);
    QFETCH(double, minimumAspect);
    QFETCH(bool, transparentCorner);

    QVERIFY2(QFile::exists(path), qPrintable(path));
    QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QVERIFY(image.width() >= minimumSize.width());
    QVERIFY(image.height() >= minimumSize.height());
    QVERIFY(image.width() <= 1024 && image.height() <= 1024);
    QVERIFY(double(image.width()) / image.height() >= minimumAspect);
    if (transparentCorner) {
        QVERIFY(image.hasAlphaChannel());
        // An alpha channel alone proves little, so the corner pixel must be fully transparent for
        // the window background to show through.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    }
    // Not a blank canvas: there is more than one colour in it.
    const QRgb first = image.pixel(image.width() / 2, image.height() / 2);
    bool varied = false;
    for (int y = 0; y < image.height() && !varied; y += 3)
        for (int x = 0; x < image.width() && !varied; x += 3)
            varied = image.pixel(x, y) != first;
    QVERIFY(varied);
}

void tst_Resources::alarmSoundIsValidWave()
{
    QFile file(ALARM_SOUND_RESOURCE);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.size() >= 10 * 1024);
    QVERIFY(bytes.size() <= 20 * 1024);

    QDataStream in(bytes);
    in.setByteOrder(QDataStream::LittleEndian);
    char tag[4];
    quint32 riffSize, fmtSize, sampleRate, byteRate, dataSize;
    quint16 format, channels, blockAlign, bits;
    in.readRawData(tag, 4);
    QCOMPARE(QByteArray(tag, 4), QByteArray("RIFF"));
    in >> riffSize;
    // The RIFF size leaves out the tag and the size field itself, 8 bytes together.
    QCOMPARE(riffSize, quint32(bytes.size() - 8));
    in.readRawData(tag, 4);
    QCOMPARE(QByteArray(tag, 4), QByteArray("WAVE"));
    in.readRawData(tag, 4);
    QCOMPARE(QByteArray(tag, 4), QByteArray("fmt "));
    in >> fmtSize >> format >> channels >> sampleRate >> byteRate >> blockAlign >> bits;
    QCOMPARE(fmtSize, quint32(16));
    QCOMPARE(format, quint16(1)); // PCM
    QVERIFY(channels == 1 || channels == 2);
    QVERIFY(sampleRate >= 8000 && sampleRate <= 48000);
    // A frame holds one sample per channel: 16 bits in mono make 2 bytes, and at 8000 frames per
    // second that gives a byte rate of 16000.
    QCOMPARE(blockAlign, quint16(channels * bits / 8));
    QCOMPARE(byteRate, sampleRate * blockAlign);
    in.readRawData(tag, 4);
    QCOMPARE(QByteArray(tag, 4), QByteArray("data"));
    in >> dataSize;
    // The header takes 44 bytes: 12 for RIFF and WAVE, 24 for the format chunk and 8 for the data
    // tag and size. The sound data must fill the rest of the file, with no other chunk in between
    // or after.
    QCOMPARE(dataSize, quint32(bytes.size() - 44));

    // Audible: the samples are not all silence.
    const auto *samples = reinterpret_cast<const qint16 *>(bytes.constData() + 44);
    // Widening to int before qAbs() matters for -32768, whose positive value does not fit in 16
    // bits.
    int peak = 0;
    for (quint32 i = 0; i < dataSize / 2; ++i)
        peak = qMax(peak, qAbs(int(qFromLittleEndian(samples[i]))));
    QVERIFY(peak > 8000);
}

// QImage and QFile work without a window system, so no GUI application is created.
QTEST_GUILESS_MAIN(tst_Resources)
#include "tst_Resources.moc"
