#pragma once
// One row of a score board: medal or rank, avatar in its frame, flag, name,
// score and the premium mark. The battle ranking uses it for its rows too.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/widgets/ListCellView.h"
#include "framework/ports/LeaderboardRecords.h"

namespace engine {
struct Sprite;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Quofen::Tessiro::UI {

class UIPopUpLeaderboardUser : public engine::ui::ListCellView {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/UI_PopUp_LeaderBoard_User";

    engine::Ref<engine::ui::Image> m_bg;
    engine::Ref<engine::GameObject> m_objVIP;
    engine::Ref<engine::ui::Image> m_rankIcon;
    engine::Ref<engine::ui::Image> m_ava;
    engine::Ref<engine::ui::Image> m_frame;
    engine::Ref<engine::ui::Image> m_flag;
    engine::Ref<engine::ui::Text> m_textRank;
    engine::Ref<engine::ui::Text> m_textName;
    engine::Ref<engine::ui::Text> m_textScore;
    std::vector<std::shared_ptr<engine::Sprite>> m_bgSprites;
    std::shared_ptr<engine::Sprite> m_mineBgSprite;
    std::vector<std::shared_ptr<engine::Sprite>> m_rankIcons;
    // The medals share one drawn disk; the tint tells gold, silver and bronze.
    std::vector<engine::Color> m_rankColors;

    void SetData(const LeaderboardRecords::UserLeaderboardData& userData, bool isSlotMine, bool isForceMine);

    static std::string ShowRank(int userDataRank);
    static std::string ShortenName(const std::string& userDataUsername);
};

}  // namespace Quofen::Tessiro::UI
