/*
 * Picks the season open to the player, joins it and hands out its rewards. GetCurrentSeason drives
 * the flow: it expires the joined season, then takes the first row in table order that
 * CheckActiveEvent accepts. The player's progress lives in the profile record, as the joined id,
 * the personal end time and the expired and taken lists, and is saved on each change. Both running
 * out of time and claiming end in FinishSeason, whose expired list keeps a season from being
 * offered again.
 */
#include "gamedata/events/EventSeasonDatabase.h"

#include "engine/resources/Resources.h"
#include "framework/config/GameDataFilePath.h"
#include "framework/core/CSVReader.h"
#include "framework/core/EventDispatcher.h"
#include "framework/ports/Port.h"
#include "gamedata/events/EventSeasonUtils.h"
#include "gamedata/game/GameManager.h"
#include "gamedata/profile/ProfileManager.h"

#include <algorithm>
#include <chrono>

namespace Quofen::Brevani::EventSeason {

namespace {
ProfileManager& Profile()
{
    return *ProfileManager::Instance();
}

IDateSource& Dates()
{
    return Port<IDateSource>::Get();
}

bool Contains(const std::vector<std::string>& list, const std::string& id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}
} // namespace

void EventSeasonDatabase::InitSingleton()
{
    if (auto rows = CSVReader::ReadRows(GameDataFilePath::EVENT_SEASON_DATA))
        allSeasons = EventSeasonUtils::FormatVerticalDataToEventSeason(rows->lines);
}

void EventSeasonDatabase::SetSeasons(std::vector<EventSeasonModel> seasons)
{
    allSeasons = std::move(seasons);
    // The current season is a copy taken from the old table, so it is dropped along with it.
    m_currentSeason.reset();
}

const EventSeasonModel* EventSeasonDatabase::GetSeason(const std::string& seasonId) const
{
    for (const auto& season : allSeasons)
        if (season.ID == seasonId)
            return &season;
    return nullptr;
}

std::shared_ptr<engine::Sprite> EventSeasonDatabase::GetSeasonIcon(const std::string& seasonId)
{
    auto it = dictSeasonIcons.find(seasonId);
    // Whatever the load returns is cached under the id, so later calls do not load again.
    if (it == dictSeasonIcons.end())
        it = dictSeasonIcons
                 .emplace(seasonId, engine::Resources::LoadSprite(std::string(GameDataFilePath::EVENT_SEASON_ICON_PATH) + seasonId))
                 .first;
    return it->second;
}

IDateSource::LocalTime EventSeasonDatabase::PersonalEndTime() const
{
    return Dates().Parse(Profile().UserData().EventSeasonEndTime).value_or(IDateSource::LocalTime{});
}

float EventSeasonDatabase::SecondsLeft() const
{
    const auto left = PersonalEndTime() - Dates().Now();
    return left.count() > 0 ? static_cast<float>(left.count()) : 0.0f;
}

void EventSeasonDatabase::CheckEventSeasonExpired()
{
    const auto& id = Profile().UserData().EventSeasonId;
    if (id.empty())
        return;
    const EventSeasonModel* season = GetSeason(id);
    if (!season)
        return;
    const auto now = Dates().Now();
    // An end time left at its default is ignored here; such a season expires by the personal
    // countdown alone.
    if (now > PersonalEndTime() || (season->EndTime != IDateSource::LocalTime{} && now > season->EndTime))
        FinishSeason(*season);
}

bool EventSeasonDatabase::CheckActiveEvent(const EventSeasonModel& season, int32_t countSongOwned) const
{
    const auto& record = Profile().UserData();
    const auto now = Dates().Now();
    if (Contains(record.ListEventSeasonIdExpired, season.ID))
        return false;
    // The start is inclusive and the end exclusive: at exactly EndTime the season is already
    // closed.
    if (!(now < season.EndTime))
        return false;
    if (Profile().IsTakedEventSeasonRewards(&season.ID, season.RewardValues()))
        return false;
    if (season.StartTime && now < *season.StartTime)
        return false;
    // RequireValue counts days played for Day and owned songs otherwise. With a value of 5, four
    // songs keep the season closed and five open it.
    if (season.UnlockType == FeatureUnlockType::Day)
        return Profile().CountDayPlayGame() >= season.RequireValue;
    return countSongOwned >= season.RequireValue;
}

const EventSeasonModel* EventSeasonDatabase::GetCurrentSeason()
{
    // Must come before the search: CheckActiveEvent does not look at the personal end, so a season
    // that has run out would otherwise be picked again.
    CheckEventSeasonExpired();
    const int32_t owned = GameManager::Instance()->CalculateSongOwned();
    for (const auto& season : allSeasons) {
        if (CheckActiveEvent(season, owned)) {
            m_currentSeason = season;
            JoinEventSeason(&season);
            // Points at the member copy, which the next successful search overwrites.
            return &*m_currentSeason;
        }
    }
    return nullptr;
}

void EventSeasonDatabase::JoinEventSeason(const EventSeasonModel* season)
{
    auto& record = Profile().UserData();
    // Returning early for the season already joined keeps its countdown; otherwise each
    // GetCurrentSeason call would restart it.
    if (!season || season->ID == record.EventSeasonId)
        return;
    record.EventSeasonId = season->ID;
    // Duration is in seconds, so 86400 ends the season one day after joining. The end is stored as
    // text that PersonalEndTime parses back.
    record.EventSeasonEndTime = Dates().Format(Dates().Now() + std::chrono::seconds(season->Duration));
    record.EventSeasonAdsRewardCount = 0;
    Profile().SaveLocalUserData(true);
}

void EventSeasonDatabase::FinishSeason(const EventSeasonModel& season)
{
    auto& expired = Profile().UserData().ListEventSeasonIdExpired;
    // EventSeasonId stays set after a season ends, so CheckEventSeasonExpired can come here again;
    // this avoids repeated entries and saves.
    if (Contains(expired, season.ID))
        return;
    expired.push_back(season.ID);
    Profile().SaveLocalUserData(true);
}

bool EventSeasonDatabase::IsClaimable(const EventSeasonModel& season) const
{
    const auto& record = Profile().UserData();
    const auto now = Dates().Now();
    if (Contains(record.ListEventSeasonIdExpired, season.ID) || Contains(record.ListEventSeasonIdTaked, season.ID))
        return false;
    if (!(now < season.EndTime))
        return false;
    // The personal end binds only the joined season; for another one the table's end decides.
    return season.ID != record.EventSeasonId || !(now > PersonalEndTime());
}

bool EventSeasonDatabase::ClaimEventSeasonRewards(const EventSeasonModel& season)
{
    if (!IsClaimable(season))
        return false;
    auto& profile = Profile();
    profile.UserData().ListEventSeasonIdTaked.push_back(season.ID);
    profile.UnlockAvatar(season.AvatarID());
    profile.SetAvatarID(season.AvatarID());
    profile.UnlockFrame(season.FrameID());
    profile.SetFrameID(season.FrameID());
    profile.UnlockTheme(season.ThemeID());
    profile.SaveLocalUserData(true);
    FinishSeason(season);
    // Posted last, so listeners find the rewards applied and the season already ended in the
    // profile.
    EventDispatcher::Instance()->PostEvent(std::string(EVENT_HAS_CHANGED));
    return true;
}

} // namespace Quofen::Brevani::EventSeason
