#pragma once
// Stand-in for the home page's song lists until they are built: the first
// songs of the catalogue, each with a Play button, so home stays playable.
namespace engine::ui {
class RectTransform;
}

namespace Quofen::Tessiro::UI {

class HomeSongListStandIn {
public:
    static constexpr int ROWS = 6;
    // Fills `area` (a stretched rectangle) with the rows.
    static void Build(engine::ui::RectTransform* area);
};

}  // namespace Quofen::Tessiro::UI
