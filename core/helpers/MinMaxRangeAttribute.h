#pragma once
// The limits of a value range a tuning field may take (for editors and checks).
struct MinMaxRangeAttribute {
    float minLimit;
    float maxLimit;
    constexpr MinMaxRangeAttribute(float minLimit, float maxLimit) : minLimit(minLimit), maxLimit(maxLimit) {}
};
