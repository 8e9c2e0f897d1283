/*
 * Talks to a serial port with blocking waits, so no event loop has to run. transact() drops old
 * input, writes a framed command and collects chunks until FrameCodec reports a complete answer;
 * request() adds validation on top. writeRaw() and readBytes() work without framing, for tests
 * that control the exact bytes.
 */
#include "SerialTestClient.h"

#include "FrameCodec.h"

#include <QCoreApplication>
#include <QElapsedTimer>

SerialTestClient::~SerialTestClient()
{
    close();
}

bool SerialTestClient::open(const QString &path)
{
    serialPort.setPortName(path);
    serialPort.setBaudRate(QSerialPort::Baud9600);
    serialPort.setDataBits(QSerialPort::Data8);
    serialPort.setParity(QSerialPort::NoParity);
    serialPort.setStopBits(QSerialPort::OneStop);
    serialPort.setFlowControl(QSerialPort::NoFlowControl);
    return serialPort.open(QIODevice::ReadWrite);
}

void SerialTestClient::close()
{
    if (serialPort.isOpen())
        serialPort.close();
}

bool SerialTestClient::writeRaw(const QByteArray &bytes)
{
    if (serialPort.write(bytes) != bytes.size())
        return false;
    QElapsedTimer t;
    t.start();
    // write() only buffers the data; this drains it in slices of up to 50 ms, for about 2 seconds
    // at most.
    while (serialPort.bytesToWrite() > 0 && t.elapsed() < 2000)
        serialPort.waitForBytesWritten(50);
    return serialPort.bytesToWrite() == 0;
}

QByteArray SerialTestClient::readBytes(int count, int timeoutMs)
{
    QByteArray out = serialPort.read(count);
    QElapsedTimer t;
    t.start();
    while (out.size() < count && t.elapsed() < timeoutMs) {
        // Waits only for the time left. The lower bound of 1 matters because the clock may pass
        // the limit after the loop check, and Qt takes -1 as "wait forever". Reading only the
        // missing count leaves further bytes for the next call.
        if (serialPort.bytesAvailable() > 0 || serialPort.waitForReadyRead(qMax(1, int(timeoutMs - t.elapsed()))))
            out += serialPort.read(count - out.size());
    }
    return out;
}

QByteArray SerialTestClient::transact(const QByteArray &payload, int timeoutMs)
{
    serialPort.readAll(); // stale bytes belong to no one
    if (!writeRaw(FrameCodec::createCommand(payload)))
        return QByteArray();
    QByteArray total;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        if (!serialPort.waitForReadyRead(qMax(1, int(timeoutMs - t.elapsed()))))
            continue;
        QByteArray chunk = serialPort.readAll();
        // An answer may arrive in several pieces, so total carries over from one chunk to the
        // next.
        if (FrameCodec::processReceivedData(chunk, total))
            return total;
    }
    return QByteArray();
}

QByteArray SerialTestClient::request(const QByteArray &payload, int timeoutMs)
{
    QByteArray answer = transact(payload, timeoutMs);
    // Silence and a rejected answer both come back empty; transact() lets a test tell them apart.
    if (answer.isEmpty() || !FrameCodec::responseValidation(answer))
        return QByteArray();
    return answer;
}
