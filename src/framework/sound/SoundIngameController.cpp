/*
 * Plays sound effects by event path from lists of reusable emitters. Awake fills a list for each
 * configured event; PlaySound takes the first idle emitter or, where allowed, adds one, and
 * returns its index, which StopSound accepts as id. The lists do not shrink, so an index stays
 * valid, but the emitter behind it may since have been started again by a later PlaySound.
 */
#include "framework/sound/SoundIngameController.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/EventEmitter.h"
#include "engine/core/GameObject.h"
#include "framework/sound/SoundManager.h"

namespace Quofen {

SoundIngameController::SoundIngameController() = default;
// Defaulted here because destroying the emitters needs the full EventEmitter type, which the
// header only forward-declares.
SoundIngameController::~SoundIngameController() = default;

SoundIngameController::Emitter SoundIngameController::MakeEmitter(const std::string& eventPath) {
    Emitter emitter;
    emitter.Object = engine::GameObject::Create(SFX_NAME, gameObject()->transform());
    SoundManager::Instance()->Initialize();
    // Without an audio system Sound stays null, which is why its users test it first.
    if (auto system = SoundManager::GetAudioSystem())
        emitter.Sound = std::make_unique<engine::audio::EventEmitter>(system->GetEventSystem(), eventPath);
    return emitter;
}

void SoundIngameController::Awake() {
    for (const auto& data : m_listSound) {
        if (data.Event.empty()) continue;
        // Creates the entry even when NumberPreload is 0; PlaySound refuses a path that has none.
        auto& list = m_dictEventEmitter[data.Event];
        for (int i = 0; i < data.NumberPreload; ++i) list.push_back(MakeEmitter(data.Event));
        m_dicAllowInstantiateMore[data.Event] = data.AllowInstantiateMore;
    }
}

int SoundIngameController::PlaySound(const std::string& eventPath) {
    auto it = m_dictEventEmitter.find(eventPath);
    if (it == m_dictEventEmitter.end()) return -1;
    auto& list = it->second;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].Sound && !list[i].Sound->IsPlaying()) {
            list[i].Sound->Play();
            return static_cast<int>(i);
        }
    }
    if (!m_dicAllowInstantiateMore[eventPath]) return -1;
    Emitter more = MakeEmitter(eventPath);
    if (more.Sound) more.Sound->Play();
    list.push_back(std::move(more));
    return static_cast<int>(list.size() - 1);
}

bool SoundIngameController::StopSound(const std::string& eventPath, int id, bool stopAll) {
    auto it = m_dictEventEmitter.find(eventPath);
    if (it == m_dictEventEmitter.end()) return false;
    auto& list = it->second;
    if (stopAll) {
        for (auto& emitter : list)
            if (emitter.Sound) emitter.Sound->Stop();
        return true;
    }
    if (id < 0 || id >= static_cast<int>(list.size())) return false;
    if (list[static_cast<std::size_t>(id)].Sound) list[static_cast<std::size_t>(id)].Sound->Stop();
    return true;
}

std::size_t SoundIngameController::EmitterCount(const std::string& eventPath) const {
    auto it = m_dictEventEmitter.find(eventPath);
    return it == m_dictEventEmitter.end() ? 0 : it->second.size();
}

}  // namespace Quofen
