/*
 * Turns the JSON rules into a fresh queue at each CheckShowPopups call and hands the front rule to
 * UIPopUpManager. The chain then runs on reports: SavePopUpState records the showing in the
 * preferences and, if the rule is marked IsContinious, opens the next one in the queue.
 * CheckSessionShow reads the same preference keys back on the next check. LoadRules must have run
 * first, as an empty rule list gives an empty queue.
 */
#include "gamedata/popups/PopUpAutoShowManager.h"

#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "framework/config/GameDataFilePath.h"
#include "framework/config/QFPlayerPrefsDefine.h"
#include "framework/ports/IDateSource.h"
#include "framework/ports/Port.h"
#include "framework/ui/popup/UIPopUpManager.h"
#include "gamedata/events/EventSeasonDatabase.h"
#include "gamedata/game/GameManager.h"
#include "gamedata/profile/ProfileManager.h"

#include <algorithm>
#include <chrono>

namespace Quofen {

// The key holds the rule's name as text, so changing a text in PopUpAutoShowNameText would make a
// popup already seen count as unseen.
std::string PopUpAutoShowManager::PrefKey(PopUpAutoShowName name)
{
    return std::string(QFPlayerPrefsDefine::POPUP_AUTO_SHOW) + PopUpAutoShowNameText(name);
}

void PopUpAutoShowManager::InitSingleton()
{
    LoadRules(engine::Resources::LoadText(GameDataFilePath::POPUP_AUTO_SHOW_DATA));
}

void PopUpAutoShowManager::LoadRules(const std::optional<std::string>& text)
{
    // Cleared first so that a missing text leaves no rules from an earlier load; a text that does
    // not parse ends the same way through value_or.
    popUpAutoShowModelList = {};
    if (text)
        popUpAutoShowModelList = engine::json::FromText<PopUpAutoShowModelList>(*text).value_or(PopUpAutoShowModelList{});
    // Runs once per launch, so an OpenApp rule may show once in every launch.
    for (const auto& rule : popUpAutoShowModelList.PopUps)
        if (rule.Type == PopUpAutoShowType::OpenApp)
            engine::Prefs::SetInt(PrefKey(rule.Name), 0);
}

void PopUpAutoShowManager::CheckShowPopups()
{
    GameManager* game = GameManager::Instance();
    // Taken before the loop because CheckConditionShow compares SongOwned conditions with this
    // stored count.
    countSongOwned = game->CalculateSongOwned();
    listPopUpShow.clear();
    const auto& remote = game->RemoteConfigData();
    for (const auto& rule : popUpAutoShowModelList.PopUps) {
        // A rule without a parameter name cannot be switched off remotely; for a named one, true
        // is passed as the default.
        if (!rule.RemoteConfigParam.empty() && !remote.GetBool(rule.RemoteConfigParam, true))
            continue;
        if (!CheckSessionShow(rule) || !CheckConditionShowList(rule.Conditions) ||
            !CheckSpecialConditionList(rule.SpecialConditions))
            continue;
        listPopUpShow.push_back(rule);
    }
    // Lower Priority values come first, and the stable sort keeps list order for equal ones:
    // priorities 2, 1, 1 give the second, third, then first rule.
    std::stable_sort(listPopUpShow.begin(), listPopUpShow.end(),
                     [](const auto& a, const auto& b) { return a.Priority < b.Priority; });
    ShowPopup();
}

void PopUpAutoShowManager::ShowPopup()
{
    if (listPopUpShow.empty())
        return;
    // Copied, because a reference would no longer point at this rule after the erase below.
    const PopUpAutoShowModel rule = listPopUpShow.front();
    listPopUpShow.erase(listPopUpShow.begin());
    if (UIPopUpManager* popups = UIPopUpManager::Instance())
        popups->CreatePopUp(rule.ResourcesPath, PopUpAppearType::None, 0.4f, engine::Vector3{0, 0, 0}, true, false, true);
}

void PopUpAutoShowManager::SavePopUpState(PopUpAutoShowName popUpName)
{
    const auto& rules = popUpAutoShowModelList.PopUps;
    auto it = std::find_if(rules.begin(), rules.end(), [&](const auto& r) { return r.Name == popUpName; });
    if (it == rules.end())
        return;
    if (it->Type == PopUpAutoShowType::Daily) {
        auto& dates = Port<IDateSource>::Get();
        // Seen on the 5th at 18:30, floor gives the 5th at 00:00, and the stored moment is the 6th
        // at 00:00.
        const auto nextMidnight = std::chrono::floor<std::chrono::days>(dates.Now()) + std::chrono::days(1);
        engine::Prefs::SetString(PrefKey(popUpName), dates.Format(nextMidnight));
    } else {
        engine::Prefs::SetInt(PrefKey(popUpName), 1);
    }
    // The next rule is not checked again; it was accepted when CheckShowPopups built the queue.
    if (it->IsContinious)
        ShowPopup();
}

bool PopUpAutoShowManager::CheckSessionShow(const PopUpAutoShowModel& rule) const
{
    switch (rule.Type) {
    case PopUpAutoShowType::Once:
    case PopUpAutoShowType::OpenApp:
        return engine::Prefs::GetInt(PrefKey(rule.Name), 0) == 0;
    case PopUpAutoShowType::Daily: {
        auto& dates = Port<IDateSource>::Get();
        const auto from = dates.Parse(engine::Prefs::GetString(PrefKey(rule.Name)));
        // No readable date counts as not yet seen; otherwise the moment stored by SavePopUpState
        // must have passed.
        return !from || dates.Now() > *from;
    }
    }
    return false;
}

bool PopUpAutoShowManager::CheckConditionShowList(const std::vector<FeatureCondition>& conditions) const
{
    return std::all_of(conditions.begin(), conditions.end(), [this](const auto& c) { return CheckConditionShow(c); });
}

bool PopUpAutoShowManager::CheckConditionShow(const FeatureCondition& condition) const
{
    switch (condition.Type) {
    case ConditionType::SongOwned:
        return countSongOwned >= condition.Value;
    case ConditionType::DayPlayed:
        return ProfileManager::Instance()->CountDayPlayGame() >= condition.Value;
    case ConditionType::Star:
    case ConditionType::Crown:
        return false;
    }
    return false;
}

bool PopUpAutoShowManager::CheckSpecialConditionList(const std::vector<SpecialCondition>& conditions) const
{
    // As with the feature conditions, an empty list passes. An entry of None, however, fails the
    // whole rule.
    return std::all_of(conditions.begin(), conditions.end(), [this](auto c) { return CheckSpecialCondition(c); });
}

bool PopUpAutoShowManager::CheckSpecialCondition(SpecialCondition condition) const
{
    switch (condition) {
    case SpecialCondition::EventSeason: return IsEventSeasonEnable();
    case SpecialCondition::SongAlbumOwned: return IsSongAlbumEnable();
    case SpecialCondition::XMasEvent: return IsXMasDailyAutoEnable();
    case SpecialCondition::None: return false;
    }
    return false;
}

bool PopUpAutoShowManager::IsEventSeasonEnable() const
{
    return Brevani::EventSeason::EventSeasonDatabase::Instance()->GetCurrentSeason() != nullptr;
}

bool PopUpAutoShowManager::IsSongAlbumEnable() const
{
    return GameManager::Instance()->GetSongAlbumToShow().has_value();
}

bool PopUpAutoShowManager::IsXMasDailyAutoEnable() const
{
    return GameManager::Instance()->IsPlayingEventXMas();
}

} // namespace Quofen
