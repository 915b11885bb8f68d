/*
 * Stands in for the player outside the songs, dismissing notices and native ads and leaving the
 * result screen. Install turns on autoplay in the scene builder's default options and puts the
 * driver on an object that survives scene loads. Update deals with the result screen last, because
 * that part returns early on many frames.
 */
#include "app/AutoplayDriver.h"

#include "ads/native/AdmobNativeAdsController.h"
#include "ads/native/AdmobNativeGameObject.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "gameplay/result/ZD_ResultController.h"
#include "gameplay/scene/GameSceneBuilder.h"
#include "pvp/battle/UI_PopUp_AlreadyWon.h"

namespace tessiro::app {

void AutoplayDriver::Install() {
    Quofen::Brevani::GameSceneBuilder::DefaultOptions().autoplay = true;
    auto* go = engine::GameObject::Create("AutoplayDriver");
    go->AddComponent<AutoplayDriver>();
    engine::Object::DontDestroyOnLoad(go);
}

void AutoplayDriver::Update() {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    // A battle won early: the notice is closed as soon as it may be.
    if (scene && scene->name == "MainGame")
        for (auto* won : engine::FindObjectsOfType<Quofen::UI_PopUp_AlreadyWon>())
            if (won->canClick) won->OnButtonClose();
    // A native ad over a result screen: closed once its close button shows.
    if (auto* native = Quofen::Ads::AdmobNativeAdsController::TryGetInstance()) {
        engine::GameObject* canvas = native->m_uiCanvas.Get();
        Quofen::Ads::AdmobNativeGameObject* panel = native->m_nativeObject.Get();
        engine::GameObject* close = panel ? panel->m_btnClose.Get() : nullptr;
        if (canvas && canvas->activeSelf() && close && close->activeSelf()) panel->OnButtonClose();
    }
    if (!scene || scene->name != "GameResult") {
        // Forgetting the scene makes the next result screen count as new, even if its Scene lands
        // at the same address.
        m_resultScene = nullptr;
        return;
    }
    if (scene != m_resultScene) {
        m_resultScene = scene;
        m_waited = 0;
        m_pressed = false;
    }
    if (m_pressed) return;
    auto results = engine::FindObjectsOfType<Quofen::Tessiro::UI::ZD_ResultController>();
    if (results.empty()) return;
    auto* result = results.front();
    if (!result->IsAdBreakDone() || result->IsWaitInterstitialAds()) return;
    // Only frames that pass the checks above count, in unscaled time: at 60 frames a second, 2.5
    // seconds take about 150 of them.
    m_waited += engine::Time::unscaledDeltaTime();
    if (m_waited < RESULT_WAIT) return;
    // Allows one press per result scene, since Update may run again before the scene changes.
    m_pressed = true;
    result->OnButtonHome();
}

}  // namespace tessiro::app
