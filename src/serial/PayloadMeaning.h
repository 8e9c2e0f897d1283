#pragma once

#include <QString>
#include <QStringList>

// The text of one frame (between its start byte and its check digits) read
// as a request or a reply by RequestMeaning or ReplyMeaning, for
// ExchangeDecoder to put on one line. Plain value.
struct PayloadMeaning
{
    bool known = false;   // a known kind whose fields all read
    QString address;      // two upper-case hex digits; empty when unreadable
    QString kind;         // translated; empty: no kind could be told
    QStringList values;   // translated main values, in reading order
    QStringList problems; // translated: what is wrong with the text
};
