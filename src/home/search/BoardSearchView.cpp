/*
 * Builds the search page, its tiles and album popups, and the home page's song list entirely in
 * code. RegisterTemplates files the builders under paths; when a template is instantiated, its
 * builder receives a bare root, adds the widgets and stores pointers to them in the fields of the
 * components that run the page. Behaviour stays in those components: this code lays out, links and
 * connects clicks. The board is a search field above four stacked panels, which start hidden and
 * share the same space. Positions are counted from the top edge with negative y, on a layout 1080
 * wide.
 */
#include "home/search/BoardSearchView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "engine/ui/art/UiArt.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/RecyclingListView.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "framework/config/GameDataFilePath.h"
#include "gameplay/songlist/SongArt.h"
#include "gameplay/songlist/SongListViews.h"
#include "gameplay/songlist/UISongItemNewList.h"
#include "gameplay/songlist/UISongTextureStore.h"
#include "gameplay/songlist/UIStarDisplay.h"
#include "gameplay/songlist/ZD_UISongList.h"
#include "gameplay/ui/GameplayUi.h"
#include "home/albums/UIPopUpAlbumDetail.h"
#include "home/albums/UIPopUpAlbumPoster.h"
#include "home/albums/UISongAlbumItem.h"
#include "home/albums/UISongAlbumListScoller.h"
#include "home/albums/UISongAlbumListTag.h"
#include "home/albums/UISongAlbumSearchListHorizontal.h"
#include "home/search/UIBoardSearch.h"
#include "home/search/UISongListSearchName.h"
#include "home/search/UISongListTag.h"
#include "home/search/UISongSearchItem.h"
#include "home/search/UISongSearchListHorizontal.h"
#include "home/search/UISongSearchTypeItem.h"
#include "home/songs/UIHomeSongList.h"
#include "home/widgets/UIButton.h"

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
using engine::ui::UiArt;
using engine::ui::UiFactory;
using engine::ui::UiStyle;

// Used for the field and again for the top of the panels below it, so both move together when it
// changes.
constexpr float FIELD_HEIGHT = 120;
// Both the height of a strip and the step from one strip to the next. The 80 kept for the title
// leaves 430 for tiles, enough for the 400 of a song tile.
constexpr float STRIP_HEIGHT = 510;
// Side of the square cover. Names and stars are placed relative to it, so a new value moves them
// too, but the tile heights of 400 and 380 are written separately.
constexpr float TILE = 300;

// Gives the root a RectTransform before the builder runs. The builders fetch it and use it without
// a null test.
GameObject* MakeUiRoot(const std::string& name, engine::Transform* parent) {
    return GameObject::CreateWith<RectTransform>(name, parent);
}

Text* Label(const char* name, engine::Transform* parent, const std::string& text, int size, Color color,
            Vector2 anchor, Vector2 at, Vector2 box, FontStyle style = FontStyle::Bold,
            TextAnchor align = TextAnchor::MiddleLeft) {
    return Brevani::GameplayUi::Label(name, parent, text, size, color, anchor, at, box, style, align);
}

// A panel header: back button and title.
Text* Header(RectTransform* panel, engine::ui::Button** back) {
    *back = UiFactory::CreateIconButton("ButtonClose", panel, IconGlyph::Back, UiStyle::BUTTON_SMALL, UiStyle::PANEL,
                                        UiStyle::TEXT_ON_PANEL);
    (*back)->rectTransform()->Place({0, 1}, {UiStyle::MARGIN, -16}, {UiStyle::BUTTON_SMALL, UiStyle::BUTTON_SMALL});
    // The title begins 32 past the back button and has the same top and height, so the two line
    // up. It is returned empty for the caller to fill.
    return Label("Title", panel, "", UiStyle::SCREEN_TITLE - 12, UiStyle::TEXT_ON_DARK, {0, 1},
                 {UiStyle::MARGIN + UiStyle::BUTTON_SMALL + 32, -16}, {700, UiStyle::BUTTON_SMALL});
}

// Panels are created inactive, and BuildBoard does not switch one on; whoever shows a panel has to
// activate it.
RectTransform* Panel(const char* name, RectTransform* parent) {
    RectTransform* panel = UiFactory::CreateFill(name, parent);
    panel->gameObject()->SetActive(false);
    return panel;
}

