#pragma once
// The two ad-wait overlays in the house look, on their own top canvas under
// the manager's object (so they outlive scene changes with it).
namespace Quofen {

class LoadingScreenManager;

class LoadingScreenViews {
public:
    static constexpr int OVERLAY_CANVAS_ORDER = 500;
    // Builds both overlays (hidden) and hands them to the manager.
    static void Build(LoadingScreenManager* manager);
};

}  // namespace Quofen
