#pragma once

// The value of one base-16 digit, either case; -1 for anything else. Shared
// by the reply decoder and the log reader, which both read hex text strictly
// (no blanks, signs or prefixes).
constexpr int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}
