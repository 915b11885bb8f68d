#pragma once
// The matching lobby's template (and the battle dialog's, which the
// framework draws, and the battle scene's popups), in the house look.
#include <string>

namespace engine::ui {
class RectTransform;
}

namespace Quofen {

class UIPlayerMatching;

class MatchingTemplates {
public:
    // Idempotent.
    static void RegisterAll();
    // A lobby player slot at `x` from the centre of `parent`'s top.
    static UIPlayerMatching* BuildSlot(engine::ui::RectTransform* parent, const std::string& name, float x);
};

}  // namespace Quofen
