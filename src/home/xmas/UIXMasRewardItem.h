#pragma once
// A preview cell of a Christmas prize: its picture and its name.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
struct Sprite;
}
namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace Quofen::Tessiro {

class UIXMasRewardItem : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> m_imgIcon;
    engine::Ref<engine::ui::Text> m_txtRewardName;

    void SetIcon(std::shared_ptr<engine::Sprite> icon);
    void SetRewardName(const std::string& name);
};

} // namespace Quofen::Tessiro
