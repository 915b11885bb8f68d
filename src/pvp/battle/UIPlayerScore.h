#pragma once
// One player card of the battle header: avatar, frame, name and live score,
// the reaction that pops up when the lead changes or holds, the knock-out
// mark and the grey of a player whose game is over.
#include <array>
#include <memory>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "pvp/battle/IngameEmojiType.h"
#include "pvp/battle/PhotonPlayerModel.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Quofen {

class GrayscaleController;

class UIPlayerScore : public engine::Behaviour {
public:
    static constexpr float EMOJI_SHOWN_SECONDS = 1.5f;

    engine::Ref<engine::ui::Image> imgAvatar;
    engine::Ref<engine::ui::Image> imgFrame;
    engine::Ref<engine::ui::Text> txtName;
    engine::Ref<engine::ui::Text> txtScore;
    engine::Ref<engine::GameObject> transEmoji;
    // The two emoji sets: numbers up to EMOJI_DA, and the ones above. Each
    // view shows its emoji by name in its text.
    engine::Ref<engine::GameObject> animDA;
    engine::Ref<engine::GameObject> animTnu;
    engine::Ref<engine::ui::Text> txtEmojiDA;
    engine::Ref<engine::ui::Text> txtEmojiTnu;
    std::array<int, INGAME_EMOJI_KINDS> ingameEmojiIndexs{};
    engine::Ref<engine::GameObject> animKO;
    engine::Ref<GrayscaleController> grayscale;
    std::shared_ptr<PhotonPlayerModel> playerModel;
    bool isWinner = false;
    float nextTimeToShowEmoji = 0;
    float nextTimeToRepeatRanking = 0;

    void SetUp(std::shared_ptr<PhotonPlayerModel> model);
    void UpdateScore(int32_t newScore);
    void DisplayScore(int32_t newScore, bool winner);
    void ShowEndResult(IngameEmojiType emojiType);
    void ShowEmoji(IngameEmojiType emojiType, bool isEndGame);
    const PhotonPlayerModel* Player() const { return playerModel.get(); }

    // Numbers the cards can show: 1 to TOTAL_EMOJI.
    static bool IsShownEmoji(int number);
    // The reaction last shown (none yet: nullopt), for the header's tests.
    std::optional<IngameEmojiType> LastEmoji() const { return m_lastEmoji; }
    int EmojiShows() const { return m_emojiShows; }

private:
    std::optional<IngameEmojiType> m_lastEmoji;
    int m_emojiShows = 0;
};

}  // namespace Quofen
