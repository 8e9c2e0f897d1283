#pragma once

// Every interval of a tracking run goes through one of these. Production
// runs use the real intervals (divisor 1); tests hand the counter and the
// window a larger divisor so a whole run takes seconds while every interval
// keeps its proportion to the others. A plain value, copied by its users.
class TrackingTimeScale
{
public:
    // A divisor that is not positive counts as 1.
    explicit TrackingTimeScale(double divisor = 1.0);

    double divisor() const { return m_divisor; }

    // productionMs divided by the divisor, at least 1 ms.
    int interval(int productionMs) const;

private:
    double m_divisor;
};
