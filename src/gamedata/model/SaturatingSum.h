#pragma once

#include <cstdint>
#include <limits>

namespace Quofen {

// The sum of one int32 member over a list, held at the int32 limits instead
// of overflowing: stored values are outside input, and a hand-edited record
// must not make a total wrap round or be undefined.
template <class List, class Record>
int32_t SaturatingSum(const List& list, int32_t Record::*member)
{
    constexpr int64_t LOW = std::numeric_limits<int32_t>::min();
    constexpr int64_t HIGH = std::numeric_limits<int32_t>::max();
    int64_t total = 0;
    for (const auto& record : list) {
        total += record.*member;
        if (total > HIGH)
            total = HIGH;
        else if (total < LOW)
            total = LOW;
    }
    return static_cast<int32_t>(total);
}

} // namespace Quofen
