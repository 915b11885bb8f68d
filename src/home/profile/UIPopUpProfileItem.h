#pragma once
// One avatar or frame cell of the profile boards: its picture (locked or
// not), the preview mark and the in-use mark; a tap hands its item back.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "gamedata/items/UserProfileItem.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
}

namespace Quofen::Tessiro::UI {

class UIPopUpProfileItem : public engine::Behaviour {
public:
    using OnClick = std::function<void(const UserProfileItem& item)>;

    engine::Ref<engine::ui::Image> m_imgItem;
    engine::Ref<engine::GameObject> m_objSelected;
    engine::Ref<engine::GameObject> m_objInUse;

    void Setup(OnClick onClick, const UserProfileItem& item, bool isUnlock, bool isSelected, bool isInUse);
    void OnButtonSelectItem();

    const UserProfileItem& Item() const { return m_itemData; }

private:
    UserProfileItem m_itemData;
    OnClick m_onClick;
};

}  // namespace Quofen::Tessiro::UI