// Fills the panel except for the given distance at the top, which is left for a header.
RectTransform* ListArea(RectTransform* panel, float top) {
    RectTransform* area = UiFactory::CreateRect("Area", panel);
    area->Stretch(0, 0, top, 0);
    return area;
}

// The song tile of a strip.
void BuildSongTile(GameObject* root) {
    // Asked for here as well, so the tile does not depend on another builder having run first.
    SongArt::EnsureRegistered();
    auto* tile = root->AddComponent<UISongSearchItem>();
    auto* rt = root->GetComponent<RectTransform>();
    rt->sizeDelta = {UISongSearchListHorizontal::CELL_SIZE, 400};
    // An image with zero alpha covers the whole tile and gives the button a surface to catch taps,
    // including the space around the cover.
    Image* hit = root->AddComponent<Image>();
    hit->color = Color::Hex(0xFFFFFF, 0.0f);
    tile->m_button = root->AddComponent<engine::ui::Button>();
    Image* cover = UiFactory::CreateImage("Disk", rt, SongArt::CoverPath(1), Color::white(), {TILE, TILE});
    cover->rectTransform()->Place({0.5f, 1}, {0, -8}, {TILE, TILE});
    // The cover lies above the hit image, so it must let touches through to the tile's button. The
    // badge images do the same.
    cover->raycastTarget = false;
    tile->m_imgDisk = cover;
    RectTransform* lock = UiFactory::CreateRect("Ads", rt);
    // Measured from the tile's centre line: 300 / 2 - 44 = 106 to the right, which puts the badge
    // in the cover's upper right corner.
    lock->Place({0.5f, 1}, {TILE / 2 - 44, -24}, {72, 72});
    Image* back = UiFactory::CreateImage("Back", lock, UiArt::CIRCLE, UiStyle::SECONDARY, {72, 72});
    back->rectTransform()->Stretch();
    back->raycastTarget = false;
    Image* video = UiFactory::CreateIcon("Video", lock, IconGlyph::Video, 40, UiStyle::TEXT_ON_DARK);
    video->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, {40, 40});
    video->raycastTarget = false;
    // The tile gets the badge's parent object, so one switch shows or hides the circle and the
    // video icon together.
    tile->m_imgAds = lock->gameObject();
    tile->m_txtName = Label("Name", rt, "", UiStyle::SMALL, UiStyle::TEXT_ON_DARK, {0.5f, 1}, {0, -TILE - 20},
                            {TILE, 40}, FontStyle::Bold, TextAnchor::MiddleCenter);
    // Long names shrink to fit the one box, from SMALL down to 22, instead of pushing the stars
    // below.
    tile->m_txtName->resizeTextForBestFit = true;
    tile->m_txtName->resizeTextMinSize = 22;
    tile->m_txtName->resizeTextMaxSize = UiStyle::SMALL;
    RectTransform* starRow = UiFactory::CreateRect("Stars", rt);
    // The width is 3 * 36 + 16 = 124: three stars of 36 and 16 for the space between them.
    starRow->Place({0.5f, 1}, {0, -TILE - 64}, {3 * 36 + 16, 36});
    tile->m_starDisplay = SongListViews::BuildStars(starRow, {0, 1}, {0, 0}, 36);
}

// An album tile (strip and grid).
void BuildAlbumTile(GameObject* root) {
    SongArt::EnsureRegistered();
    auto* tile = root->AddComponent<UISongAlbumItem>();
    auto* rt = root->GetComponent<RectTransform>();
    // Slightly shorter than a song tile, since an album has no star row under its name.
    rt->sizeDelta = {UISongAlbumSearchListHorizontal::CELL_SIZE, 380};
    // Invisible touch surface for the whole tile, as on the song tile.
    Image* hit = root->AddComponent<Image>();
    hit->color = Color::Hex(0xFFFFFF, 0.0f);
    tile->m_button = root->AddComponent<engine::ui::Button>();
    Image* icon = UiFactory::CreateImage("Icon", rt, "", Color::white(), {TILE, TILE});
    icon->rectTransform()->Place({0.5f, 1}, {0, -8}, {TILE, TILE});
    icon->raycastTarget = false;
    tile->m_imgAlbumCover = icon;
    tile->m_txtName = Label("Name", rt, "", UiStyle::SMALL, UiStyle::TEXT_ON_DARK, {0.5f, 1}, {0, -TILE - 24},
                            {TILE + 40, 44}, FontStyle::Bold, TextAnchor::MiddleCenter);
    tile->m_txtName->resizeTextForBestFit = true;
    tile->m_txtName->resizeTextMinSize = 22;
    tile->m_txtName->resizeTextMaxSize = UiStyle::SMALL;
}

