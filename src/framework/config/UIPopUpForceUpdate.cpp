/*
 * Builds the update popup in code and decides which address its update button opens.
 * RegisterTemplate files two callbacks under the popup's path: one fills the root object with its
 * component, texts and buttons, the other makes the canvas. Setup adapts a built popup to a forced
 * or optional update, and relies on the cancel button reference the first callback stored. The
 * address is worked out again at each press.
 */
#include "framework/config/UIPopUpForceUpdate.h"

#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "framework/config/QFCoreForceUpdate.h"
#include "framework/config/QFGameConfig.h"
#include "framework/core/QFLog.h"
#include "framework/platform/PlatformBridge.h"

namespace Quofen {

// A missing address is stored as empty, which UpdateUrl passes over without a warning. The cancel
// button is set both ways, so an optional update after a forced one brings it back.
void UIPopUpForceUpdate::Setup(bool isForceUpdate, const std::optional<std::string>& urlNewGame) {
    m_urlNewGame = urlNewGame.value_or("");
    if (m_btnCancel) m_btnCancel->SetActive(!isForceUpdate);
}

// Falls through the candidates in order; one that is set but refused logs a warning, an empty one
// is skipped silently. With a refused new game address and an accepted build link, the result is
// one warning and the build link.
std::string UIPopUpForceUpdate::UpdateUrl() const {
    if (!m_urlNewGame.empty()) {
        if (PlatformBridge::IsOpenableUrl(m_urlNewGame)) return m_urlNewGame;
        QFLog::LogWarningFormat("{0}The new game's address is not a store page or https; the store page opens",
                                QFCoreForceUpdate::LOG_TAG);
    }
    // The config may not exist yet; its link then counts as empty.
    const auto* config = QFGameConfig::TryGetInstance();
    const std::string buildLink = config ? config->Q_Core_ForceUpdate_URL_Android : std::string();
    if (!buildLink.empty()) {
        if (PlatformBridge::IsOpenableUrl(buildLink)) return buildLink;
        QFLog::LogWarningFormat("{0}The build's store link is not a store page or https", QFCoreForceUpdate::LOG_TAG);
    }
    // The last resort is built from the package id and is not checked here, so the method has a
    // result even with no address configured.
    return PlatformBridge::STORE_PREFIX + PlatformBridge::Settings().PackageId;
}

void UIPopUpForceUpdate::OnButtonUpdate() { PlatformBridge::OpenURL(UpdateUrl()); }

// Only hides the popup, so the object and its stored address remain.
void UIPopUpForceUpdate::OnButtonCancel() { gameObject()->SetActive(false); }

void UIPopUpForceUpdate::RegisterTemplate() {
    using namespace engine::ui;
    engine::Templates::Register(
        QFCoreForceUpdate::TEMPLATE_POPUP_PATH,
        [](engine::GameObject* root) {
            auto* popup = root->AddComponent<UIPopUpForceUpdate>();
            auto* t = root->transform();
            UiFactory::CreateVeil(t);
            auto* panel = UiFactory::CreatePanel("Panel", t, {900, 760});
            auto* title = UiFactory::CreateText("Title", panel, "New version", 72, engine::Color::Hex(0x2B2B45),
                                                FontStyle::Bold, TextAnchor::MiddleCenter, {800, 120});
            title->rectTransform()->SetAnchoredPosition({0, 250});
            auto* body = UiFactory::CreateText("Message", panel, "A newer version of the game is ready in the store.",
                                               44, engine::Color::Hex(0x55556E), FontStyle::Normal,
                                               TextAnchor::MiddleCenter, {780, 200});
            body->rectTransform()->SetAnchoredPosition({0, 80});
            auto* update = UiFactory::CreateButton("BtnUpdate", panel, "UPDATE", ButtonStyle::Primary);
            update->rectTransform()->SetAnchoredPosition({0, -120});
            update->onClick.AddListener(popup, [popup] { popup->OnButtonUpdate(); });
            auto* cancel = UiFactory::CreateButton("BtnCancel", panel, "LATER", ButtonStyle::Light);
            cancel->rectTransform()->SetAnchoredPosition({0, -270});
            cancel->onClick.AddListener(popup, [popup] { popup->OnButtonCancel(); });
            // Setup hides the button through this reference; left null, a forced update would
            // still show LATER.
            popup->m_btnCancel = cancel->gameObject();
        },
        [](const std::string& name, engine::Transform*) {
            // Above every other canvas: nothing may cover a forced update.
            return UiFactory::CreateCanvas(name, 30000)->gameObject();
        });
}

}  // namespace Quofen
