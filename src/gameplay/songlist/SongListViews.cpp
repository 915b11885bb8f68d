/*
 * Builds song rows and song lists entirely in code. RegisterTemplates stores a builder per row
 * path; each builder runs BuildRow, which creates the widgets under a root object and hands them
 * to the row component in a neutral starting state. BuildList and BuildAlbumList register those
 * templates first, then put the scroller, the list component and the cover picker on one object
 * and give the list its row paths. Rows get their songs later, through SongListRows::MakeRow.
 */
#include "gameplay/songlist/SongListViews.h"

#include <string>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "engine/ui/widgets/RecyclingListView.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "framework/ui/theme/UIImageBlender.h"
#include "gameplay/songlist/SongArt.h"
#include "gameplay/ui/GameplayUi.h"
#include "gameplay/songlist/UISongItemNewList.h"
#include "gameplay/songlist/UISongTextureStore.h"
#include "gameplay/songlist/UIStarDisplay.h"
#include "gameplay/songlist/ZD_UISongList.h"
#include "gameplay/songlist/ZD_UISongListItem.h"

namespace Quofen::Tessiro::UI {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::FontStyle;
using engine::ui::IconGlyph;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;
using engine::ui::TextAnchor;
using engine::ui::UiFactory;
using engine::ui::UiStyle;

constexpr float DISK = 180;

// Templates gets this as its root factory because BuildRow relies on the root having a
// RectTransform.
GameObject* MakeUiRoot(const std::string& name, engine::Transform* parent) {
    return GameObject::CreateWith<RectTransform>(name, parent);
}

Text* Label(const char* name, engine::Transform* parent, const std::string& text, int size, Color color,
            Vector2 anchor, Vector2 at, Vector2 box, FontStyle style, TextAnchor align) {
    return Brevani::GameplayUi::Label(name, parent, text, size, color, anchor, at, box, style, align);
}

// The two tables are read with one index, and BuildRow adds the tags in this order, so entry 0 of
// a row's m_songDifficult is Easy and entry 3 is Extreme.
const char* DIFFICULTY_NAMES[] = {"Easy", "Medium", "Hard", "Extreme"};
const Color DIFFICULTY_COLOURS[] = {Color::Hex(0x2EC4B6), Color::Hex(0xFFC83D), Color::Hex(0xFF4F8B),
                                    Color::Hex(0x8A4FFF)};

// A play button whose face follows the home theme: the face takes the
// theme's sprite (its own edge drawn in), the button's darker edge only
// catches the taps.
UIImageBlender* ThemedFace(engine::ui::Button* button) {
    // A button whose target graphic is not an Image gets no blender: the result is null and its
    // edge keeps its colour.
    auto* face = dynamic_cast<Image*>(button->targetGraphic.Get());
    if (!face) return nullptr;
    if (auto* edge = button->gameObject()->GetComponent<Image>()) edge->color = Color::Hex(0xFFFFFF, 0.0f);
    face->rectTransform()->Stretch();
    auto* blender = face->gameObject()->AddComponent<UIImageBlender>();
    blender->image = face;
    return blender;
}

// One row: band, position, disk (the preview button) with its status marks,
// name, author, difficulty, stars, favourite, and the play buttons.
template <class Row>
void BuildRow(GameObject* root, bool newListen, bool daily, float cell = ZD_UISongList::CELL_SIZE) {
    // The band is 24 units shorter than the cell and centred in it, which leaves 12 above and
    // below; an album cell of 252 gives a band of 228.
    const float rowHeight = cell - 24;
    SongArt::EnsureRegistered();
    auto* row = root->AddComponent<Row>();
    auto* rt = root->GetComponent<RectTransform>();
    rt->sizeDelta = {UiStyle::POPUP_WIDTH, cell};

    RectTransform* band = UiFactory::CreatePanel("Band", rt, {UiStyle::POPUP_WIDTH, rowHeight},
                                                 daily ? Color::Hex(0xFFF4D6, 0.97f) : UiStyle::PANEL);
    band->SetAnchors({0, 0.5f}, {1, 0.5f});
    band->pivot = {0.5f, 0.5f};
    // The anchors now span the parent's width, so this x is added to that width: the band is inset
    // by one MARGIN on each side, whatever width CreatePanel was given.
    band->sizeDelta = {-2 * UiStyle::MARGIN, rowHeight};
    band->SetAnchoredPosition({0, 0});

    row->m_txtIndex = Label("Index", band, "1", UiStyle::BODY, UiStyle::TEXT_ON_PANEL_SECONDARY, {0, 0.5f}, {12, 0},
                            {72, 80}, FontStyle::Bold, TextAnchor::MiddleCenter);

    // The disk is the preview button.
    auto* diskButtonRect = UiFactory::CreateRect("ButtonListening", band);
    diskButtonRect->Place({0, 0.5f}, {88, 0}, {DISK, DISK});
    // A fully transparent image gives the button an area to hit. The disk and marks above it turn
    // raycastTarget off, so a tap on them lands here.
    Image* hit = diskButtonRect->gameObject()->AddComponent<Image>();
    hit->color = Color::Hex(0xFFFFFF, 0.0f);
    row->m_buttonListening = diskButtonRect->gameObject()->AddComponent<engine::ui::Button>();
    Image* disk = UiFactory::CreateImage("Disk", diskButtonRect, SongArt::DiskPath(0), Color::white(), {DISK, DISK});
    disk->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, {DISK, DISK});
    disk->raycastTarget = false;
    row->m_imgDisk = disk;
    const IconGlyph statusGlyphs[] = {IconGlyph::Play, IconGlyph::Pause, IconGlyph::Music};
    // Name, glyph and m_objListenStatus slot share the index: 0 normal, 1 listening, 2
    // downloading. The three marks lie on the same spot, so only the first starts active.
    for (int i = 0; i < 3; ++i) {
        const float size = newListen ? 88.0f : 72.0f;
        RectTransform* mark = UiFactory::CreateRect(i == 0 ? "StatusNormal" : i == 1 ? "StatusListening" : "StatusDownloading",
                                                    diskButtonRect);
        mark->Place({0.5f, 0.5f}, {0, 0}, {size, size});
        Image* back = UiFactory::CreateImage("Back", mark, engine::ui::UiArt::CIRCLE,
                                             i == 1 ? UiStyle::PRIMARY : Color::Hex(0x22223B, 0.7f), {size, size});
        back->rectTransform()->Stretch();
        back->raycastTarget = false;
        Image* icon = UiFactory::CreateIcon("Icon", mark, statusGlyphs[i], size * 0.55f, UiStyle::TEXT_ON_DARK);
        // The play glyph sits 3 units right of centre, the others exactly on it. An icon takes
        // 0.55 of its mark: 39.6 of 72, or 48.4 of 88.
        icon->rectTransform()->Place({0.5f, 0.5f}, {i == 0 ? 3.0f : 0.0f, 0}, {size * 0.55f, size * 0.55f});
        icon->raycastTarget = false;
        mark->gameObject()->SetActive(i == 0);
        row->m_objListenStatus[static_cast<std::size_t>(i)] = mark->gameObject();
    }

