#pragma once
// Registers the Christmas event's templates: the event popup with its claw
// machine, the reward popup, the candy popup and the tutorial popup.
#include <memory>

namespace engine::anim {
class SkeletonData;
}

namespace Quofen::Tessiro {

class XMasViews {
public:
    static void RegisterTemplates();

    // The skeletal animations, built in code.
    static std::shared_ptr<engine::anim::SkeletonData> ClawAnimation();
    static std::shared_ptr<engine::anim::SkeletonData> ShuffleAnimation();
    static std::shared_ptr<engine::anim::SkeletonData> HookAnimation();
    static std::shared_ptr<engine::anim::SkeletonData> EggAnimation();

    // The prizes of the shipped event.
    static constexpr int32_t CANDY_QUANTITY = 6;
    static constexpr int32_t XMAS_SONG_ALBUM_ID = 6;
};

} // namespace Quofen::Tessiro
