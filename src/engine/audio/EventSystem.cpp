/*
 * Turns event paths into playing channels through two maps: the manifest fills m_samples with
 * files, and SoundFor fills m_sounds with loaded sounds the first time a path is used. PlayOneShot
 * keeps its channels in m_oneShots, because a channel sounds only while someone holds it, and
 * Update drops the finished ones. CreateInstance hands the sound to an instance that its caller
 * owns.
 */
#include "engine/audio/EventSystem.h"
#include "engine/json/JsonRecord.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Channel.h"
#include "engine/audio/EventInstance.h"
#include "engine/audio/Sound.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace engine::audio {

EventSystem::EventSystem(AudioSystem& system, std::shared_ptr<ChannelGroup> group)
    : m_system(system), m_group(std::move(group)) {}

EventSystem::~EventSystem() = default;

bool EventSystem::LoadBankManifest(const std::filesystem::path& manifestFile) {
    std::ifstream in(manifestFile, std::ios::binary);
    if (!in) {
        Log::Warning("audio: no bank manifest at " + manifestFile.string());
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadBankManifest(text.str(), manifestFile.parent_path());
}

bool EventSystem::LoadBankManifest(std::string_view json, const std::filesystem::path& sampleFolder) {
    const auto doc = json::Parse<nlohmann::json>(json);
    // The order matters: doc is const, and looking up a missing key with [] on a const value is
    // undefined, so contains must come before the last test.
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("Events") || !doc["Events"].is_object()) {
        Log::Warning("audio: bank manifest is not an object with \"Events\"");
        return false;
    }
    for (const auto& [path, sample] : doc["Events"].items()) {
        if (!sample.is_string()) {
            Log::Warning("audio: bank manifest entry " + path + " has no sample file");
            continue;
        }
        m_samples[path] = sampleFolder / sample.get<std::string>();
        // Dropping the cached sound, or the remembered failure, makes the next use load the new
        // file; instances made earlier keep the sound they hold.
        m_sounds.erase(path);
        m_reported.erase(path);
    }
    return true;
}

bool EventSystem::HasEvent(const std::string& eventPath) const { return m_samples.contains(eventPath); }

void EventSystem::PlayOneShot(const std::string& eventPath) {
    // Clearing finished channels here too keeps the list from growing when no other Update comes
    // in between.
    Update();
    auto sound = SoundFor(eventPath);
    if (!sound) return;
    if (auto channel = sound->Play(m_group, false)) m_oneShots.push_back(std::move(channel));
}

std::shared_ptr<EventInstance> EventSystem::CreateInstance(const std::string& eventPath) {
    return std::make_shared<EventInstance>(eventPath, SoundFor(eventPath), m_group);
}

void EventSystem::Update() {
    std::erase_if(m_oneShots, [](const std::shared_ptr<Channel>& c) { return !c->IsPlaying(); });
}

std::size_t EventSystem::ActiveOneShotCount() {
    Update();
    return m_oneShots.size();
}

std::shared_ptr<Sound> EventSystem::SoundFor(const std::string& eventPath) {
    if (auto loaded = m_sounds.find(eventPath); loaded != m_sounds.end()) return loaded->second;
    const auto sample = m_samples.find(eventPath);
    if (sample == m_samples.end()) {
        ReportOnce(eventPath, "is not in any bank");
        return nullptr;
    }
    auto sound = m_system.CreateSound(sample->second, false);
    // A sample that failed (CreateSound said why) stays remembered as
    // missing, so a button pressed a hundred times does not read the disk a
    // hundred times.
    m_sounds[eventPath] = sound;
    return sound;
}

void EventSystem::ReportOnce(const std::string& eventPath, const std::string& problem) {
    // insert reports true only for a path not yet in the set, so a path logs once however often it
    // is asked for.
    if (m_reported.insert(eventPath).second) Log::Warning("audio: event " + eventPath + " " + problem);
}

}  // namespace engine::audio
