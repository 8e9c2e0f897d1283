/*
 * Feeds the four reply decoders and the frame codec with random, cut, oversized and nearly valid
 * bytes and checks the same rules after each. The decoders test gets its lists of replies from its
 * data slot; the codec test builds a stream chunk by chunk and passes the answers it accepts on to
 * the same checkInvariants. The generators have fixed seeds, so every run sees the same bytes and
 * a failure can be repeated.
 */
#include "FrameCodec.h"
#include "PxuDecoding.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cstring>

// Device input is untrusted: whatever bytes arrive, the decoders and the
// codec must stay inside their input and keep their invariants. Run in the
// sanitizer build to catch any read outside a buffer.
class tst_DecoderRobustness : public QObject
{
    Q_OBJECT

private slots:
    void decoders_data();
    void decoders();
    void codecOnRandomChunks();

private:
    static void checkInvariants(const QByteArray &reply);
};

namespace {

const QByteArray hexDigits("0123456789abcdefABCDEF");

QByteArray randomBytes(QRandomGenerator &rng, int length)
{
    QByteArray out(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i)
        out[i] = char(rng.bounded(256));
    return out;
}

QByteArray randomHex(QRandomGenerator &rng, int length)
{
    QByteArray out(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i)
        out[i] = hexDigits.at(int(rng.bounded(hexDigits.size())));
    return out;
}

// Hex text with a few foreign bytes sprinkled in.
QByteArray mostlyHex(QRandomGenerator &rng, int length)
{
    QByteArray out = randomHex(rng, length);
    // Overwrites one byte for each full eight characters and one more: 50 characters get 7. Two
    // may hit the same place, or a random byte may be a hex digit after all. Empty text is
    // skipped, as it has no position to pick.
    for (int i = 0; i < length / 8 + 1 && length > 0; ++i)
        out[int(rng.bounded(length))] = char(rng.bounded(256));
    return out;
}

// Compares field by field, so a field added to PxuStatus has to be added here too, or it goes
// unchecked.
bool allZero(const PxuStatus &s)
{
    return s.address == 0 && s.spareByte == 0 && s.state == 0 && s.loopOpen == 0 && s.loopDcLeakage == 0
           && s.loopShort == 0 && s.earthLeakage == 0 && s.earthOpen == 0 && s.primaryShort == 0
           && s.secondaryShort == 0 && s.amplifier == 0 && s.primaryVoltage == 0 && s.primaryVoltageAux == 0
           && s.secondaryVoltage == 0 && s.secondaryVoltageAux == 0 && s.primaryCurrent == 0 && s.secondaryCurrent == 0;
}

} // namespace

// Runs one reply through all four decoders, whatever kind it is. A failing QVERIFY or QCOMPARE
// returns from this function only, so a caller that wants to stop has to ask QTest whether the
// test has failed.
void tst_DecoderRobustness::checkInvariants(const QByteArray &reply)
{
    const PxuStatusReply status = decodeStatusReply(reply);
    // A status reply has exactly 50 characters. At any other length the result must be invalid
    // with every field at zero, not half filled.
    if (reply.size() != 50)
        QVERIFY(!status.valid && allZero(status.status));

    const PxuSettingsReply settings = decodeSettingsReply(reply);
    // The name must end in a null byte even when the reply is refused, because the next check runs
    // strlen over it.
    QCOMPARE(settings.settings.name[PxuSettings::NameCapacity - 1], '\0');
    QVERIFY(std::strlen(settings.settings.name) <= 16);
    if (reply.size() != 56) {
        QVERIFY(!settings.valid);
        QCOMPARE(settings.settings.name[0], '\0');
    }

    const PxuTextReply text = decodeTextReply(reply);
    // Ten characters come before the text and each of its bytes takes two digits: a reply of 42
    // characters gives (42 - 10) / 2 = 16.
    if (text.valid)
        QCOMPARE(text.text.size(), (reply.size() - 10) / 2);
    else
        QVERIFY(text.text.isEmpty());

    const PxuCommandReply command = decodeCommandReply(reply);
    QVERIFY(command.code >= 0 && command.code <= 3);
    if (!command.valid)
        QCOMPARE(command.code, 0);

    // The texts of whatever was decoded are always available.
    const PxuStatus &s = status.status;
    QVERIFY(!loopStateText(composeLoopState(s.loopOpen, s.loopShort, s.loopDcLeakage)).isEmpty());
    QVERIFY(!earthStateText(composeEarthState(s.earthOpen, s.earthLeakage)).isEmpty());
    QVERIFY(!pxuStateText(s.state).isEmpty());
    QVERIFY(!amplifierStateText(s.amplifier).isEmpty());
}