// A row of the album grid: two tiles side by side.
void BuildAlbumRow(GameObject* root) {
    auto* row = root->AddComponent<UISongAlbumGroupItem>();
    auto* rt = root->GetComponent<RectTransform>();
    for (int i = 0; i < 2; ++i) {
        // The cells come from the album tile's own template, so that path has to be registered by
        // the time a row is built. RegisterTemplates sees to both.
        GameObject* cell = engine::Templates::Instantiate(UISongAlbumSearchListHorizontal::TILE, rt);
        // A cell that cannot be made is left out, so m_cells may hold fewer than two entries; code
        // using it should go by its size.
        if (!cell) continue;
        auto* cellRect = cell->GetComponent<RectTransform>();
        // The centres are 440 apart: i = 0 gives -220 and i = 1 gives 220. Tiles 362 wide then
        // leave 78 between them. The size passed here replaces the one the tile template set.
        cellRect->Place({0.5f, 0.5f}, {(static_cast<float>(i) - 0.5f) * 440.0f, 0}, {362, 380});
        row->m_cells.emplace_back(cell->GetComponent<UISongAlbumItem>());
    }
}

// A strip: title, See all, tiles, empty marker.
template <class Strip>
Strip* BuildStrip(RectTransform* parent, const std::string& title, float top, engine::ui::Button** seeAll,
                  GameObject** empty) {
    // Works for any Strip type that has m_scroller and m_btnSeeAll. The See all button is returned
    // and also stored in the component; no click is connected here.
    RectTransform* strip = UiFactory::CreateRect("Strip", parent);
    // Anchored to both sides of the parent's top edge, so a width delta of 0 means full width, and
    // the top pivot makes -top the distance of the strip's upper edge.
    strip->SetAnchors({0, 1}, {1, 1});
    strip->pivot = {0.5f, 1};
    strip->sizeDelta = {0, STRIP_HEIGHT};
    strip->SetAnchoredPosition({0, -top});
    Label("Title", strip, title, UiStyle::BODY, UiStyle::TEXT_ON_DARK, {0, 1}, {UiStyle::MARGIN, -8}, {600, 60});
    *seeAll = UiFactory::CreateButton("ButtonSeeAll", strip, "See all", engine::ui::ButtonStyle::Light, {220, 72});
    (*seeAll)->rectTransform()->Place({1, 1}, {-UiStyle::MARGIN, -2}, {220, 72});
    RectTransform* tiles = UiFactory::CreateRect("Tiles", strip);
    tiles->Stretch(UiStyle::MARGIN - 24, 0, 80, 0);
    // Strips pass false here, while the album grid and the home list pass true for their
    // scrollers.
    engine::ui::RecyclingListView* scroller = SongListViews::BuildScroller(tiles, false);
    auto* component = strip->gameObject()->AddComponent<Strip>();
    component->m_scroller = scroller;
    component->m_btnSeeAll = *seeAll;
    // A caller that passes null gets no empty marker, as the album strip does.
    if (empty) {
        Text* none = Label("Empty", strip, "Nothing here yet: play a few songs!", UiStyle::CAPTION,
                           UiStyle::TEXT_ON_DARK_SECONDARY, {0.5f, 0.5f}, {0, -20}, {900, 60}, FontStyle::Normal,
                           TextAnchor::MiddleCenter);
        // Hidden at first, so the message does not show before the strip knows whether it has
        // songs.
        none->gameObject()->SetActive(false);
        *empty = none->gameObject();
    }
    return component;
}

