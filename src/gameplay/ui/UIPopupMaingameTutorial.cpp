/*
 * Places the tutorial hand over a tile and switches between two tips. TutorialStart aims at a
 * start tile and shows the first tip; NextTutorial aims at the next tile to touch and shows the
 * second, for which Setup must have supplied the controller. Both go through PointAt, and any new
 * press closes the popup.
 */
#include "gameplay/ui/UIPopupMaingameTutorial.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "framework/ui/layout/UIExtensions.h"
#include "framework/ui/popup/UIPopUpManager.h"
#include "gameplay/play/BrevaniGamePlay.h"
#include "gameplay/tiles/NoteStart.h"

namespace Quofen::Brevani {

void UIPopupMaingameTutorial::Setup(BrevaniGamePlay* gameController) { m_gameController = gameController; }

void UIPopupMaingameTutorial::PointAt(engine::Vector3 world) {
    // The world target is stored even when there is no hand or canvas to move.
    m_handTarget = world;
    UIPopUpManager* popups = UIPopUpManager::Instance();
    if (handObj && popups && popups->PopupCanvas)
        handObj->transform()->SetPosition(UIExtensions::WorldToUISpace(popups->PopupCanvas.Get(), world));
}

void UIPopupMaingameTutorial::TutorialStart() {
    const auto starts = engine::FindObjectsOfType<NoteStart>();
    // Without a start tile, hand and tips stay unchanged.
    if (starts.empty()) return;
    NoteStart* start = starts.front();
    PointAt({start->transform()->position().x, start->Bottom(), 0.0f});
    if (txtTip[0]) txtTip[0]->SetActive(true);
    if (txtTip[1]) txtTip[1]->SetActive(false);
}

void UIPopupMaingameTutorial::NextTutorial() {
    NoteSimple* next = m_gameController ? m_gameController->GetNoteNeedTouch() : nullptr;
    // With no next tile the hand keeps its place, but the tips still switch.
    if (next) PointAt({next->transform()->position().x, next->Bottom() + NEXT_TILE_HAND_OFFSET, 0.0f});
    if (txtTip[0]) txtTip[0]->SetActive(false);
    if (txtTip[1]) txtTip[1]->SetActive(true);
}

void UIPopupMaingameTutorial::Update() {
    // The same touch also reaches the game.
    bool began = engine::Input::GetMouseButtonDown(0);
    for (const engine::Touch& touch : engine::Input::touches()) began = began || touch.phase == engine::TouchPhase::Began;
    if (began) ClosePopUp(false, false);
}

} // namespace Quofen::Brevani
