#pragma once

#include "framework/core/SingletonMono.h"
#include "gamedata/events/EventSeasonModel.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
struct Sprite;
}

namespace Quofen::Brevani::EventSeason {

// The season table and the player's progress through it: the first open
// season is joined on first sight with a personal countdown; claiming or
// running out of time ends it for the player.
class EventSeasonDatabase : public SingletonMono<EventSeasonDatabase> {
public:
    static constexpr const char* TYPE_NAME = "EventSeasonDatabase";
    static constexpr const char* EVENT_HAS_CHANGED = "OnEventHasChanged";

    // Expires, picks and joins; the season open for the player, or none.
    const EventSeasonModel* GetCurrentSeason();
    // The last season found (kept when a later search finds none).
    const EventSeasonModel* CurrentSeason() const { return m_currentSeason ? &*m_currentSeason : nullptr; }
    const EventSeasonModel* GetSeason(const std::string& seasonId) const;
    const std::vector<EventSeasonModel>& AllSeasons() const { return allSeasons; }
    std::shared_ptr<engine::Sprite> GetSeasonIcon(const std::string& seasonId);

    void CheckEventSeasonExpired();
    bool CheckActiveEvent(const EventSeasonModel& seasonModel, int32_t countSongOwned) const;
    void JoinEventSeason(const EventSeasonModel* seasonModel);
    void FinishSeason(const EventSeasonModel& seasonModel);
    // Whether the season can still be claimed: not expired for the player,
    // not past the table's end and, when joined, not past the personal end.
    bool IsClaimable(const EventSeasonModel& seasonModel) const;
    // Unlocks and applies the three rewards and ends the season; false (and
    // nothing changes) when the season is no longer claimable.
    bool ClaimEventSeasonRewards(const EventSeasonModel& eventSeason);
    // The personal end of the joined season; an unreadable text counts as ended.
    IDateSource::LocalTime PersonalEndTime() const;
    // Seconds from now to the personal end, at least 0.
    float SecondsLeft() const;

    // Tests and tools put their own table in place.
    void SetSeasons(std::vector<EventSeasonModel> seasons);

protected:
    void InitSingleton() override;

private:
    std::optional<EventSeasonModel> m_currentSeason;
    std::vector<EventSeasonModel> allSeasons;
    std::map<std::string, std::shared_ptr<engine::Sprite>> dictSeasonIcons;
};

} // namespace Quofen::Brevani::EventSeason
