#pragma once

#include <QtGlobal>

// Wire behaviour of the whole bus. Rates are probabilities from 0 to 1.
struct SimBusFaults
{
    bool pacing = false; // pace both directions at `baudRate`, 10 bits a byte
    int baudRate = 9600;
    int latencyMs = 0;           // extra delay before each answer, real milliseconds
    double dropRate = 0.0;       // chance that an answer is not sent at all
    double corruptionRate = 0.0; // chance, per byte of an answer, that one of its bits flips
    double damageRate = 0.0;     // chance, per answer, that one bit of one of its bytes flips
    double noiseRate = 0.0;      // chance that 1 to 4 noise bytes precede an answer
};
