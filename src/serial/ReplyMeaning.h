#pragma once

#include "PayloadMeaning.h"

#include <QByteArray>

// Reads a reply text (address, header, fields) into its kind and its main
// values, decoded by the engine's own decoders. The kind comes from the
// request it answers (requestText, a command text "FE..."), or, without
// one, from the reply's own header where it is the usual one, else from
// its length (header characters are the PXU's own).
// Stateless; any thread.
class ReplyMeaning
{
public:
    static PayloadMeaning read(const QByteArray &reply, const QByteArray &requestText = QByteArray());
};
