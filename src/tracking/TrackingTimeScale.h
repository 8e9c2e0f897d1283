#pragma once

// Every interval of a tracking run goes through here. Production runs use
// the real intervals; tests divide all of them by one factor so a whole run
// takes seconds while every interval keeps its proportion to the others.
// GUI thread only.
class TrackingTimeScale
{
public:
    // Tests only. A divisor of 1 (the default) keeps the real intervals.
    static void setDivisor(double divisor);
    static double divisor();

    // productionMs divided by the divisor, at least 1 ms.
    static int interval(int productionMs);
};