// Builds the page from the top down: field, menu, then the three result panels. The board
// component is added early because the widgets below it are linked to it as they are made.
void BuildBoard(GameObject* root) {
    // The lists made further down rely on the shared song row templates, so those are registered
    // first.
    SongListViews::RegisterTemplates();
    SongArt::EnsureRegistered();
    auto* rt = root->GetComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->sizeDelta = {0, 0};
    // The page covers the home page under it, as every other page does.
    UiFactory::CreateImage("Background", rt, UiArt::GRADIENT_HOME, Color::white())->rectTransform()->Stretch();
    auto* board = root->AddComponent<UIBoardSearch>();
    board->m_textureSong = SongListViews::AddCoverPicker(root);
    // Both fields point to the same cover picker; a change made through one is seen through the
    // other.
    board->m_textSongNormal = board->m_textureSong;

    // The search field.
    Image* field = UiFactory::CreateSliced("InputSearch", rt, UiArt::PILL, UiStyle::PANEL,
                                           {1080 - 2 * UiStyle::MARGIN, FIELD_HEIGHT});
    // The anchors span the page, so the negative width delta acts as a margin on both sides,
    // whatever the page's real width. It takes over from the fixed 1080-based width given at
    // creation.
    field->rectTransform()->SetAnchors({0, 1}, {1, 1});
    field->rectTransform()->pivot = {0.5f, 1};
    field->rectTransform()->sizeDelta = {-2 * UiStyle::MARGIN, FIELD_HEIGHT};
    field->rectTransform()->SetAnchoredPosition({0, -16});
    Image* glass = UiFactory::CreateIcon("Glass", field->rectTransform(), IconGlyph::Search, 56,
                                         UiStyle::TEXT_ON_PANEL_SECONDARY);
    glass->rectTransform()->Place({0, 0.5f}, {40, 0}, {56, 56});
    // A tap on the glass should reach the field behind it and start typing.
    glass->raycastTarget = false;
    Text* typed = UiFactory::CreateText("Text", field->rectTransform(), "", UiStyle::BODY, UiStyle::TEXT_ON_PANEL,
                                        FontStyle::Normal, TextAnchor::MiddleLeft);
    // The left inset of 120 clears the glass, which ends at 40 + 56 = 96; the right inset of 140
    // clears the cancel button, which takes 24 + 80 = 104. The hint uses the same insets so that
    // typed text appears exactly where the hint was.
    typed->rectTransform()->Stretch(120, 140, 0, 0);
    Text* hint = UiFactory::CreateText("Placeholder", field->rectTransform(), "Search songs or artists",
                                       UiStyle::BODY, UiStyle::TEXT_ON_PANEL_SECONDARY, FontStyle::Normal,
                                       TextAnchor::MiddleLeft);
    hint->rectTransform()->Stretch(120, 140, 0, 0);
    auto* input = field->gameObject()->AddComponent<engine::ui::InputField>();
    input->textComponent = typed;
    input->placeholder = hint;
    input->characterLimit = 40;
    board->m_inputTextSearch = input;
    engine::ui::Button* cancel = UiFactory::CreateIconButton("ButtonCancel", field->rectTransform(), IconGlyph::Close,
                                                             80, UiStyle::TRACK, UiStyle::TEXT_ON_PANEL);
    cancel->rectTransform()->Place({1, 0.5f}, {-24, 0}, {80, 80});
    cancel->onClick.AddListener(board, [board] { board->OnButtonCancelSearchSong(); });
    // An empty field has nothing to cancel, so the button starts hidden and the board keeps the
    // object.
    cancel->gameObject()->SetActive(false);
    board->m_btnCancelSearching = cancel->gameObject();

    RectTransform* panels = UiFactory::CreateRect("Panels", rt);
    // Starts at 120 + 40 = 160. The field ends at 16 + 120 = 136, which leaves a gap of 24.
    panels->Stretch(0, 0, FIELD_HEIGHT + 40, 0);

    // The menu: strips, albums and difficulties in one scrolling column.
    RectTransform* menu = Panel("BoardMenu", panels);
    board->m_boardMenu = menu;
    auto* scroll = UiFactory::CreateScrollView("View", menu);
    // The scroll view's content does not grow by itself here: children are placed by hand, and the
    // height is set once at the end from the running total.
    RectTransform* column = scroll->content.Get();

    // Distance from the column's top to the next free place. Each block is placed at it and then
    // adds its own height, so inserting a block needs a matching step.
    float top = 0;
    // Difficulty buttons first: the quickest way in.
    Label("DifficultyTitle", column, "By difficulty", UiStyle::BODY, UiStyle::TEXT_ON_DARK, {0, 1},
          {UiStyle::MARGIN, -top - 8}, {600, 60});
    const engine::ui::ButtonStyle styles[] = {engine::ui::ButtonStyle::Secondary, engine::ui::ButtonStyle::Gold,
                                              engine::ui::ButtonStyle::Primary, engine::ui::ButtonStyle::Dark};
    // Names and styles are read by the same index, which is also cast to SongDifficult. The order
    // must therefore follow the enum's values from 0 to 3.
    const char* names[] = {"Easy", "Medium", "Hard", "Extreme"};
    // What remains of 1080 after two margins and three gaps, split between four buttons.
    const float width = (1080 - 2 * UiStyle::MARGIN - 3 * UiStyle::GAP_RELATED) / 4;
    for (int d = 0; d < 4; ++d) {
        engine::ui::Button* b = UiFactory::CreateButton(std::string("Button") + names[d], column, names[d], styles[d],
                                                        {width, UiStyle::BUTTON_SMALL});
        // Button d starts after d widths and d gaps, so the fourth one ends exactly one margin
        // short of 1080.
        b->rectTransform()->Place({0, 1}, {UiStyle::MARGIN + (width + UiStyle::GAP_RELATED) * static_cast<float>(d),
                                           -top - 84}, {width, UiStyle::BUTTON_SMALL});
        auto* item = b->gameObject()->AddComponent<UISongSearchTypeItem>();
        item->m_boardController = board;
        // The difficulty is stored on the button's own component, so the click handler needs no
        // argument.
        item->m_difficult = static_cast<SongDifficult>(d);
        b->onClick.AddListener(item, [item] { item->OnButtonChangeSearchDifficult(); });
    }
    // Room for the title and for the button row, which starts 84 down.
    top += 220;

    // Required by BuildStrip as an output but not used afterwards, as the strip component holds
    // the button. The loop below overwrites it on each pass.
    engine::ui::Button* seeAll = nullptr;
    auto* albums = BuildStrip<UISongAlbumSearchListHorizontal>(column, "Albums", top, &seeAll, nullptr);
    albums->m_tabController = board;
    board->m_songAlbumListHorizontal = albums;
    top += STRIP_HEIGHT;
    // The order here is the order of the strips on the page.
    const SongSearchType kinds[] = {SongSearchType::RecentlyPlayed, SongSearchType::YourFavorite,
                                    SongSearchType::NewRelease, SongSearchType::Uncompleted};
    for (SongSearchType kind : kinds) {
        GameObject* empty = nullptr;
        auto* strip = BuildStrip<UISongSearchListHorizontal>(column, SongSearchLists::Title(kind), top, &seeAll, &empty);
        strip->m_tabController = board;
        // The kind is what tells these otherwise identical strips apart; the title is taken from
        // it as well.
        strip->m_songSearchType = kind;
        strip->m_objEmptyItem = empty;
        top += STRIP_HEIGHT;
    }
    // One album strip and four song strips give 220 + 5 * 510 = 2770, and 40 of space below makes
    // 2810. Too small a height would leave the last strip out of reach of scrolling.
    column->sizeDelta = {0, top + 40};

    // The name panel.
    RectTransform* namePanel = Panel("BoardListSongSearched", panels);
    auto* byName = namePanel->gameObject()->AddComponent<UISongListSearchName>();
    // This panel has no header, so its list starts at the very top, right under the search field.
    byName->m_songList = SongListViews::BuildList(ListArea(namePanel, 0), true);
    board->m_boardListSongSearched = byName;

    // The panel of a kind, a difficulty or an album.
    RectTransform* tagPanel = Panel("BoardListSearchTag", panels);
    // One panel serves three uses, so its title, cover and list position are handed to the
    // component to be changed, not fixed here.
    auto* tag = tagPanel->gameObject()->AddComponent<UISongListTag>();
    tag->m_tabController = board;
    engine::ui::Button* back = nullptr;
    tag->m_txtTitle = Header(tagPanel, &back);
    // One text object stands behind both title fields, so whichever is written last decides what
    // is shown.
    tag->m_txtTitleLocalize = tag->m_txtTitle;
    back->onClick.AddListener(tag, [tag] { tag->OnButtonClose(); });
    // The frame holds the cover and the unlock button, so hiding it removes both at once when the
    // list is not an album.
    RectTransform* frame = UiFactory::CreateRect("CoverFrame", tagPanel);
    frame->Place({0, 1}, {UiStyle::MARGIN, -140}, {240, 240});
    Image* albumCover = UiFactory::CreateImage("AlbumCover", frame, "", Color::white(), {240, 240});
    albumCover->rectTransform()->Stretch();
    albumCover->raycastTarget = false;
    tag->m_imgAlbumCover = albumCover;
    tag->m_objCoverFrame = frame->gameObject();
    engine::ui::Button* unlockAll = UiFactory::CreateButton("ButtonUnlockAllSong", frame, "",
                                                            engine::ui::ButtonStyle::Secondary, {480, UiStyle::BUTTON_SMALL});
    // Placed at 240 + 32 = 272, to the right of the cover and outside the frame's own box. The
    // width of 520 set here replaces the 480 from creation.
    unlockAll->rectTransform()->Place({0, 0.5f}, {272, 0}, {520, UiStyle::BUTTON_SMALL});
    Image* video = UiFactory::CreateIcon("Video", unlockAll->transform(), IconGlyph::Video, 56, UiStyle::TEXT_ON_DARK);
    video->rectTransform()->Place({0, 0.5f}, {32, 0}, {56, 56});
    tag->m_txtAdsPrice = Label("Price", unlockAll->transform(), "0/0", UiStyle::CAPTION, UiStyle::TEXT_ON_DARK,
                               {1, 0.5f}, {-32, 0}, {120, 56}, FontStyle::Bold, TextAnchor::MiddleRight);
    Label("Caption", unlockAll->transform(), "Unlock all", UiStyle::CAPTION, UiStyle::TEXT_ON_DARK, {0, 0.5f},
          {104, 0}, {260, 56});
    unlockAll->onClick.AddListener(tag, [tag] { tag->OnButtonUnlockAllSong(); });
    // Hidden until the panel's component decides that there is something to unlock.
    unlockAll->gameObject()->SetActive(false);
    tag->m_btnUnlockAllSong = unlockAll->gameObject();
    // The list starts under the header, or under the cover for an album.
    RectTransform* tagArea = ListArea(tagPanel, 140);
    tag->m_songList = SongListViews::BuildList(tagArea, true);
    tag->m_listArea = tagArea;
    // The two list positions: 140 below the header alone, or 140 + 240 + 24 = 404 below the cover.
    // The first matches the ListArea call above, and the cover's place and size feed the second,
    // so these numbers change together.
    tag->m_listTop = 140;
    tag->m_listTopWithCover = 140 + 240 + 24;
    board->m_boardListSearchTag = tag;

    // Every album.
    RectTransform* albumsPanel = Panel("BoardSongAlbumListTag", panels);
    auto* allAlbums = albumsPanel->gameObject()->AddComponent<UISongAlbumListTag>();
    allAlbums->m_tabController = board;
    engine::ui::Button* albumsBack = nullptr;
    // This panel has a single fixed heading, so it is written once and the text pointer is not
    // kept.
    Header(albumsPanel, &albumsBack)->SetText("Albums");
    albumsBack->onClick.AddListener(allAlbums, [allAlbums] { allAlbums->OnButtonClose(); });
    engine::ui::RecyclingListView* grid = SongListViews::BuildScroller(ListArea(albumsPanel, 140), true);
    // The list component sits on the scroller's object and is given the board directly, while the
    // panel component gets the list.
    auto* gridList = grid->gameObject()->AddComponent<UISongAlbumListScoller>();
    gridList->m_scroller = grid;
    gridList->m_boardController = board;
    allAlbums->m_albumScroller = gridList;
    board->m_boardSongAlbumListTag = allAlbums;
}

