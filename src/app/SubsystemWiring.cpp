#include "app/SubsystemWiring.h"

#include <charconv>
#include <memory>

#include "framework/sound/SoundHooks.h"
#include "framework/sound/SoundManagerSongLoader.h"
#include "framework/sound/StorageManager.h"
#include "gamedata/game/GameManager.h"
#include "gamedata/ports/IPlatformServices.h"
#include "gamedata/ports/Port.h"

namespace tessiro::app {
namespace {

// The phone facilities the game data asks for, as this desktop build has them.
class DesktopPlatformServices : public Quofen::IPlatformServices {
public:
    explicit DesktopPlatformServices(bool offline) : m_offline(offline) {}
    void SetupStorageUrlBackup(const std::vector<std::string>& urls) override {
        Quofen::StorageManager::Instance()->SetupURLBackup(urls);
    }
    bool IsNetworkReachable() const override { return !m_offline; }

private:
    bool m_offline;
};

float ParseFloat(const std::string& text, float fallback) {
    float value = fallback;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && end == text.data() + text.size() ? value : fallback;
}

}  // namespace

void WireSubsystems(const WiringOptions& options) {
    using Quofen::GameManager;
    Quofen::Port<Quofen::IPlatformServices>::Set(std::make_shared<DesktopPlatformServices>(options.offline));
    Quofen::SoundManagerSongLoader::Install();

    auto& hooks = Quofen::SoundHooks::Current();
    hooks.CurrentSong = []() -> std::optional<Quofen::SongDataModel> {
        auto* game = GameManager::TryGetInstance();
        if (!game || game->CurrentSong.ID == 0) return std::nullopt;
        return game->CurrentSong;
    };
    hooks.GetSongData = [](int id) -> std::optional<Quofen::SongDataModel> {
        auto* game = GameManager::TryGetInstance();
        return game ? game->GetSongData(id) : std::nullopt;
    };
    hooks.RandomDailySong = [] {
        auto* game = GameManager::TryGetInstance();
        return game ? game->Music_GetRandomDailySong() : -1;
    };
    hooks.IsSongDailyFreeOnHome = [] {
        auto* game = GameManager::TryGetInstance();
        return game && game->RemoteConfigData().GetBool("MenuHome_SongDailyFree", false);
    };
    hooks.MusicTimeLatency = [] {
        auto* game = GameManager::TryGetInstance();
        return game ? ParseFloat(game->RemoteConfigData().GetString("MusicTimeLatency", "0"), 0.0f) : 0.0f;
    };
    const bool offline = options.offline;
    hooks.IsNetworkAvailable = [offline] { return !offline; };
}

}  // namespace tessiro::app
