/*
 * Fills one player slot and switches it between the card and the placeholder. Both SetUp forms
 * write the texts, fetch the pictures through the profile and show the card last. Each widget
 * reference is optional, and a missing one is skipped.
 */
#include "pvp/matching/UIPlayerMatching.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamedata/profile/ProfileManager.h"
#include "pvp/PvPConstant.h"

namespace Quofen {
namespace {

// Gives null when the key is absent and also when the value is of another type. The pointer leads
// into the table, so it must not outlive the entry.
const int32_t* IntProperty(const services::realtime::PropertyTable& props, const char* key) {
    auto it = props.find(key);
    return it == props.end() ? nullptr : std::get_if<int32_t>(&it->second);
}

}  // namespace

// The texts and the placeholder are switched as opposites, so one of the two is shown at a time.
// The avatar and frame images are not touched here.
void UIPlayerMatching::ShowCard(bool shown) {
    if (engine::ui::Text* t = txtName.Get()) t->gameObject()->SetActive(shown);
    if (engine::ui::Text* t = txtScore.Get()) t->gameObject()->SetActive(shown);
    if (engine::GameObject* o = infoDefault.Get()) o->SetActive(!shown);
    if (engine::GameObject* o = frameDefault.Get()) o->SetActive(!shown);
}

void UIPlayerMatching::ShowLooks(int32_t avatarID, int32_t frameID) {
    // The profile turns the ids into resource paths; without it the pictures stay as they were.
    ProfileManager* profile = ProfileManager::TryGetInstance();
    if (!profile) return;
    // Art that is not there leaves the slot's own drawing in place.
    auto show = [](engine::ui::Image* image, const std::string& path) {
        if (!image || path.empty()) return;
        if (auto sprite = engine::Resources::LoadSprite(path)) image->sprite = sprite;
    };
    show(imgAvatar.Get(), profile->GetUserAvatar(avatarID));
    show(imgFrame.Get(), profile->GetUserFrame(frameID));
}

void UIPlayerMatching::SetUp(const services::realtime::RoomPlayer* player) {
    if (!player) {
        ShowCard(false);
        return;
    }
    if (engine::ui::Text* t = txtName.Get()) t->SetText(player->NickName);
    const auto& props = player->CustomProperties;
    const int32_t* points = IntProperty(props, PvPConstant::CustomPlayer_TotalPoint);
    const int32_t* avatar = IntProperty(props, PvPConstant::CustomPlayer_AvatarID);
    const int32_t* frame = IntProperty(props, PvPConstant::CustomPlayer_FrameID);
    // Points and pictures change together or not at all. A player with an incomplete table still
    // gets a name and a visible card, and a later SetUp can fill in the rest.
    if (points && avatar && frame) {
        if (engine::ui::Text* t = txtScore.Get()) t->SetText(std::to_string(*points));
        ShowLooks(*avatar, *frame);
    }
    ShowCard(true);
}

void UIPlayerMatching::SetUp(const std::string& nickName, int32_t score, int32_t avatarID, int32_t frameID) {
    if (engine::ui::Text* t = txtName.Get()) t->SetText(nickName);
    if (engine::ui::Text* t = txtScore.Get()) t->SetText(std::to_string(score));
    ShowLooks(avatarID, frameID);
    ShowCard(true);
}

}  // namespace Quofen
