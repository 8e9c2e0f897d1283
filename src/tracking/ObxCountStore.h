#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class SerialProcessor;

// Stores a counted number of OBXs in one PXU's settings, through the one
// settings write path: it reads the PXU's settings first (the PXU must
// answer for them), then writes only the OBX count and the end-of-write,
// and reports what the acknowledgement says.
//
// Lives in the GUI thread; the replies reach it there (the command
// observers re-post them). One store at a time: store() while one is under
// way does nothing.
class ObxCountStore : public QObject
{
    Q_OBJECT

public:
    enum Outcome {
        Stored,
        Refused,         // the end-of-write came back with a failure code
        NoSettingsReply, // the settings read got no valid answer: nothing written
        NoWriteReply     // the end-of-write got no valid answer
    };
    Q_ENUM(Outcome)

    // engine is not owned and must outlive the store.
    ObxCountStore(const QString &hexId, SerialProcessor *engine, QObject *parent = nullptr);

    void store(int obxCount);
    bool isBusy() const { return busy; }

    // What happened, for the user; pxu names the device ("1A (Hall)").
    static QString outcomeText(Outcome outcome, const QString &pxu, int obxCount, int code);

signals:
    // code: the PXU's failure code when Refused, else 0.
    void finished(ObxCountStore::Outcome outcome, int obxCount, int code);

private:
    // Observer methods: called in this object's thread with the raw reply.
    void processSettings(QByteArray reply);
    void processEndOfWrite(QByteArray reply);
    void finish(Outcome outcome, int code = 0);

    const QString hexId;
    SerialProcessor *const engine;
    bool busy = false;
    int count = 0;
};
