#pragma once

#include <QString>
#include <QTranslator>

// A translator that marks every text with the context it was looked up in,
// "[Context]text", so a test sees which context a text was translated with.
class ContextTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        return QStringLiteral("[%1]%2").arg(QLatin1String(context), QLatin1String(sourceText));
    }
};
