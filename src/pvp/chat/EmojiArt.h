#pragma once
// The quick-chat emoji: numbers 1 to 20 in two sets (1 to 10 round faces,
// 11 to 20 cat faces), each a sprite "Emoji/N" and, in one shared skeletal
// description, a skin and a looping animation named "N". A view is a
// skeletal animation whose one part, "Face", wears the skin.
#include <memory>
#include <string>

namespace engine::ui {
class RectTransform;
}
namespace engine::anim {
class SkeletonAnimation;
class SkeletonData;
}  // namespace engine::anim

namespace Quofen {

class EmojiArt {
public:
    static constexpr const char* FACE_PART = "Face";

    // "Emoji/N".
    static std::string SpritePath(int number);
    // Registers the twenty sprites (again for each new App, as the shared art).
    static void EnsureRegistered();
    // The skins and animations "1" to "20".
    static std::shared_ptr<engine::anim::SkeletonData> Data();
    // A view of `size` units square under `parent`.
    static engine::anim::SkeletonAnimation* BuildView(engine::ui::RectTransform* parent, const std::string& name, float size);
    // Dresses the view as emoji `number` and loops its animation on track 0.
    static void Show(engine::anim::SkeletonAnimation* view, int number);
};

}  // namespace Quofen
