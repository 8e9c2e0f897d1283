#pragma once

#include <QByteArray>
#include <QSerialPort>
#include <QString>

// A bare client for the simulated bus (target opd_test_client): one QSerialPort at 9600 8N1 that
// sends one framed request and gathers the answer the way the engine does
// (FrameCodec::processReceivedData). For tests that check the devices
// themselves, without the engine. Lives in the test's thread.
class SerialTestClient
{
public:
    SerialTestClient() = default;
    ~SerialTestClient();

    bool open(const QString &path);
    void close();
    QSerialPort &port() { return serialPort; }

    // Frames `payload` (FrameCodec::createCommand), writes it and waits up to
    // `timeoutMs` for a complete answer. Returns the raw answer (SOH ... EOT,
    // or ACK / NAK), or empty on time-out.
    QByteArray transact(const QByteArray &payload, int timeoutMs = 1000);
    // The same, then FrameCodec::responseValidation: the reply text, the
    // one-byte ACK, or empty when nothing acceptable came.
    QByteArray request(const QByteArray &payload, int timeoutMs = 1000);
    // Writes raw bytes and waits until they are out.
    bool writeRaw(const QByteArray &bytes);
    // Reads until `count` bytes have come (the size the bus logged for an
    // answer), or until the time-out; returns what came.
    QByteArray readBytes(int count, int timeoutMs = 5000);

private:
    QSerialPort serialPort;
};
