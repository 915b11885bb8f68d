#include "gameplay/dormant/UIMainGameSongPercent.h"

#include "engine/ui/widgets/Slider.h"

namespace Quofen::Brevani {

void UIMainGameSongPercent::UpdatePercent(float percent) {
    if (m_sliSongPercent) m_sliSongPercent->SetValue(percent);
}

} // namespace Quofen::Brevani
