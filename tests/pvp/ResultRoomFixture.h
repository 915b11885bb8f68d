#pragma once
// The battle result over the real room service on loopback: the game and a
// second client that speaks the protocol as a game would, in one room after
// a battle both have played out, the game's result scene settled.
#include "MatchingFixture.h"

#include "engine/prefs/Prefs.h"
#include "framework/ui/popup/UI_PopUp_PvPNotification.h"
#include "pvp/PvPConstant.h"
#include "pvp/result/BattleResultManager.h"
#include "pvp/result/BattleResultSceneView.h"
#include "pvp/result/UIPlayerFinished.h"

namespace pvp_test {

using Quofen::BattleManager;
using Quofen::BattleResultManager;
using Quofen::PhotonPlayerModel;
using Quofen::PvPConstant;
using services::realtime::PropertyTable;

inline int32_t Int(const PropertyTable& props, const char* key) {
    auto it = props.find(key);
    return it == props.end() ? -1 : std::get<int32_t>(it->second);
}

class ResultRoomTest : public MatchingTest {
protected:
    void SetUp() override {
        MatchingTest::SetUp();
        p = std::make_unique<TestClient>(server.Url());
        for (const auto& song : Quofen::GameManager::Instance()->Music_SearchSong(
                 Quofen::GameManager::ConvertBattleModeToSongDifficulty(Quofen::BattleMode::Amateur)))
            songs.push_back(song.ID);
        ASSERT_GE(songs.size(), 3u);
    }

    // The game and the peer in one room, each with its battle over and its
    // ready for the battle's song still published; the game's result scene
    // settled. `gameIsMaster`: the game made the room.
    BattleResultManager* AfterABattle(bool gameIsMaster) {
        first = songs[0];
        if (gameIsMaster) {
            launcher->Connect();
            if (!Settle([&] { return Net().InRoom(); })) return nullptr;
            first = BattleManager::CurrentSongData->ID;
            PeerCard();
            if (!Connect(*p)) return nullptr;
            (*p)->JoinOrCreateRoom("Amateur", {});
        } else {
            PeerCard();
            if (!Connect(*p)) return nullptr;
            (*p)->CreateRoom("Amateur", TwoPlayerRoom({{PvPConstant::CustomRoom_BattleSongID, first}}));
            if (!Settle([&] { return (*p)->InRoom(); }, p.get())) return nullptr;
            launcher->Connect();
        }
        if (!Settle([&] { return (*p)->InRoom() && Net().InRoom() && Net().PlayerList().size() == 2 &&
                                 (*p)->PlayerList().size() == 2; }, p.get()))
            return nullptr;
        PeerReady(first);
        if (!Settle([&] { return Int(GameProps(), PvPConstant::CustomPlayer_ReadySongID) == first; }, p.get())) return nullptr;
        // The battle starts (the master decides) and both play it out.
        if (!gameIsMaster) (*p)->RaiseEvent(PvPConstant::EventCode_LoadLevel, {}, {}, {});
        if (!Settle([&] { return GameStarted(); }, p.get())) return nullptr;
        router->direct.clear();
        if (auto* lobby = Lobby()) lobby->gameObject()->SetActive(false);
        engine::GameObject::Destroy(launcher->gameObject());
        launcher = nullptr;
        Net().SetCustomProperties(Net().LocalPlayer().ActorNumber,
                                  {{PvPConstant::CustomPlayer_Score, 900}, {PvPConstant::CustomPlayer_IsFinished, true}});
        (*p)->SetCustomProperties(PeerActor(), {{PvPConstant::CustomPlayer_Score, 500}, {PvPConstant::CustomPlayer_IsFinished, true}});
        if (!Settle([&] { return PeerProps().count(PvPConstant::CustomPlayer_IsFinished) &&
                                 std::get<bool>(PeerProps().at(PvPConstant::CustomPlayer_IsFinished)) &&
                                 GameProps().count(PvPConstant::CustomPlayer_IsFinished) &&
                                 std::get<bool>(GameProps().at(PvPConstant::CustomPlayer_IsFinished)); }, p.get()))
            return nullptr;
        PhotonPlayerModel me, rival;
        me.Name = "Me";
        me.Score = 900;
        rival.Name = "Peer";
        rival.Score = 500;
        engine::Prefs::SetString(PvPConstant::BattleStats, PhotonPlayerModel::ListToJson({me, rival}));
        auto* result = Quofen::BattleResultSceneView::Build();
        harness->Step(3);
        Pump();
        p->rec.lines.clear();
        return result;
    }