    // Comes to 88 + 180 + 32 = 300: the disk's left offset, its width and a gap. Everything from
    // the name to the favourite is measured from it, so moving the disk means changing the 88 both
    // here and in its Place call.
    const float textX = 88 + DISK + 32;
    row->m_txtSongName = Label("SongName", band, "", UiStyle::BODY, UiStyle::TEXT_ON_PANEL, {0, 1}, {textX, -36},
                               {440, 56}, FontStyle::Bold, TextAnchor::MiddleLeft);
    // With the pivot at the top left, offsets name that corner: the name box runs from 36 to 92
    // below the band's top, and the author starts at 96.
    row->m_txtSongName->rectTransform()->pivot = {0, 1};
    row->m_txtSongName->resizeTextForBestFit = true;
    row->m_txtSongName->resizeTextMinSize = UiStyle::SMALL;
    row->m_txtSongName->resizeTextMaxSize = UiStyle::BODY;
    row->m_txtAuthor = Label("Author", band, "", UiStyle::SMALL, UiStyle::TEXT_ON_PANEL_SECONDARY, {0, 1},
                             {textX, -96}, {440, 40}, FontStyle::Normal, TextAnchor::MiddleLeft);
    row->m_txtAuthor->rectTransform()->pivot = {0, 1};
    // All four tags share one position and start hidden; showing a difficulty means activating one
    // entry of m_songDifficult and leaving the rest off.
    for (int d = 0; d < 4; ++d) {
        Text* tag = Label(DIFFICULTY_NAMES[d], band, DIFFICULTY_NAMES[d], UiStyle::SMALL, DIFFICULTY_COLOURS[d],
                          {0, 1}, {textX, -132}, {160, 36}, FontStyle::Bold, TextAnchor::MiddleLeft);
        tag->rectTransform()->pivot = {0, 1};
        tag->gameObject()->SetActive(false);
        row->m_songDifficult.emplace_back(tag->gameObject());
    }
    // Stars of 48 with a gap of 8 go at x = 300, 356 and 412, ending at 460; the favourite starts
    // at 496.
    UIStarDisplay* stars = SongListViews::BuildStars(band, {0, 0}, {textX, 24}, 48);
    row->m_uiStar = stars;

