/*
 * Builds a fresh environment in SetUp and detaches it in TearDown, so that tests sharing the same
 * manager singletons start alike. The hooks, data folder and audio system are put in place before
 * the managers are fetched. What the code under test does is then read from two lists, Events for
 * dispatcher events and Tracked for logged ones. The file server stays off until a test starts it,
 * and tests that wait for downloads step frames through PumpUntil.
 */
#pragma once
// A headless engine with the silent audio device on the engine's clock, a
// data folder of the test's own, the sound and storage managers, and a
// recorder of the song events they post.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/platform/DataFolder.h"
#include "engine/testing/Harness.h"
#include "framework/core/EventDispatcher.h"
#include "framework/sound/AmazonStorageController.h"
#include "framework/sound/SoundHooks.h"
#include "framework/sound/SoundManager.h"
#include "framework/sound/StorageManager.h"
#include "server/storage/StaticFileServer.h"

namespace soundtest {

// The name includes its extension, and the asset folder macro has to be defined by the build.
inline std::filesystem::path BundledSong(const std::string& name) {
    return std::filesystem::path(TESSIRO_GENERATED_ASSETS_DIR) / "Music" / name;
}

inline std::string ReadFile(const std::filesystem::path& file) {
    // Binary mode keeps the bytes exactly as stored, which matters for audio and for comparing
    // downloads. A file that cannot be opened yields an empty string, not an error.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline Quofen::SongDataModel Song(int id, std::string name, bool isLocal = false) {
    Quofen::SongDataModel song;
    song.ID = id;
    song.SongNameDownload = std::move(name);
    song.IsLocal = isLocal;
    return song;
}

// A bundled song every test can load without a network.
inline Quofen::SongDataModel LocalSong(int id = 1) { return Song(id, "ode_to_joy", true); }

class SoundFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Quofen::SoundHooks::Reset();
        Quofen::SoundHooks::Current().LogEvent = [this](const std::string& name, const std::string& value) {
            Tracked.push_back(value.empty() ? name : name + ":" + value);
        };
        DataDir = std::filesystem::path(harness.tempDir()) / "data";
        engine::platform::SetDataFolder(DataDir);
        // Audio time is read from the harness clock through this callback, so RunFor moves the
        // music without real waiting. The callback refers to the fixture, so the audio system must
        // be let go before the fixture is destroyed.
        Quofen::SoundManager::UseAudioSystem(engine::audio::AudioSystem::Create(
            {engine::audio::AudioBackendKind::Null, [this] { return harness.clock().Now(); }}));
        auto* bus = Quofen::EventDispatcher::Instance();
        for (auto id : {Quofen::QFEventID::DownloadSongFailed, Quofen::QFEventID::LoadSongDownloadStart,
                        Quofen::QFEventID::LoadSongSuccess, Quofen::QFEventID::LoadSongFailed,
                        Quofen::QFEventID::LoadSongMP3Success}) {
            // The ID is captured by value because the loop variable is gone by the time an event
            // arrives.
            bus->RegisterListener(id, Quofen::EventListener::Keyed(nullptr, "recorder", [this, id](const Quofen::EventParam&) {
                Events.push_back(Name(id));
            }));
        }
        Sound = Quofen::SoundManager::Instance();
        Storage = Quofen::StorageManager::Instance();
    }
    // The logging hook and the audio clock both point into this fixture, so they are dropped here,
    // while its members still exist.
    void TearDown() override {
        Quofen::SoundHooks::Reset();
        Quofen::SoundManager::UseAudioSystem(nullptr);
        engine::platform::SetDataFolder({});
    }

    // Covers the IDs that SetUp listens to. An ID added there needs a case here too, or it is
    // recorded as "other".
    static std::string Name(Quofen::QFEventID id) {
        switch (id) {
            case Quofen::QFEventID::DownloadSongFailed: return "DownloadSongFailed";
            case Quofen::QFEventID::LoadSongDownloadStart: return "LoadSongDownloadStart";
            case Quofen::QFEventID::LoadSongSuccess: return "LoadSongSuccess";
            case Quofen::QFEventID::LoadSongFailed: return "LoadSongFailed";
            case Quofen::QFEventID::LoadSongMP3Success: return "LoadSongMP3Success";
            default: return "other";
        }
    }

    // Frames, with a little real time between them for loopback answers.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        // The limit is real time, while the frames advance the harness. The condition is tested
        // after each step, so one frame runs even if it already held on entry.
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            harness.Step();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // Pumps until no download is left running.
    bool PumpIdle() {
        return PumpUntil([this] {
            // With no storage controller there can be nothing pending, which counts as idle.
            return !Storage->StorageController || Controller()->Http().PendingCount() == 0;
        });
    }

    bool StartServer() {
        if (!Server.Start()) return false;
        // Installs the test server as the only address, so a download has no backup to turn to. If
        // the server fails to start, the storage is left as it was.
        Storage->SetupURLBackup({Server.BaseUrl()});
        return true;
    }
    // Gives null when there is no controller or it is of another kind, so addresses should be set
    // up before the result is used.
    Quofen::AmazonStorageController* Controller() {
        return dynamic_cast<Quofen::AmazonStorageController*>(Storage->StorageController);
    }
    // Serves a real (bundled) song's two files under another name.
    void ServeSong(const std::string& name, const std::string& from = "frere_jacques") {
        Server.SetFile("/Music/" + name + ".ogg", ReadFile(BundledSong(from + ".ogg")));
        Server.SetFile("/Music/" + name + ".json", ReadFile(BundledSong(from + ".json")));
    }
    std::filesystem::path OnDisk(const std::string& fileName) const { return DataDir / "Music" / fileName; }
    void PutOnDisk(const std::string& fileName, const std::string& bytes) const {
        std::filesystem::create_directories(DataDir / "Music");
        // The temporary stream closes at the end of the statement, so the bytes are written out
        // before the caller goes on. A file already there is replaced.
        std::ofstream(OnDisk(fileName), std::ios::binary) << bytes;
    }

    // Declared first, so it is destroyed after the members below it.
    engine::testing::Harness harness;
    std::filesystem::path DataDir;
    testsrv::StaticFileServer Server;
    // Both managers are borrowed from their singletons and are not freed here.
    Quofen::SoundManager* Sound = nullptr;
    Quofen::StorageManager* Storage = nullptr;
    std::vector<std::string> Events;
    std::vector<std::string> Tracked;
};

}  // namespace soundtest