void tst_DecoderRobustness::decoders_data()
{
    QTest::addColumn<QList<QByteArray>>("replies");

    QRandomGenerator rng(20261218);
    // Lengths on and next to the borders of the layouts: 50 for status, 56 for settings, 10 for
    // the part ahead of a text, 8 and 10 for command replies.
    const QList<int> interesting{0, 1, 2, 4, 6, 8, 9, 10, 11, 12, 49, 50, 51, 55, 56, 57, 100};

    QList<QByteArray> random;
    for (int i = 0; i < 2000; ++i)
        random << randomBytes(rng, int(rng.bounded(120)));
    QTest::newRow("random bytes") << random;

    QList<QByteArray> exact;
    for (int i = 0; i < 500; ++i) {
        for (int length : interesting) {
            exact << randomHex(rng, length);
            exact << mostlyHex(rng, length);
        }
    }
    QTest::newRow("hex at the layout lengths") << exact;

    // Every prefix of plausible replies of each kind.
    QList<QByteArray> truncated;
    const QList<QByteArray> wellFormed{"1A737803000A00000303000000E85B00000000000000000000",
                                       "3C7378041300002C01" + QByteArray("Loop East").toHex().leftJustified(32, '0')
                                           + "000A00",
                                       "0573720200" + QByteArray("ABCDEFGHIJKLMNOP").toHex(), "05AA450003", "05AA4500"};
    for (const QByteArray &reply : wellFormed) {
        // Runs up to and including the full size, so the whole reply is tried as well. right cuts
        // from the front, which moves every field out of its place.
        for (int n = 0; n <= reply.size(); ++n)
            truncated << reply.left(n) << reply.right(n);
    }
    QTest::newRow("truncated") << truncated;

    QList<QByteArray> oversized;
    for (const QByteArray &reply : wellFormed)
        oversized << reply + reply << reply.repeated(2000) << reply + randomBytes(rng, 5000);
    oversized << randomHex(rng, 1 << 20) << QByteArray(1 << 20, '\0') << QByteArray(1 << 20, char(0xFF));
    QTest::newRow("oversized") << oversized;
}

void tst_DecoderRobustness::decoders()
{
    QFETCH(QList<QByteArray>, replies);
    for (const QByteArray &reply : replies) {
        checkInvariants(reply);
        // The check in the helper ended only the helper. Stopping here names the first bad reply;
        // 80 bytes of it are printed, as some replies are a megabyte or longer.
        if (QTest::currentTestFailed()) {
            qWarning() << "failing reply:" << reply.left(80).toHex();
            return;
        }
    }
}

void tst_DecoderRobustness::codecOnRandomChunks()
{
    // Random chunks, framed answers cut at random points and noise mixed in.
    QRandomGenerator rng(7);
    // Carries the bytes of an unfinished answer from one chunk to the next. It is emptied once the
    // codec reports an answer, or when it has grown past 65536 bytes.
    QByteArray total;
    int accepted = 0;
    for (int i = 0; i < 20000; ++i) {
        QByteArray chunk;
        switch (rng.bounded(4)) {
        case 0:
            chunk = randomBytes(rng, int(rng.bounded(40)));
            break;
        case 1: {
            const QByteArray frame = FrameCodec::createCommand(randomHex(rng, int(rng.bounded(60))));
            // The cut can fall at 0 or at the full size too, so the chunk may be empty or the
            // whole frame.
            const int cut = int(rng.bounded(frame.size() + 1));
            chunk = rng.bounded(2) ? frame.left(cut) : frame.mid(cut);
            break;
        }
        case 2:
            chunk = FrameCodec::createCommand(randomHex(rng, int(rng.bounded(60))));
            break;
        default:
            chunk = QByteArray(1, char(rng.bounded(2) ? FrameCodec::ACK : FrameCodec::NAK));
            break;
        }
        if (FrameCodec::processReceivedData(chunk, total)) {
            QVERIFY(total.endsWith(FrameCodec::EOT) || total.endsWith(FrameCodec::ACK)
                    || total.endsWith(FrameCodec::NAK));
            // Validation works on a copy, because it strips the framing: the checks below expect
            // no start byte in an accepted reply.
            QByteArray answer = total;
            if (FrameCodec::responseValidation(answer)) {
                ++accepted;
                // An accepted answer is an ACK or a reply whose digits match.
                if (answer != QByteArray(1, FrameCodec::ACK))
                    QVERIFY(!answer.contains(FrameCodec::SOH));
                checkInvariants(answer);
            }
            total.clear();
        }
        if (total.size() > (1 << 16))
            total.clear(); // the engine empties it at each time-out
    }
    // Had nothing been accepted, the checks on accepted answers would have passed without ever
    // running.
    QVERIFY(accepted > 0);
}

QTEST_GUILESS_MAIN(tst_DecoderRobustness)
#include "tst_DecoderRobustness.moc"
