#pragma once

#include <QCoreApplication>

// The translation context of the device's condition texts: states, loop,
// earth and amplifier texts (PxuDecoding) and whatever else names what a PXU
// reports. Readers that compare a shown text with one of these translate it
// in this context too. Only tr(); any thread.
class PxuTexts
{
    Q_DECLARE_TR_FUNCTIONS(PxuTexts)

public:
    PxuTexts() = delete;
};
