#pragma once
// One player slot of the matching lobby: avatar, frame, name and battle
// points, or the empty placeholder while no one is there.
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "services/realtime/IRoomClient.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Quofen {

class UIPlayerMatching : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> imgAvatar;
    engine::Ref<engine::ui::Image> imgFrame;
    engine::Ref<engine::ui::Text> txtName;
    engine::Ref<engine::ui::Text> txtScore;
    engine::Ref<engine::GameObject> infoDefault;
    engine::Ref<engine::GameObject> frameDefault;

    // A room player (points, avatar and frame shown once all three are
    // published), or none for the placeholder.
    void SetUp(const services::realtime::RoomPlayer* player);
    void SetUp(const std::string& nickName, int32_t score, int32_t avatarID, int32_t frameID);

private:
    void ShowCard(bool shown);
    void ShowLooks(int32_t avatarID, int32_t frameID);
};

}  // namespace Quofen