    // Favourite, then the play buttons at the right edge.
    Image* heart = UiFactory::CreateImage("ButtonFavorite", band, SongArt::FAVORITE_OFF, Color::white(), {80, 80});
    heart->rectTransform()->Place({0, 0}, {textX + 196, 8}, {80, 80});
    auto* favorite = heart->gameObject()->AddComponent<engine::ui::Button>();
    favorite->targetGraphic = heart;
    row->m_btnFavorite = heart;
    // Slot 0 is the outline and slot 1 the filled heart, so the order matters to whoever indexes
    // this.
    row->m_sprFavorite = {engine::Resources::LoadSprite(SongArt::FAVORITE_OFF),
                          engine::Resources::LoadSprite(SongArt::FAVORITE_ON)};
    row->m_buttonFavorite = favorite;

    engine::ui::Button* play = UiFactory::CreateButton("ButtonPlay", band, "Play", engine::ui::ButtonStyle::Primary,
                                                       {180, UiStyle::BUTTON_SMALL});
    play->rectTransform()->Place({1, 0.5f}, {-UiStyle::MARGIN + 8, 0}, {180, UiStyle::BUTTON_SMALL});
    row->m_buttonPlay = play;
    row->m_btnPlay = play->gameObject();
    // Takes exactly the same place as the play button, so the two should not be active together;
    // this one starts hidden. Its built-in label is empty because the icon and text below replace
    // it.
    engine::ui::Button* ads = UiFactory::CreateButton("ButtonPlayAds", band, "", engine::ui::ButtonStyle::Secondary,
                                                      {180, UiStyle::BUTTON_SMALL});
    ads->rectTransform()->Place({1, 0.5f}, {-UiStyle::MARGIN + 8, 0}, {180, UiStyle::BUTTON_SMALL});
    Image* video = UiFactory::CreateIcon("Video", ads->transform(), IconGlyph::Video, 56, UiStyle::TEXT_ON_DARK);
    video->rectTransform()->Place({0.5f, 0.5f}, {-30, 0}, {56, 56});
    video->raycastTarget = false;
    Label("Label", ads->transform(), "Play", UiStyle::CAPTION, UiStyle::TEXT_ON_DARK, {0.5f, 0.5f}, {36, 0}, {90, 50},
          FontStyle::Bold, TextAnchor::MiddleCenter);
    row->m_buttonPlayAds = ads;
    row->m_btnPlayAds = ads->gameObject();
    ads->gameObject()->SetActive(false);
    row->btnPlayBlender = ThemedFace(play);
    row->btnAdsPlayBlender = ThemedFace(ads);

    // Decided at compile time: for other row types this block is discarded, so they need no
    // m_txtTime member.
    if constexpr (std::is_same_v<Row, UISongListItemDailyFree>) {
        RectTransform* tag = UiFactory::CreateRect("DailyTag", band);
        tag->Place({1, 1}, {-UiStyle::MARGIN + 8, 14}, {260, 52});
        Image* pill = UiFactory::CreateSliced("Pill", tag, engine::ui::UiArt::PILL, UiStyle::GOLD, {260, 52});
        pill->rectTransform()->Stretch();
        pill->raycastTarget = false;
        Label("Caption", tag, "DAILY FREE", UiStyle::SMALL, UiStyle::TEXT_ON_PANEL, {0.5f, 0.5f}, {0, 0}, {240, 44},
              FontStyle::Bold, TextAnchor::MiddleCenter);
        row->m_txtTime = Label("Time", band, "", UiStyle::SMALL, UiStyle::TEXT_ON_PANEL_SECONDARY, {1, 0}, {-UiStyle::MARGIN + 8, 30},
                               {300, 40}, FontStyle::Normal, TextAnchor::MiddleRight);
        row->m_txtTime->rectTransform()->pivot = {1, 0};
    }
}

