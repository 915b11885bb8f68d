/*
 * Builds the matching lobby's widgets in code and registers the result under the path by which the
 * popup is created. RegisterAll hands the engine two functions: one makes the root object, the
 * other fills it with the panel, two player slots, the countdown and the buttons. While building,
 * each widget that is needed at run time is stored in a field of its component, so the lobby, slot
 * and loader classes do not have to look children up by name.
 */
#include "pvp/matching/MatchingTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "engine/ui/art/UiArt.h"
#include "framework/ui/popup/PopUpTemplates.h"
#include "pvp/battle/BattleTemplates.h"
#include "pvp/matching/LauncherManager.h"
#include "pvp/matching/UILoaderAnimeTime.h"
#include "pvp/matching/UIPlayerMatching.h"
#include "pvp/matching/UI_PopUp_Lobby.h"

namespace Quofen {
namespace {

using engine::Color;
using engine::Vector2;
using engine::ui::RectTransform;
using engine::ui::UiArt;
using engine::ui::UiFactory;
using engine::ui::UiStyle;

// The frame is 48 units wider than the avatar, so it shows a border of 24 on each side: (248 -
// 200) / 2.
constexpr float SLOT_WIDTH = 360;
constexpr float AVATAR = 200;
constexpr float FRAME = 248;

// The root needs a RectTransform from the start, because BuildLobby takes its transform as one and
// stretches it.
engine::GameObject* MakeUiRoot(const std::string& name, engine::Transform* parent) {
    return engine::GameObject::CreateWith<RectTransform>(name, parent);
}

}  // namespace

// One player card: avatar in its frame, name and battle points; the empty
// slot shows a question mark in a plain ring instead.
UIPlayerMatching* MatchingTemplates::BuildSlot(engine::ui::RectTransform* parent, const std::string& name, float x) {
    RectTransform* slot = UiFactory::CreateRect(name, parent);
    // The lobby places its two slots at x = -220 and x = 220. Their centres are then 440 apart,
    // which leaves a gap of 80 between slots 360 wide; a wider slot needs a larger x as well.
    slot->Place({0.5f, 1}, {x, -180}, {SLOT_WIDTH, 420});
    auto* card = slot->gameObject()->AddComponent<UIPlayerMatching>();

    engine::ui::Image* avatar = UiFactory::CreateImage("Avatar", slot, UiArt::CIRCLE, Color::Hex(0xC9D1D9));
    // Avatar, frame, placeholder ring and question mark use the same anchor and offset, here -248
    // / 2 - 12 = -136. Move one and the others have to follow, or the card jumps when a player
    // appears.
    avatar->rectTransform()->Place({0.5f, 1}, {0, -FRAME / 2 - 12}, {AVATAR, AVATAR});
    engine::ui::Image* frame = UiFactory::CreateImage("Frame", slot, UiArt::RING, UiStyle::GOLD);
    frame->rectTransform()->Place({0.5f, 1}, {0, -FRAME / 2 - 12}, {FRAME, FRAME});
    card->imgAvatar = avatar;
    card->imgFrame = frame;

    engine::ui::Image* ring = UiFactory::CreateImage("FrameDefault", slot, UiArt::RING, UiStyle::LOCKED);
    ring->rectTransform()->Place({0.5f, 1}, {0, -FRAME / 2 - 12}, {FRAME, FRAME});
    // The ring and the question mark are kept as game objects, since the card only switches them
    // on and off, while for the avatar and frame it needs the images to change their sprites.
    card->frameDefault = ring->gameObject();
    auto* unknown = UiFactory::CreateText("InfoDefault", slot, "?", 120, UiStyle::TEXT_ON_PANEL_SECONDARY,
                                          engine::ui::FontStyle::Bold, engine::ui::TextAnchor::MiddleCenter,
                                          {AVATAR, AVATAR});
    unknown->rectTransform()->Place({0.5f, 1}, {0, -FRAME / 2 - 12}, {AVATAR, AVATAR});
    card->infoDefault = unknown->gameObject();

    // Name and points start empty; the card's SetUp writes them once a player is known.
    auto* nameText = UiFactory::CreateText("Name", slot, "", UiStyle::BODY, UiStyle::TEXT_ON_PANEL,
                                           engine::ui::FontStyle::Bold, engine::ui::TextAnchor::MiddleCenter,
                                           {SLOT_WIDTH, 60});
    nameText->rectTransform()->Place({0.5f, 1}, {0, -FRAME - 110}, {SLOT_WIDTH, 60});
    // A long name shrinks to stay within the slot's width, from BODY down to SMALL at the least.
    nameText->resizeTextForBestFit = true;
    nameText->resizeTextMinSize = UiStyle::SMALL;
    nameText->resizeTextMaxSize = UiStyle::BODY;
    auto* points = UiFactory::CreateText("Points", slot, "", UiStyle::CAPTION, UiStyle::TEXT_ON_PANEL_SECONDARY,
                                         engine::ui::FontStyle::Bold, engine::ui::TextAnchor::MiddleCenter,
                                         {SLOT_WIDTH, 50});
    points->rectTransform()->Place({0.5f, 1}, {0, -FRAME - 165}, {SLOT_WIDTH, 50});
    card->txtName = nameText;
    card->txtScore = points;
    return card;
}

namespace {

// Fills the root that MakeUiRoot created. The veil stretches with the root, while the dialog keeps
// a fixed size in a holder centred on it.
void BuildLobby(engine::GameObject* root) {
    auto* rt = root->transformAs<RectTransform>();
    rt->Stretch();
    UiFactory::CreateVeil(rt, UiStyle::VEIL);
    RectTransform* holder = UiFactory::CreateRect("Dialog", rt);
    holder->Place({0.5f, 0.5f}, {0, 0}, {UiStyle::POPUP_WIDTH, 1060});
    RectTransform* panel = UiFactory::CreatePanel("Panel", holder, {0, 0});
    // The panel fills its holder, so the dialog's size is set in one place, on the holder.
    panel->Stretch();

    // The popup component sits on the root. Its Start and SetUp work through the fields filled
    // below, and a field left empty is skipped there without an error.
    auto* popup = root->AddComponent<UI_PopUp_Lobby>();
    auto* title = UiFactory::CreateText("Title", panel, "Finding an opponent", UiStyle::POPUP_TITLE,
                                        UiStyle::TEXT_ON_PANEL, engine::ui::FontStyle::Bold,
                                        engine::ui::TextAnchor::MiddleCenter,
                                        {UiStyle::POPUP_WIDTH - 2 * UiStyle::MARGIN, 90});
    title->rectTransform()->Place({0.5f, 1}, {0, -UiStyle::MARGIN - 45}, {UiStyle::POPUP_WIDTH - 2 * UiStyle::MARGIN, 90});

    // The order is fixed: index 0 is the local player and index 1 the opponent. The matching SetUp
    // fills the first and leaves the second on its placeholder, and the re-duel SetUp takes the
    // stored players in the same order.
    popup->players[0] = MatchingTemplates::BuildSlot(panel, "PlayerLocal", -220);
    popup->players[1] = MatchingTemplates::BuildSlot(panel, "PlayerOther", 220);
    auto* versus = UiFactory::CreateText("Versus", panel, "VS", UiStyle::SCREEN_TITLE, UiStyle::PRIMARY,
                                         engine::ui::FontStyle::Bold, engine::ui::TextAnchor::MiddleCenter,
                                         {160, 120});
    versus->rectTransform()->Place({0.5f, 1}, {0, -256}, {160, 120});

    // The countdown: a ring that turns, with the seconds left inside.
    RectTransform* loaderRoot = UiFactory::CreateRect("LobbyLoader", panel);
    loaderRoot->Place({0.5f, 1}, {0, -630}, {200, 200});
    // The loader gets an object of its own because its SetUp activates that object, and being
    // enabled is what starts the spin.
    auto* loader = loaderRoot->gameObject()->AddComponent<UILoaderAnimeTime>();
    engine::ui::Image* track = UiFactory::CreateImage("Track", loaderRoot, UiArt::RING, UiStyle::TRACK);
    track->rectTransform()->Stretch();
    engine::ui::Image* spinner = UiFactory::CreateImage("LoadingCircle", loaderRoot, UiArt::RING, UiStyle::SECONDARY);
    spinner->type = engine::ui::ImageType::Filled;
    spinner->fillMethod = engine::ui::FillMethod::Radial360;
    // An arc of 0.3 * 360 = 108 degrees is drawn over the full track; a closed ring would turn
    // without any visible motion.
    spinner->fillAmount = 0.3f;
    spinner->rectTransform()->Stretch();
    // Only the arc is turned. The track and the timer text are its siblings, not its children, so
    // the seconds stay upright.
    loader->loadingCircle = spinner->rectTransform();
    auto* timer = UiFactory::CreateText("Timer", loaderRoot, "", UiStyle::BUTTON_TEXT, UiStyle::TEXT_ON_PANEL,
                                        engine::ui::FontStyle::Bold, engine::ui::TextAnchor::MiddleCenter, {200, 200});
    timer->rectTransform()->Stretch();
    loader->txtTimer = timer;
    popup->lobbyLoader = loader;

    engine::ui::Button* exit = UiFactory::CreateButton("ButtonExit", panel, "Exit", engine::ui::ButtonStyle::Light,
                                                       {480, UiStyle::BUTTON_LARGE});
    exit->rectTransform()->Place({0.5f, 0}, {0, UiStyle::MARGIN + UiStyle::BUTTON_LARGE / 2}, {480, UiStyle::BUTTON_LARGE});
    popup->btnExit = exit->gameObject();
    engine::ui::Button* start = UiFactory::CreateButton("ButtonStart", panel, "Start", engine::ui::ButtonStyle::Primary,
                                                        {480, UiStyle::BUTTON_LARGE});
    // Start stands above Exit: their offsets differ by 1.6 - 0.5 = 1.1 button heights, which
    // leaves a tenth of a height between them. The popup's Start method switches this button off.
    start->rectTransform()->Place({0.5f, 0}, {0, UiStyle::MARGIN + UiStyle::BUTTON_LARGE * 1.6f}, {480, UiStyle::BUTTON_LARGE});
    popup->btnStart = start->gameObject();
}

}  // namespace

void MatchingTemplates::RegisterAll() {
    PopUpTemplates::RegisterAll();
    // A lobby template already registered under this path is kept, so a second call does not
    // replace it.
    if (!engine::Templates::Has(LauncherManager::LOBBY_PATH))
        engine::Templates::Register(LauncherManager::LOBBY_PATH, BuildLobby, MakeUiRoot);
    BattleTemplates::RegisterAll();
}

}  // namespace Quofen
