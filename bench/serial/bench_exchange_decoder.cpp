// How long the bus monitor waits for one line of decoded traffic: the mix of
// frames a poll cycle puts on the wire, decoded with the French texts loaded,
// plus the hex and printable columns. Prints one line.

#include "ExchangeDecoder.h"
#include "ExecuteCommand.h"
#include "FrameCodec.h"
#include "PollCommand.h"
#include "PxuProtocol.h"
#include "RequestCommand.h"
#include "SimDeviceSnapshot.h"
#include "SimFrameCodec.h"
#include "SimReplyEncoder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);

    QTranslator french;
    const bool translated = french.load(QStringLiteral("OrvantaPelorinDezivid_Francais.qm"),
                                        QCoreApplication::applicationDirPath() + QStringLiteral("/translations"));
    if (translated)
        QCoreApplication::installTranslator(&french);

    SimDeviceSnapshot pxu;
    pxu.address = QStringLiteral("1A");
    pxu.primaryVoltage = 23528;
    pxu.primaryVoltageAux = 23500;
    pxu.secondaryVoltage = 23410;
    pxu.secondaryVoltageAux = 23400;
    pxu.primaryCurrent = 1234;
    pxu.secondaryCurrent = 1190;
    pxu.settings.name = "Hall North";
    // One poll of one PXU: three requests and their answers.
    const QList<QByteArray> frames{
        FrameCodec::createCommand(ExecuteCommand("1A", PxuCommandNumber::ReadStatus).getCommand()),
        SimFrameCodec::frame(SimReplyEncoder::statusReply(pxu, 1)),
        FrameCodec::createCommand(RequestCommand("1A", PxuCommandNumber::ReadName).getCommand()),
        SimFrameCodec::frame(SimReplyEncoder::textReply(0x1A, PxuCommandNumber::ReadName, pxu.settings.name)),
        FrameCodec::createCommand(ExecuteCommand("1A", PxuCommandNumber::ReadSettings).getCommand()),
        SimFrameCodec::frame(SimReplyEncoder::settingsReply(pxu, 2)),
    };

    const int rounds = 50000;
    qint64 characters = 0; // keeps the work from being optimised away
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < rounds; ++i) {
        for (const QByteArray &frame : frames) {
            const FrameMeaning meaning = ExchangeDecoder::describe(frame);
            characters += meaning.kind.size() + meaning.summary.size();
            characters += ExchangeDecoder::hexText(frame).size() + ExchangeDecoder::printableText(frame).size();
        }
    }
    const double microseconds = clock.nsecsElapsed() / 1000.0 / (double(rounds) * frames.size());

    if (characters == 0) {
        out << "bench_exchange_decoder: nothing decoded" << Qt::endl;
        return 1;
    }
    out << QString("bench_exchange_decoder: %1 us per frame (poll mix, decoded with hex and printable text, "
                   "%2); 100,000 frames in %3 ms")
               .arg(microseconds, 0, 'f', 2)
               .arg(translated ? QStringLiteral("French texts") : QStringLiteral("no translation found"))
               .arg(microseconds * 100000 / 1000.0, 0, 'f', 0)
        << Qt::endl;
    return 0;
}
