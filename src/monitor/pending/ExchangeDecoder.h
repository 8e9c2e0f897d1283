#pragma once
// THROW-AWAY local copy of the decoder API until it lands on main; deleted at merge.
#include "FrameMeaning.h"
#include <QByteArray>
#include <QString>
class ExchangeDecoder
{
public:
    static FrameMeaning describe(const QByteArray &bytesAsOnWire);
    static QByteArray bytesFromHex(const QString &text, bool *ok);
    static QString hexText(const QByteArray &bytes);
    static QString printableText(const QByteArray &bytes);
};
