/*
 * Gives the game data tests a controlled world: an in-memory save store, a clock moved by hand,
 * and fakes that record what the managers ask of the outside services. The fixture puts the fakes
 * into the ports before a test body runs and takes them out afterwards. Tests act through
 * Profile() and Game(), then read the recordings or the stored record. The fixture shares
 * ownership of the fakes with the ports, so a test can change an answer such as dates->now halfway
 * through. Harness steps move game time but leave the fake clock where it is.
 */
#pragma once

#include "engine/save/SaveStore.h"
#include "engine/testing/Harness.h"
#include "framework/records/SongDataModel.h"
#include "gamedata/game/GameManager.h"
#include "gamedata/items/UserProfileDatabase.h"
#include "framework/ports/IBackendClient.h"
#include "framework/ports/IDateSource.h"
#include "framework/ports/ISceneRouter.h"
#include "framework/ports/ITrackingService.h"
#include "framework/ports/Port.h"
#include "gamedata/profile/ProfileManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace gamedata_test {

using namespace std::chrono;

// The time of day is added to midnight of the date, so hours past 23 carry over: At(2026, 3, 14,
// 24) is midnight of 15 March.
inline Quofen::IDateSource::LocalTime At(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0)
{
    return sys_days(year{y} / month{mo} / day{d}) + hours{h} + minutes{mi} + seconds{s};
}

// A wall clock the test moves by hand.
class FakeDates : public Quofen::IDateSource {
public:
    LocalTime now = At(2026, 3, 14, 9, 26, 53);
    // Not derived from now: moving one leaves the other behind, so a test has to advance the clock
    // that the tested code reads.
    int64_t unix = 1'800'000'000;
    LocalTime Now() const override { return now; }
    int64_t UnixNow() const override { return unix; }
};

class FakeRouter : public Quofen::ISceneRouter {
public:
    // LoadScene() does not change this; the reported scene stays 2 until a test assigns another.
    int scene = 2;
    std::vector<int> loads;
    std::function<void()> lastAction;
    void LoadScene(int sceneIndex, std::function<void()> loadingAction, bool) override
    {
        loads.push_back(sceneIndex);
        // Kept but not run, so effects a caller places in its loading action do not happen unless
        // the test calls it.
        lastAction = std::move(loadingAction);
    }
    int CurrentSceneSave() const override { return scene; }
};

class FakeBackend : public Quofen::IBackendClient {
public:
    bool ready = true;
    std::vector<std::pair<std::string, int32_t>> submissions;
    std::map<std::string, std::string> metadata;
    int vipUpdates = 0;
    // -1 lies outside the 1 and 0 sent as the mark, so it shows that no update arrived.
    int32_t lastVip = -1;
    int avatarUpdates = 0;
    bool IsInitialized() const override { return ready; }
    bool IsReady() const override { return ready; }
    bool HasAccount() const override { return ready; }
    void SubmitLeaderboardScore(int32_t score, const std::string& id, bool, ScoreDone done) override
    {
        // Both kinds of score land in this one list in call order, even while ready is false. The
        // callback runs before the call returns.
        submissions.emplace_back(id, score);
        if (done)
            done(score, 1);
    }
    void SubmitBattleOnlineScore(int32_t score, const std::string& id, ScoreDone done) override
    {
        submissions.emplace_back(id, score);
        if (done)
            done(score, 1);
    }
    std::map<std::string, std::string> GetUserMetadata() const override { return metadata; }
    void UpdateVIPStatus(int32_t isVIP) override
    {
        ++vipUpdates;
        lastVip = isVIP;
    }
    void UpdateAvatarAndFrame(int32_t, int32_t) override { ++avatarUpdates; }
};

class FakeTracking : public Quofen::ITrackingService {
public:
    std::vector<std::string> events;
    std::vector<std::pair<int32_t, int32_t>> passStars;
    void LogEvent(const std::string& name) override { events.push_back(name); }
    void LogEvent(const std::string& name, const std::string& id) override { events.push_back(name + ":" + id); }
    void LogPassStar(int32_t oldStar, int32_t newStar) override { passStars.emplace_back(oldStar, newStar); }
};

// A headless engine with the managers, an in-memory save store and fakes for
// every outside service.
class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::SaveStore::UseMemory();
        Quofen::Port<Quofen::IDateSource>::Set(dates);
        Quofen::Port<Quofen::ISceneRouter>::Set(router);
        Quofen::Port<Quofen::IBackendClient>::Set(backend);
        Quofen::Port<Quofen::ITrackingService>::Set(tracking);
        auto database = std::make_shared<Quofen::Tessiro::UserProfileDatabase>();
        using Price = Quofen::Tessiro::UserProfilePrice;
        // Avatars 1 and 2 and frame 1 are free, avatar 4 and frame 3 are VIP; the ownership test
        // relies on these ids.
        database->ListAvatar = {{1, "a1", "", Price::Free}, {2, "a2", "", Price::Free}, {3, "a3", "", Price::Ads},
                                {4, "a4", "", Price::VIP}};
        database->ListFrame = {{1, "f1", "", Price::Free}, {2, "f2", "", Price::Ads}, {3, "f3", "", Price::VIP}};
        Quofen::Tessiro::UserProfileDatabase::SetInstance(database);
    }

    void TearDown() override
    {
        Quofen::Port<Quofen::IDateSource>::Reset();
        Quofen::Port<Quofen::ISceneRouter>::Reset();
        Quofen::Port<Quofen::IBackendClient>::Reset();
        Quofen::Port<Quofen::ITrackingService>::Reset();
        Quofen::Tessiro::UserProfileDatabase::SetInstance(nullptr);
    }

    Quofen::ProfileManager& Profile() { return *Quofen::ProfileManager::Instance(); }
    Quofen::GameManager& Game() { return *Quofen::GameManager::Instance(); }

    // Game time past the first 0.2 s, so that the next save is accepted.
    void PassSaveWindow() { harness.RunFor(0.25); }

    // Reads the store and not the manager's memory, so a change still waiting for its deferred
    // write does not appear. Empty when nothing is stored.
    std::optional<Quofen::UserDataModel> StoredRecord()
    {
        auto text = engine::SaveStore::LoadString("user_data");
        if (!text)
            return std::nullopt;
        return engine::json::FromText<Quofen::UserDataModel>(*text);
    }

    std::shared_ptr<FakeDates> dates = std::make_shared<FakeDates>();
    std::shared_ptr<FakeRouter> router = std::make_shared<FakeRouter>();
    std::shared_ptr<FakeBackend> backend = std::make_shared<FakeBackend>();
    std::shared_ptr<FakeTracking> tracking = std::make_shared<FakeTracking>();
    // Declared last and therefore destroyed first, while the fixture still holds its fakes.
    engine::testing::Harness harness{engine::testing::Harness::Options{540, 960, 1.0 / 60.0, false}};
};

// The default price is not Free, so a song made from an id alone is not owned on price.
inline Quofen::SongDataModel MakeSong(int32_t id, Quofen::PriceType price = Quofen::PriceType::Ads,
                                      Quofen::SongDifficult difficult = Quofen::SongDifficult::Easy)
{
    Quofen::SongDataModel song;
    song.ID = id;
    song.Price.Type = price;
    song.Difficult = difficult;
    song.SongNameDownload = "song_" + std::to_string(id);
    return song;
}

} // namespace gamedata_test