void BuildAlbumDetail(GameObject* root) {
    SongArt::EnsureRegistered();
    auto* rt = root->GetComponent<RectTransform>();
    // Fixed size in the middle of the screen; the panel inside stretches to it, so this is the one
    // place to resize the popup.
    rt->Place({0.5f, 0.5f}, {0, 0}, {UiStyle::POPUP_WIDTH + 80, 1560});
    auto* popup = root->AddComponent<UIPopUpAlbumDetail>();
    RectTransform* panel = UiFactory::CreatePanel("Panel", rt, {0, 0}, Color::Hex(0x2A2552, 0.98f));
    panel->Stretch();
    popup->m_txtTitle = Label("Title", panel, "", UiStyle::POPUP_TITLE, UiStyle::TEXT_ON_DARK, {0.5f, 1}, {0, -48},
                              {760, 80}, FontStyle::Bold, TextAnchor::MiddleCenter);
    engine::ui::Button* close = UiFactory::CreateIconButton("ButtonClose", panel, IconGlyph::Close,
                                                            UiStyle::BUTTON_SMALL, UiStyle::PANEL, UiStyle::TEXT_ON_PANEL);
    close->rectTransform()->Place({1, 1}, {-24, -24}, {UiStyle::BUTTON_SMALL, UiStyle::BUTTON_SMALL});
    close->onClick.AddListener(popup, [popup] { popup->OnButtonClose(); });
    RectTransform* area = UiFactory::CreateRect("Songs", panel);
    // Leaves 150 at the top, where the title ends at 48 + 80 = 128, and 200 at the bottom for the
    // unlock button.
    area->Stretch(0, 0, 150, 200);
    popup->m_songList = SongListViews::BuildAlbumList(area);
    engine::ui::Button* ads = UiFactory::CreateButton("ButtonAds", panel, "", engine::ui::ButtonStyle::Secondary,
                                                      {600, UiStyle::BUTTON_LARGE});
    ads->rectTransform()->Place({0.5f, 0}, {0, 48}, {600, UiStyle::BUTTON_LARGE});
    Image* video = UiFactory::CreateIcon("Video", ads->transform(), IconGlyph::Video, 64, UiStyle::TEXT_ON_DARK);
    video->rectTransform()->Place({0, 0.5f}, {40, 0}, {64, 64});
    Label("Caption", ads->transform(), "Unlock all", UiStyle::BUTTON_TEXT, UiStyle::TEXT_ON_DARK, {0, 0.5f},
          {124, 0}, {300, 70});
    popup->m_txtAdsPrice = Label("Price", ads->transform(), "0/0", UiStyle::BUTTON_TEXT, UiStyle::TEXT_ON_DARK,
                                 {1, 0.5f}, {-40, 0}, {140, 70}, FontStyle::Bold, TextAnchor::MiddleRight);
    // The count and the caption are labels of their own on a button made without text, so the
    // count can change alone.
    ads->onClick.AddListener(popup, [popup] { popup->OnButtonAds(); });
    // The popup keeps a list of unlock objects; this layout adds one.
    popup->m_objUnlockAlls.emplace_back(ads->gameObject());
}

