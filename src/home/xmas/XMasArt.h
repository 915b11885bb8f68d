#pragma once
// The Christmas event's own art, drawn in code in the shared look: eggs in
// the claw machine's five colours (whole, and the two halves that open),
// the candy, the claw, the hint arrow, the sparkle and the two reward
// backgrounds.
#include <string>

#include "gameplay/ui/CandyArt.h"

namespace Quofen::Tessiro {

class XMasArt {
public:
    static constexpr const char* CANDY = Brevani::CandyArt::CANDY;
    static constexpr const char* CLAW = "XMas/claw";
    static constexpr const char* POINTER = "XMas/pointer";
    static constexpr const char* SPARKLE = "XMas/sparkle";
    static constexpr const char* BG_NORMAL = "XMas/bg_normal";
    static constexpr const char* BG_MORE_CANDY = "XMas/bg_more_candy";

    // "XMas/egg_do" and so on, for the colour names of the claw machine.
    static std::string EggPath(const std::string& colour);
    static std::string EggTopPath(const std::string& colour);
    static std::string EggBottomPath(const std::string& colour);

    static void EnsureRegistered();
};

} // namespace Quofen::Tessiro
