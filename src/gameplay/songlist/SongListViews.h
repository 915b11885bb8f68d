#pragma once
// The song row templates (classic and new-preview looks, each with its daily
// variant) and a builder for a song list's scroll view, in the shared look.
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}
namespace engine::ui {
class RecyclingListView;
}

namespace Quofen::Tessiro::UI {

class UISongItemNewList;
class ZD_UISongList;
class UISongTextureStore;
class UIStarDisplay;

class SongListViews {
public:
    static constexpr const char* ROW = "Prefabs/SongList/UISongListItem";
    static constexpr const char* ROW_NEW_LISTEN = "Prefabs/SongList/UISongListItem_NewListen";
    static constexpr const char* ROW_ALBUM = "Prefabs/SongList/UISongItemNew";
    static constexpr const char* ROW_DAILY = "Prefabs/SongList/UISongListItemDailyFree";
    static constexpr const char* ROW_DAILY_NEW_LISTEN = "Prefabs/SongList/UISongListItemDailyFree_NewListen";

    static void RegisterTemplates();

    // A vertical recycling list filling `parent`, with its cover picker.
    // The list's templates are set; it fills itself on start unless manual.
    static ZD_UISongList* BuildList(engine::Transform* parent, bool manualSetup);
    // The scroll view pieces any song list uses: a masked viewport over
    // `parent` with a content rectangle and the recycling list on it.
    static engine::ui::RecyclingListView* BuildScroller(engine::Transform* parent, bool vertical);
    // The album detail's list (rows of 252).
    static UISongItemNewList* BuildAlbumList(engine::Transform* parent);
    // Three stars in a row from `at`, placed by `anchor`.
    static UIStarDisplay* BuildStars(engine::Transform* parent, engine::Vector2 anchor, engine::Vector2 at, float size);
    static UISongTextureStore* AddCoverPicker(engine::GameObject* host);
};

} // namespace Quofen::Tessiro::UI
