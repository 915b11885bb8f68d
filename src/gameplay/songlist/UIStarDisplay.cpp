/*
 * Shows a song's best stars by giving each image the gold or grey sprite, with the count read from
 * the profile, or 0 without one.
 */
#include "gameplay/songlist/UIStarDisplay.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "gamedata/profile/ProfileManager.h"

namespace Quofen::Tessiro::UI {

void UIStarDisplay::DisplayStar(int star) {
    // Clamped to the three slots: 5 shows as 3, -1 as 0.
    m_shown = std::clamp(star, 0, static_cast<int>(imgStar.size()));
    for (int i = 0; i < static_cast<int>(imgStar.size()); ++i) {
        if (!imgStar[static_cast<std::size_t>(i)]) continue;
        imgStar[static_cast<std::size_t>(i)]->sprite = i < m_shown ? spriteStar : spriteStarGray;
    }
}

void UIStarDisplay::DisplaySongStar(int songID) {
    ProfileManager* profile = ProfileManager::TryGetInstance();
    DisplayStar(profile ? profile->Music_GetStarTaked(songID) : 0);
}

} // namespace Quofen::Tessiro::UI