void BuildAlbumPoster(GameObject* root) {
    SongArt::EnsureRegistered();
    auto* rt = root->GetComponent<RectTransform>();
    rt->Place({0.5f, 0.5f}, {0, 0}, {UiStyle::POPUP_WIDTH, 1440});
    auto* popup = root->AddComponent<UIPopUpAlbumPoster>();
    RectTransform* panel = UiFactory::CreatePanel("Panel", rt, {0, 0});
    panel->Stretch();
    Image* poster = UiFactory::CreateImage("Poster", panel, "", Color::white(), {800, 1000});
    // The poster runs from 60 to 1060 down a popup 1440 high. The name box, 200 up from the bottom
    // and 80 high, begins at 1160, so 100 stays free between them.
    poster->rectTransform()->Place({0.5f, 1}, {0, -60}, {800, 1000});
    poster->raycastTarget = false;
    popup->m_imgPoster = poster;
    popup->m_txtSongTopicName = Label("TopicSong", panel, "", UiStyle::POPUP_TITLE, UiStyle::TEXT_ON_PANEL,
                                      {0.5f, 0}, {0, 200}, {800, 80}, FontStyle::Bold, TextAnchor::MiddleCenter);
    engine::ui::Button* seeIt = UiFactory::CreateButton("ButtonSeeIt", panel, "See it", engine::ui::ButtonStyle::Primary,
                                                        {480, UiStyle::BUTTON_LARGE});
    seeIt->rectTransform()->Place({0.5f, 0}, {0, 48}, {480, UiStyle::BUTTON_LARGE});
    seeIt->onClick.AddListener(popup, [popup] { popup->OnButtonSeeIt(); });
    engine::ui::Button* close = UiFactory::CreateIconButton("ButtonClose", panel, IconGlyph::Close,
                                                            UiStyle::BUTTON_SMALL, UiStyle::PANEL, UiStyle::TEXT_ON_PANEL);
    close->rectTransform()->Place({1, 1}, {-24, -24}, {UiStyle::BUTTON_SMALL, UiStyle::BUTTON_SMALL});
    close->onClick.AddListener(popup, [popup] { popup->OnButtonClose(); });
}

