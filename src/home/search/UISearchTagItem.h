#pragma once
// A tag chip of the search board: a song tag that toggles between its
// plain and selected looks. Its tag is never searched.
#include <array>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "framework/records/SongTag.h"

namespace engine {
class GameObject;
struct Sprite;
}  // namespace engine
namespace engine::ui {
class Image;
}

namespace Quofen::Tessiro::UI {

class UIBoardSearch;

class UISearchTagItem : public engine::Behaviour {
public:
    engine::Ref<UIBoardSearch> m_listController;
    engine::Ref<engine::ui::Image> m_imgStatus;
    // [0] plain, [1] selected.
    std::array<std::shared_ptr<engine::Sprite>, 2> m_sprStatus;
    engine::Ref<engine::GameObject> m_objSelected;
    SongTag m_songTag = SongTag::None;
    bool m_isSelected = false;

    void ChangeStatus();
};

}  // namespace Quofen::Tessiro::UI
