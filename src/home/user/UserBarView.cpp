/*
 * Builds the user bar's widgets in code and wires them into a UIUserInformation component, which
 * then fills in the values. Build makes a new rectangle under a canvas, while the registered
 * template receives its root from the template system; both end in BuildInto, so the two bars have
 * the same layout. BuildInto places the bar, then the avatar button with its children, the two
 * counters and the debug button, and hands the pointers to the component as it goes. CounterBar
 * returns the number's text and passes the bar's blender back through its out parameter.
 */
#include "home/user/UserBarView.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "framework/config/GameDataFilePath.h"
#include "framework/ui/layout/UIHomeTweenTarget.h"
#include "framework/ui/popup/GMManager.h"
#include "framework/ui/popup/UIPopUpManager.h"
#include "home/art/HomeArt.h"
#include "framework/ui/theme/UIImageBlender.h"
#include "home/user/UIUserInformation.h"

namespace Quofen::Tessiro::UI {

using engine::Color;
using engine::ui::IconGlyph;
using engine::ui::UiFactory;
using engine::ui::UiStyle;

namespace {

// A counter on a bar that follows the home theme: icon at the left, the
// number beside it.
engine::ui::Text* CounterBar(engine::ui::RectTransform* bar, IconGlyph glyph, UIImageBlender** blender) {
    auto* bg = UiFactory::CreateSliced("Bar", bar, HomeArt::COIN_BAR_DEFAULT, Color::white(), {0, 0});
    bg->rectTransform()->Stretch();
    // Neither the background, the icon nor the number takes raycasts, so the counter does not
    // catch taps.
    bg->raycastTarget = false;
    *blender = bg->gameObject()->AddComponent<UIImageBlender>();
    (*blender)->image = bg;
    auto* icon = UiFactory::CreateIcon("Icon", bar, glyph, 64, UiStyle::GOLD);
    icon->rectTransform()->Place({0, 0.5f}, {12, 0}, {64, 64});
    icon->raycastTarget = false;
    auto* text = UiFactory::CreateText("Value", bar, "0", UiStyle::BODY, UiStyle::TEXT_ON_DARK,
                                       engine::ui::FontStyle::Bold, engine::ui::TextAnchor::MiddleLeft, {160, 64});
    text->rectTransform()->Place({0, 0.5f}, {88, 0}, {160, 64});
    text->raycastTarget = false;
    return text;
}

// The bar's pieces on its own rectangle along the top of a screen.
UIUserInformation* BuildInto(engine::ui::RectTransform* bar) {
    // Comes before CounterBar asks for HomeArt::COIN_BAR_DEFAULT.
    HomeArt::EnsureRegistered();
    // Anchored to both top corners with a zero width delta, the bar is as wide as its parent. With
    // the pivot on its top edge, an inset of 80 and a height of 140, it covers the strip from 80
    // to 220 units below the parent's top.
    bar->SetAnchors({0, 1}, {1, 1});
    bar->pivot = {0.5f, 1};
    bar->sizeDelta = {0, UserBarView::HEIGHT};
    bar->SetAnchoredPosition({0, -UserBarView::TOP_INSET});
    auto* info = bar->gameObject()->AddComponent<UIUserInformation>();

    // The avatar in its frame; a tap opens the profile.
    auto* avatarButton = UiFactory::CreateImage("ButtonAvatar", bar, engine::ui::UiArt::CIRCLE,
                                                Color::Hex(0xFFFFFF, 0.0f), {136, 136});
    // The button's own image is fully transparent and serves as the tap area; the avatar, frame
    // and dot on it have raycasts off, so a tap on them still lands on the button.
    avatarButton->rectTransform()->Place({0, 0.5f}, {UiStyle::MARGIN, 0}, {136, 136});
    auto* press = avatarButton->gameObject()->AddComponent<engine::ui::Button>();
    press->targetGraphic = avatarButton;
    press->onClick.AddListener(info, [info] { info->OnButtonAvatar(); });
    auto* avatar = UiFactory::CreateImage("Avatar", avatarButton->rectTransform(), "", Color::white(), {112, 112});
    avatar->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, {112, 112});
    avatar->raycastTarget = false;
    // The frame is 140 wide around a 112 avatar with the same centre, so it reaches 14 units past
    // the picture on each side.
    auto* frame = UiFactory::CreateImage("Frame", avatarButton->rectTransform(), "", Color::white(), {140, 140});
    frame->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, {140, 140});
    frame->raycastTarget = false;
    auto* dot = UiFactory::CreateImage("AvatarNoti", avatarButton->rectTransform(), engine::ui::UiArt::CIRCLE,
                                       UiStyle::ERROR, {32, 32});
    dot->rectTransform()->Place({1, 1}, {-4, -4}, {32, 32});
    dot->raycastTarget = false;
    // UIUserInformation skips null pointers without a word, so a piece not handed over here would
    // simply never update.
    info->m_imgAvatar = avatar;
    info->m_imgFrame = frame;
    info->m_avatarNoti = dot->gameObject();

    // Coins start at 216 and stars at 500; with both bars 260 wide, 500 - 216 - 260 leaves a gap
    // of 24. Widening the coin bar means moving the star bar too.
    auto* coins = UiFactory::CreateRect("CoinBar", bar);
    coins->Place({0, 0.5f}, {216, 0}, {260, 88});
    info->m_txtCoin = CounterBar(coins, IconGlyph::Coin, &info->coinBarBlender);
    auto* stars = UiFactory::CreateRect("StarBar", bar);
    stars->Place({0, 0.5f}, {500, 0}, {260, 88});
    info->m_txtStar = CounterBar(stars, IconGlyph::Star, &info->starBarBlender);

    auto* gm = UiFactory::CreateIconButton("ButtonGMTool", bar, IconGlyph::Gear, 104, Color::Hex(0xFFFFFF, 0.16f),
                                           Color::white());
    gm->rectTransform()->Place({1, 0.5f}, {-UiStyle::MARGIN, 0}, {104, 104});
    gm->onClick.AddListener(info, [info] { info->OnButtonGMTool(); });
    info->m_btnGMTool = gm->gameObject();
    // The action captures nothing and looks up the popup manager at the press, so it does not
    // depend on one existing when the bar is built.
    info->m_prefabGMTool = [] {
        if (auto* popups = UIPopUpManager::Instance())
            popups->CreatePopUp(GMManager::TEMPLATE_PATH, PopUpAppearType::None, 0.4f, {}, true, true);
    };

    // Reward animations fly to the avatar.
    auto* target = bar->gameObject()->AddComponent<UIHomeTweenTarget>();
    target->m_btnAvatar = avatarButton->transform();
    return info;
}

}  // namespace

UIUserInformation* UserBarView::Build(engine::Transform* canvasRoot) {
    auto* bar = UiFactory::CreateRect("UserInformation", canvasRoot);
    return BuildInto(bar);
}

void UserBarView::RegisterTemplate() {
    // A repeated call leaves the first registration in place.
    if (engine::Templates::Has(GameDataFilePath::UI_USER_INFORMATION)) return;
    engine::Templates::Register(
        GameDataFilePath::UI_USER_INFORMATION,
        [](engine::GameObject* root) { BuildInto(root->transformAs<engine::ui::RectTransform>()); },
        [](const std::string& name, engine::Transform* parent) {
            // The root is created with a RectTransform because the builder above treats the root's
            // transform as one.
            return engine::GameObject::CreateWith<engine::ui::RectTransform>(name, parent);
        });
}


}  // namespace Quofen::Tessiro::UI
