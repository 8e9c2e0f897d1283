#pragma once

#include <QByteArray>
#include <QList>

// The texts of a data log that depend on the interface language it was
// written in: the header line, the state text of a PXU that stopped
// answering and the texts of a healthy state. A log written in one language must read in any other, also
// where no translation files are installed, so the three languages' texts
// are kept here as the logger writes them (UTF-8), with the running
// language's own added in case it is none of them. Any thread once built.
class LogLanguageTexts
{
public:
    LogLanguageTexts();

    bool isHeader(const char *line, int length) const;
    const QList<QByteArray> &headers() const { return headerLines; }
    const QList<QByteArray> &disconnectedTexts() const { return disconnected; }
    // A mode, loop, earth or amplifier text that says all is well.
    const QList<QByteArray> &healthyTexts() const { return healthy; }

private:
    QList<QByteArray> headerLines;
    QList<QByteArray> disconnected;
    QList<QByteArray> healthy;
};
