#pragma once

namespace Quofen::Brevani {

// Where tile generation draws its columns from, so tests can fix the draws.
class ITileRandom {
public:
    virtual ~ITileRandom() = default;
    // A uniformly drawn integer in [minInclusive, maxExclusive).
    virtual int Range(int minInclusive, int maxExclusive) = 0;
};

} // namespace Quofen::Brevani
