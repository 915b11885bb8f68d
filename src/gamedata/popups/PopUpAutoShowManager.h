#pragma once

#include "framework/core/SingletonMono.h"
#include "gamedata/popups/PopUpAutoShowModel.h"

#include <optional>
#include <string>
#include <vector>

namespace Quofen {

// Picks the popups the home shows by itself on arrival from the rule list,
// shows them one at a time in priority order and keeps how often each was
// seen in the preferences.
class PopUpAutoShowManager : public SingletonMono<PopUpAutoShowManager> {
public:
    static constexpr const char* TYPE_NAME = "PopUpAutoShowManager";

    // Called by the home on arrival when the rate-us prompt does not open.
    void CheckShowPopups();
    void ShowPopup();
    // Reported by a popup of the list when it has been seen.
    void SavePopUpState(PopUpAutoShowName popUpName);

    bool CheckSessionShow(const PopUpAutoShowModel& autoShowModel) const;
    bool CheckConditionShowList(const std::vector<FeatureCondition>& conditions) const;
    bool CheckConditionShow(const FeatureCondition& condition) const;
    bool CheckSpecialConditionList(const std::vector<SpecialCondition>& conditions) const;
    bool CheckSpecialCondition(SpecialCondition condition) const;
    bool IsEventSeasonEnable() const;
    bool IsSongAlbumEnable() const;
    bool IsXMasDailyAutoEnable() const;

    // The same set-up from a text, for tests and tools; none is no rules.
    void LoadRules(const std::optional<std::string>& text);
    const std::vector<PopUpAutoShowModel>& Queue() const { return listPopUpShow; }
    const PopUpAutoShowModelList& Rules() const { return popUpAutoShowModelList; }

    static std::string PrefKey(PopUpAutoShowName name);

protected:
    void InitSingleton() override;

private:
    PopUpAutoShowModelList popUpAutoShowModelList;
    std::vector<PopUpAutoShowModel> listPopUpShow;
    int32_t countSongOwned = 0;
};

} // namespace Quofen
