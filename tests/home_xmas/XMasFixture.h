#pragma once
// The game data managers on a headless engine, an in-memory save store,
// fakes for the clock and analytics, and a small catalogue: free avatars
// and frames, three Christmas avatars and two Christmas frames, three
// themes, the shipped songs and albums.
#include "../gamedata/GameDataFixture.h"

#include "gameplay/theme/ThemesInGameDatabase.h"
#include "home/xmas/XMasRandom.h"
#include "home/xmas/XMasRewardController.h"

namespace xmas_test {

using namespace gamedata_test;
using Quofen::Tessiro::Rarity;
using Quofen::Tessiro::XMasReward;
using Quofen::Tessiro::XMasRewardKind;

class XMasTest : public GameDataTest {
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        using Price = Quofen::Tessiro::UserProfilePrice;
        auto database = std::make_shared<Quofen::Tessiro::UserProfileDatabase>();
        database->ListAvatar = {{1, "a1", "", Price::Free}, {20, "a20", "", Price::EventXMas},
                                {21, "a21", "", Price::EventXMas}, {22, "a22", "", Price::EventXMas}};
        database->ListFrame = {{1, "f1", "", Price::Free}, {30, "f30", "", Price::EventXMas},
                               {31, "f31", "", Price::EventXMas}};
        Quofen::Tessiro::UserProfileDatabase::SetInstance(database);
        auto themes = std::make_shared<Quofen::Tessiro::ThemesInGameDatabase>();
        themes->ListThemes.resize(3);
        for (int i = 0; i < 3; ++i) {
            themes->ListThemes[static_cast<size_t>(i)].ID = i;
            themes->ListThemes[static_cast<size_t>(i)].Price.Type = i == 0 ? Quofen::Tessiro::PriceType::Free : Quofen::Tessiro::PriceType::Ads;
        }
        Quofen::Tessiro::ThemesInGameDatabase::SetInstance(themes);
        Game().LoadListSongServers();
        Profile().SetUserData(Quofen::UserDataModel{});
        Quofen::Tessiro::XMasRandom::Seed(11);
        auto* host = engine::GameObject::Create("Rewards");
        controller = host->AddComponent<Quofen::Tessiro::XMasRewardController>();
        controller->rewards = {{1, 2}, {20, 21, 22, 99}, {30, 31}, 6, 6};
        controller->commonRewardRates = {50, 80};
    }

    void TearDown() override
    {
        Quofen::Tessiro::ThemesInGameDatabase::SetInstance(nullptr);
        GameDataTest::TearDown();
    }

    Quofen::UserDataModel& Record() { return Profile().UserData(); }

    // Every song of the catalogue owned.
    void OwnAllSongs()
    {
        for (const auto& song : Game().ListSong().ListSong)
            Record().ListSongOwned.push_back(song.ID);
    }

    Quofen::Tessiro::XMasRewardController* controller = nullptr;
};

} // namespace xmas_test