    // Both out of the room and a fresh home scene with its battle page, for
    // another battle.
    bool StartOver() {
        Net().Disconnect();
        (*p)->Disconnect();
        if (!Settle([&] { return !Net().IsConnected() && !(*p)->IsConnected(); }, p.get())) return false;
        router->direct.clear();
        p->rec.lines.clear();
        engine::SceneManager::LoadScene(Quofen::SceneID::MenuHome);
        harness->Step();
        BattleManager::ResetStatics();
        launcher = engine::GameObject::Create("BattlePage")->AddComponent<Quofen::LauncherManager>();
        return true;
    }

    void PeerCard() {
        auto props = Quofen::LauncherManager::InitCustomProperties("Peer", 12);
        (*p)->SetNickName("Peer");
        (*p)->SetCustomProperties(0, props);
    }
    int PeerActor() { return (*p)->LocalPlayer().ActorNumber; }
    int GameActor() { return Net().LocalPlayer().ActorNumber; }
    // The game's properties as the peer sees them, and the peer's as the game does.
    PropertyTable GameProps() {
        for (const auto& p : (*p)->PlayerListOthers()) return p.CustomProperties;
        return {};
    }
    PropertyTable PeerProps() {
        for (const auto& p : Net().PlayerListOthers()) return p.CustomProperties;
        return {};
    }
    // The peer asks for a re-duel as a game does, optionally with a new song.
    void PeerAsks(std::optional<int32_t> song) {
        (*p)->SetCustomProperties(PeerActor(), {{PvPConstant::CustomPlayer_IsReduel, true},
                                                {PvPConstant::CustomPlayer_Score, 0},
                                                {PvPConstant::CustomPlayer_IsFinished, false}});
        (*p)->SetCustomProperties(PeerActor(), {{PvPConstant::CustomPlayer_IsReady, false}});
        if (song) (*p)->SetRoomCustomProperties({{PvPConstant::CustomRoom_BattleSongID, *song}});
    }
    void PeerReady(int32_t song) {
        (*p)->SetCustomProperties(PeerActor(), {{PvPConstant::CustomPlayer_IsReady, true},
                                                {PvPConstant::CustomPlayer_ReadySongID, song}});
    }
    int32_t RoomSong() { return Int((*p)->CurrentRoom()->CustomProperties, PvPConstant::CustomRoom_BattleSongID); }
    int32_t GameReadySong() {
        const auto props = GameProps();
        auto ready = props.find(PvPConstant::CustomPlayer_IsReady);
        if (ready == props.end() || !std::get<bool>(ready->second)) return -1;
        return Int(props, PvPConstant::CustomPlayer_ReadySongID);
    }
    bool GameStarted() { return !router->direct.empty(); }
    void Pump(double seconds = 0.3) { StepUntil([] { return false; }, seconds, p.get()); }
    // The song another than `a` and `b`.
    int32_t Other(int32_t a, int32_t b = -1) {
        for (int32_t id : songs)
            if (id != a && id != b) return id;
        return -1;
    }
    void ConfirmDialog() {
        for (auto* d : engine::FindObjectsOfType<Quofen::UI_PopUp_PvPNotification>())
            if (d->gameObject()->activeInHierarchy()) {
                d->OnButtonConfirm();
                return;
            }
    }

    std::unique_ptr<TestClient> p;
    std::vector<int32_t> songs;
    int32_t first = 0;
};

}  // namespace pvp_test
