#pragma once
// Registers the profile's templates: the popup, its avatar and frame cells
// and the edit-name dialog.
namespace Quofen::Tessiro::UI {

class ProfileTemplates {
public:
    static constexpr const char* AVATAR_CELL = "Prefabs/Profile/UI_ProfileAvatarItem";
    static constexpr const char* FRAME_CELL = "Prefabs/Profile/UI_ProfileFrameItem";

    static void RegisterAll();
};

}  // namespace Quofen::Tessiro::UI
