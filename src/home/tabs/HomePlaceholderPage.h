#pragma once
// A page whose own screen is not in the game yet: the page's caption on
// the home background, so the bar can still slide to it.
#include <string>

namespace engine::ui {
class RectTransform;
}
namespace engine {
class Transform;
}

namespace Quofen::Tessiro::UI {

class HomePlaceholderPage {
public:
    static engine::ui::RectTransform* Build(engine::Transform* parent, const std::string& caption);
};

}  // namespace Quofen::Tessiro::UI
