#include "pvp/battle/BattleRandom.h"

#include <cmath>

namespace Quofen {

std::mt19937& BattleRandom::Engine() {
    static std::mt19937 random{std::random_device{}()};
    return random;
}

void BattleRandom::Seed(uint32_t seed) { Engine().seed(seed); }

int BattleRandom::Range(int from, int to) { return std::uniform_int_distribution<int>(from, to)(Engine()); }

float BattleRandom::Uniform01() {
    // Closed at the top as well: the next float after 1 keeps 1 reachable.
    return std::uniform_real_distribution<float>(0.0f, std::nextafter(1.0f, 2.0f))(Engine());
}

int BattleRandom::Toward(int d) {
    if (d > 0) return Range(0, d - 1);
    if (d < 0) return Range(d + 1, 0);
    return 0;
}

}  // namespace Quofen
