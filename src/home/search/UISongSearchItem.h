#pragma once

#include <memory>
#include <string>

#include "engine/ui/widgets/ListCellView.h"
#include "framework/records/SongDataModel.h"

namespace engine {
struct Sprite;
}
namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

namespace Quofen::Tessiro::UI {

class UIStarDisplay;
class UISongTextureStore;

// A song tile of a search-board strip: cover, name, best stars and a lock
// for a song not owned; a tap plays it (after a rewarded ad when locked).
class UISongSearchItem : public engine::ui::ListCellView {
public:
    engine::Ref<engine::ui::Text> m_txtName;
    engine::Ref<engine::ui::Text> m_txtAuthor;
    engine::Ref<engine::ui::Image> m_imgDisk;
    engine::Ref<engine::GameObject> m_imgAds;
    engine::Ref<UIStarDisplay> m_starDisplay;
    engine::Ref<UISongTextureStore> m_textureStore;
    engine::Ref<engine::ui::Button> m_button;
    SongDataModel m_songData;
    std::string m_location;

    void Awake() override;
    void SetUp(const SongDataModel& song, std::shared_ptr<engine::Sprite> sprite, const std::string& location);
    void SetBackground(std::shared_ptr<engine::Sprite> sprite);
    void OnButtonPlay();

private:
    void Play();
};

} // namespace Quofen::Tessiro::UI
