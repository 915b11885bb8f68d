#pragma once

#include "engine/core/Behaviour.h"
#include "framework/records/SongDifficult.h"
#include "home/search/SongSearchType.h"

namespace Quofen::Tessiro::UI {

class UIBoardSearch;

// A menu button of the search board: a kind or a difficulty.
class UISongSearchTypeItem : public engine::Behaviour {
public:
    engine::Ref<UIBoardSearch> m_boardController;
    SongSearchType m_searchType = SongSearchType::None;
    SongDifficult m_difficult = SongDifficult::Easy;

    void OnButtonChangeSearchType();
    void OnButtonChangeSearchDifficult();
};

} // namespace Quofen::Tessiro::UI