// The first builder registered for a path stays. That makes repeated registration harmless, but a
// second builder for the same path is ignored without notice.
void Register(const std::string& path, engine::Templates::Builder builder) {
    if (!engine::Templates::Has(path)) engine::Templates::Register(path, std::move(builder), MakeUiRoot);
}

// Makes one half of a two-way switch. The look component receives both colour sets and the parts
// to paint; which half is on is not decided here.
UIButton* SwitchButton(RectTransform* parent, const char* name, const std::string& caption, float x) {
    engine::ui::Button* b = UiFactory::CreateButton(name, parent, caption, engine::ui::ButtonStyle::Dark,
                                                    {400, UiStyle::BUTTON_SMALL});
    b->rectTransform()->Place({0.5f, 1}, {x, -16}, {400, UiStyle::BUTTON_SMALL});
    auto* look = b->gameObject()->AddComponent<UIButton>();
    look->m_button = b;
    // The background is the image on the button's own object, while the caption is found among its
    // children.
    look->m_bg = b->gameObject()->GetComponent<Image>();
    look->m_txtContent = b->GetComponentInChildren<Text>(true);
    look->m_bgColorOn = UiStyle::PRIMARY;
    look->m_bgColorOff = Color::Hex(0x15172E, 0.8f);
    look->m_colorTextActive = UiStyle::TEXT_ON_DARK;
    look->m_colorTextNormal = UiStyle::TEXT_ON_DARK_SECONDARY;
    return look;
}

} // namespace