// A path that already has a template is left alone, so RegisterTemplates can run again for each
// list that is built.
void Register(const char* path, engine::Templates::Builder builder) {
    if (!engine::Templates::Has(path)) engine::Templates::Register(path, std::move(builder), MakeUiRoot);
}

} // namespace

// The flags pick the larger preview marks and the daily band colour; the row type decides whether
// the tag and time exist. The album row alone passes its own cell size, which has to match what
// UISongItemNewList reports in GetCellViewSize.
void SongListViews::RegisterTemplates() {
    Register(ROW, [](GameObject* root) { BuildRow<ZD_UISongListItem>(root, false, false); });
    Register(ROW_NEW_LISTEN, [](GameObject* root) { BuildRow<ZD_UISongListItem>(root, true, false); });
    Register(ROW_ALBUM, [](GameObject* root) { BuildRow<ZD_UISongListItem>(root, false, false, UISongItemNewList::CELL_SIZE); });
    Register(ROW_DAILY, [](GameObject* root) { BuildRow<UISongListItemDailyFree>(root, false, true); });
    Register(ROW_DAILY_NEW_LISTEN, [](GameObject* root) { BuildRow<UISongListItemDailyFree>(root, true, true); });
}

engine::ui::RecyclingListView* SongListViews::BuildScroller(engine::Transform* parent, bool vertical) {
    auto* list = UiFactory::CreateScrollView("Scroller", parent, vertical)->gameObject()->AddComponent<engine::ui::RecyclingListView>();
    list->scrollDirection = vertical ? engine::ui::ListDirection::Vertical : engine::ui::ListDirection::Horizontal;
    return list;
}

// The display is added to the parent itself, and the stars stay grey until DisplayStar is called.
// Star s goes at at.x + s * (size + 8).
UIStarDisplay* SongListViews::BuildStars(engine::Transform* parent, Vector2 anchor, Vector2 at, float size) {
    SongArt::EnsureRegistered();
    auto* stars = parent->gameObject()->AddComponent<UIStarDisplay>();
    stars->spriteStar = engine::Resources::LoadSprite(SongArt::STAR_ON);
    stars->spriteStarGray = engine::Resources::LoadSprite(SongArt::STAR_OFF);
    for (int s = 0; s < 3; ++s) {
        Image* star = UiFactory::CreateImage("Star", parent, SongArt::STAR_OFF, Color::white(), {size, size});
        star->rectTransform()->Place(anchor, {at.x + (size + 8) * static_cast<float>(s), at.y}, {size, size});
        star->raycastTarget = false;
        stars->imgStar[static_cast<std::size_t>(s)] = star;
    }
    return stars;
}

// UseSongArt refills the sprites and their count, so the picker works whether or not Awake has
// run.
UISongTextureStore* SongListViews::AddCoverPicker(engine::GameObject* host) {
    auto* covers = host->AddComponent<UISongTextureStore>();
    covers->UseSongArt();
    return covers;
}

ZD_UISongList* SongListViews::BuildList(engine::Transform* parent, bool manualSetup) {
    RegisterTemplates();
    engine::ui::RecyclingListView* scroller = BuildScroller(parent, true);
    auto* list = scroller->gameObject()->AddComponent<ZD_UISongList>();
    // Needs setting before Start runs: with false, Start fills the list with the CatSong songs.
    list->m_isManualSetup = manualSetup;
    list->m_scroller = scroller;
    list->m_textureSong = AddCoverPicker(scroller->gameObject());
    list->m_songCellView = ROW;
    list->m_songCellView2 = ROW_NEW_LISTEN;
    list->m_songDailyCellView = ROW_DAILY;
    list->m_songDailyCellView2 = ROW_DAILY_NEW_LISTEN;
    return list;
}

} // namespace Quofen::Tessiro::UI

namespace Quofen::Tessiro::UI {

UISongItemNewList* SongListViews::BuildAlbumList(engine::Transform* parent) {
    RegisterTemplates();
    engine::ui::RecyclingListView* scroller = BuildScroller(parent, true);
    auto* list = scroller->gameObject()->AddComponent<UISongItemNewList>();
    // Start then only initialises; the list stays empty until a caller runs SetUp with songs.
    list->m_isManualSetup = true;
    list->m_scroller = scroller;
    list->m_textureSong = AddCoverPicker(scroller->gameObject());
    list->m_songCellView = ROW_ALBUM;
    return list;
}

} // namespace Quofen::Tessiro::UI
