#pragma once

#include <QCoreApplication>

// The translation context of the bus monitor's readings of frames, shared by
// ExchangeDecoder and the request, reply and value readers it uses, so they
// need not include the decoder for its tr(). Only tr(); any thread.
class ExchangeTexts
{
    Q_DECLARE_TR_FUNCTIONS(ExchangeDecoder)

public:
    ExchangeTexts() = delete;
};
