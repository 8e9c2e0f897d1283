#pragma once

#include <QString>

// The display texts of a port reading and of a shorted port, shared by the
// engine's data rows and the decoded bus lines so both show one reading
// alike. Translated in the context of the data rows ("SerialProcessor").
// Stateless; any thread.
class PortReadingText
{
public:
    // "23.5 V" from raw millivolts.
    static QString voltage(quint16 millivolts);
    // "12.3 mA" from hundredths of a milliampere.
    static QString current(qint16 hundredthsMilliampere);
    // "Short" (1) or "Short(memory)" (2); empty for any other state.
    static QString shortCircuit(quint8 shortState);
};
