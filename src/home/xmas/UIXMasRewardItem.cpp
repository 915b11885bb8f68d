/*
 * Puts a sprite and a name into the cell's two widgets; a setter whose widget reference is empty
 * does nothing.
 */
#include "home/xmas/UIXMasRewardItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Quofen::Tessiro {

void UIXMasRewardItem::SetIcon(std::shared_ptr<engine::Sprite> icon)
{
    if (auto* image = m_imgIcon.Get())
        image->sprite = std::move(icon);
}

void UIXMasRewardItem::SetRewardName(const std::string& name)
{
    if (auto* text = m_txtRewardName.Get())
        text->SetText(name);
}

} // namespace Quofen::Tessiro
