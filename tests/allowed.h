#pragma once
// The problems each rule may produce, written out as plain conditions on the two
// numbers: what the tests check every drawn problem against.
#include "catalogue/exercisekind.h"

namespace fixture {

inline bool allowed(const ProblemRule &rule, int a, int b)
{
    const int n = rule.limit;
    switch (rule.rule) {
    case DrawRule::SumBelow:
        return a >= 1 && b >= 1 && a + b < n;
    case DrawRule::DifferenceBelow:
        return b >= 1 && a > b && a <= n - 1;
    case DrawRule::BridgeSum30: // tens 0 or 10, units adding up to 11 or more
        return (a / 10 == 0 || a / 10 == 1) && b >= 0 && b <= 9 && a % 10 + b >= 11;
    case DrawRule::BridgeDifference30: // tens 10 or 20, units of a below b, adding up to 11 or more
        return (a / 10 == 1 || a / 10 == 2) && b >= 0 && b <= 9 && a % 10 < b && a % 10 + b >= 11;
    case DrawRule::TensPlusUnits:
    case DrawRule::TensMinusUnits:
        return a % 10 == 0 && a >= 10 && a <= 90 && b >= 1 && b <= 9;
    case DrawRule::TensPlusTens:
        return a % 10 == 0 && b % 10 == 0 && a >= 10 && b >= 0 && b <= 80 && a + b <= 90;
    case DrawRule::TensMinusTens:
        return a % 10 == 0 && b % 10 == 0 && b >= 10 && a > b && a <= 90;
    case DrawRule::TwoDigitPlusTens:
        return a >= 11 && a <= 99 && a % 10 != 0 && b % 10 == 0 && b >= 10 && a / 10 + b / 10 <= 9;
    case DrawRule::TwoDigitMinusTens:
        return a <= 99 && a % 10 != 0 && b % 10 == 0 && b >= 10 && a / 10 > b / 10;
    case DrawRule::TwoDigitPlusUnits:
        return a >= 11 && a <= 99 && a % 10 != 0 && b >= 1 && b <= 9 && a % 10 + b <= 9;
    case DrawRule::TwoDigitMinusUnits:
        return a >= 11 && a <= 99 && b >= 1 && b <= 9 && a % 10 > b;
    }
    return false;
}

} // namespace fixture
