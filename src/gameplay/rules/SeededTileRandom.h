#pragma once

#include "gameplay/rules/ITileRandom.h"

#include <cstdint>
#include <random>

namespace Quofen::Brevani {

class SeededTileRandom final : public ITileRandom {
public:
    explicit SeededTileRandom(std::uint32_t seed);
    // Seeded from the system's random device: for play, not for tests.
    static SeededTileRandom FromDevice();

    int Range(int minInclusive, int maxExclusive) override;

private:
    std::mt19937 m_engine;
};

} // namespace Quofen::Brevani
