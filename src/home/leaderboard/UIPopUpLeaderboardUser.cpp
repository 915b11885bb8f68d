/*
 * Fills one ranking row from a user record, both for list rows and for the player's pinned row.
 * SetData first sets the art that depends on rank, where the two kinds differ, then the look,
 * texts and premium mark they share. A list row may be filled again with another user, so the
 * medal and the rank label are switched both on and off.
 */
#include "home/leaderboard/UIPopUpLeaderboardUser.h"

#include <random>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamedata/profile/ProfileManager.h"
#include "home/leaderboard/LeaderboardRanking.h"

namespace Quofen::Tessiro::UI {

namespace {

// A row without a chosen look still shows one of the first nine.
int32_t LookOrRandom(int32_t id) {
    // Seeded once and shared by later calls. The draw is not stored, so a row whose id is -1 may
    // change its look when it is filled again.
    static std::mt19937 random{std::random_device{}()};
    if (id != -1) return id;
    return std::uniform_int_distribution<int32_t>(0, 8)(random);
}

void Show(engine::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

// Art that is not there yet leaves the place empty rather than white.
void ShowSprite(engine::ui::Image* image, const std::string& path) {
    if (!image) return;
    image->SetEnabled(!path.empty() && image->SetSprite(path));
}

}  // namespace

void UIPopUpLeaderboardUser::SetData(const LeaderboardRecords::UserLeaderboardData& userData, bool isSlotMine,
                                     bool isForceMine) {
    const int32_t rank = userData.rank;
    if (!isSlotMine) {
        const bool medal = rank >= 1 && rank <= 3;
        // Rank 3 gives index 2. Rank 57 has no medal and takes index 1, so its background is
        // m_bgSprites[1], the same as for rank 2.
        const std::size_t index = medal ? static_cast<std::size_t>(rank - 1) : 1;
        if (engine::ui::Image* icon = m_rankIcon.Get()) {
            icon->gameObject()->SetActive(medal);
            if (medal && index < m_rankIcons.size()) icon->sprite = m_rankIcons[index];
            if (medal && index < m_rankColors.size()) icon->color = m_rankColors[index];
        }
        if (engine::ui::Image* bg = m_bg.Get(); bg && index < m_bgSprites.size()) bg->sprite = m_bgSprites[index];
        if (engine::ui::Text* text = m_textRank.Get()) text->gameObject()->SetActive(!medal);
    } else if (rank > 1 || isForceMine) {
        // A pinned row that is neither forced nor ranked below first keeps the background it has.
        if (engine::ui::Image* bg = m_bg.Get(); bg && m_mineBgSprite) bg->sprite = m_mineBgSprite;
    }

    const auto* profile = ProfileManager::TryGetInstance();
    if (profile) {
        ShowSprite(m_ava.Get(), profile->GetUserAvatar(LookOrRandom(userData.avatarID)));
        ShowSprite(m_frame.Get(), profile->GetUserFrame(LookOrRandom(userData.frameID)));
        ShowSprite(m_flag.Get(), profile->GetUserFlag(userData.countryCode));
    }
    // Written for medal rows too, although their label was hidden above.
    if (engine::ui::Text* text = m_textRank.Get()) text->SetText(ShowRank(rank));
    if (engine::ui::Text* text = m_textName.Get())
        text->SetText(ShortenName(userData.displayName.empty() ? userData.username : userData.displayName));
    if (engine::ui::Text* text = m_textScore.Get()) text->SetText(std::to_string(userData.score));
    Show(m_objVIP.Get(), userData.isVIP);
}

std::string UIPopUpLeaderboardUser::ShowRank(int userDataRank) { return LeaderboardRanking::ShowRank(userDataRank); }

std::string UIPopUpLeaderboardUser::ShortenName(const std::string& userDataUsername) {
    return LeaderboardRanking::ShortenName(userDataUsername);
}

}  // namespace Quofen::Tessiro::UI
