#pragma once
// Plays sound events by path ("event:/SoundFX/handclap"). A bank manifest,
// a JSON object {"Events": {"<event path>": "<sample file>", ...}} with the
// sample files relative to the manifest's folder, says which sample each
// path plays. Samples load on first use and stay loaded.
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {

class AudioSystem;
class Channel;
class ChannelGroup;
class EventInstance;
class Sound;

class EventSystem {
public:
    EventSystem(AudioSystem& system, std::shared_ptr<ChannelGroup> group);
    ~EventSystem();

    // Adds the manifest's events (a path known already takes the new sample).
    // False, with a log line, when the file is missing or not a manifest.
    bool LoadBankManifest(const std::filesystem::path& manifestFile);
    bool LoadBankManifest(std::string_view json, const std::filesystem::path& sampleFolder);

    bool HasEvent(const std::string& eventPath) const;
    // Fire and forget. An unknown path, or a sample that does not load, is
    // logged once and otherwise ignored.
    void PlayOneShot(const std::string& eventPath);
    // Never empty: an unknown path gives a silent instance.
    std::shared_ptr<EventInstance> CreateInstance(const std::string& eventPath);
    const std::shared_ptr<ChannelGroup>& GetGroup() const { return m_group; }

    // Forgets one-shots that have finished; the audio system calls it each update.
    void Update();
    std::size_t ActiveOneShotCount();

private:
    std::shared_ptr<Sound> SoundFor(const std::string& eventPath);
    void ReportOnce(const std::string& eventPath, const std::string& problem);

    AudioSystem& m_system;
    std::shared_ptr<ChannelGroup> m_group;
    std::map<std::string, std::filesystem::path> m_samples;
    std::map<std::string, std::shared_ptr<Sound>> m_sounds;
    std::set<std::string> m_reported;
    std::vector<std::shared_ptr<Channel>> m_oneShots;
};

}  // namespace engine::audio