// Has to run before anything is instantiated from these paths. The order of the calls does not
// matter for templates that use each other, since a builder runs only when its template is needed.
void BoardSearchView::RegisterTemplates() {
    SongListViews::RegisterTemplates();
    Register(UISongSearchListHorizontal::TILE, BuildSongTile);
    Register(UISongAlbumSearchListHorizontal::TILE, BuildAlbumTile);
    Register(UISongAlbumListScoller::ROW, BuildAlbumRow);
    Register(GameDataFilePath::UI_POPUP_HOME_SEARCH, BuildBoard);
    Register(UIPopUpAlbumDetail::TEMPLATE_PATH, BuildAlbumDetail);
    Register(UIPopUpAlbumPoster::TEMPLATE_PATH, BuildAlbumPoster);
}

// Builds straight into the given area instead of through a template and returns the list
// component. SetUp is not called here, so the caller still has to choose what is listed first.
UIHomeSongList* BoardSearchView::BuildHomeSongs(RectTransform* area) {
    SongListViews::RegisterTemplates();
    // The switch sits in its own row so the home can hide it as one piece.
    RectTransform* category = UiFactory::CreateRect("ButtonSongCategory", area);
    category->Place({0.5f, 1}, {0, 0}, {840, UiStyle::BUTTON_SMALL + 32});
    // Centres at -210 and 210 with a width of 400 leave 20 between the buttons and take 820 of the
    // row's 840.
    UIButton* cat = SwitchButton(category, "ButtonSongCat", "Songs", -210);
    UIButton* original = SwitchButton(category, "ButtonSongOriginal", "Originals", 210);
    RectTransform* rows = UiFactory::CreateRect("Rows", area);
    // The rows begin 8 below the switch, whose own row is BUTTON_SMALL + 32 high.
    const float switchRow = UiStyle::BUTTON_SMALL + 40;
    rows->Stretch(0, 0, switchRow, 0);
    engine::ui::RecyclingListView* scroller = SongListViews::BuildScroller(rows, true);
    auto* list = scroller->gameObject()->AddComponent<UIHomeSongList>();
    list->m_rows = rows;
    // The list receives both the rows area and the height kept free above it, which is what it
    // takes to move the rows when the switch is hidden.
    list->m_switchRowHeight = switchRow;
    list->m_scroller = scroller;
    list->m_textureSongs = SongListViews::AddCoverPicker(scroller->gameObject());
    list->m_btnSongCat = cat;
    list->m_btnSongOriginal = original;
    // Template paths for the row kinds. They must be registered before a row is made, which the
    // call at the top of this function takes care of.
    list->m_songCellView = SongListViews::ROW;
    list->m_songCellView2 = SongListViews::ROW_NEW_LISTEN;
    list->m_songDailyCellView = SongListViews::ROW_DAILY;
    list->m_songDailyCellView2 = SongListViews::ROW_DAILY_NEW_LISTEN;
    // Each half sets the same list up again with its own song type, so one scroller serves both.
    cat->m_onClickBtn = [list] { list->SetUp(SongListType::CatSong); };
    original->m_onClickBtn = [list] { list->SetUp(SongListType::OriginalSong); };
    return list;
}

} // namespace Quofen::Tessiro::UI
