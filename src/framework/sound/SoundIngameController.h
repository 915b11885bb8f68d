#pragma once
// A per-scene pool of event emitters, one child object "Sfx" each, so the
// same effect can overlap itself without creating instances mid-play.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "framework/sound/SoundIngameData.h"

namespace engine {
class GameObject;
}
namespace engine::audio {
class EventEmitter;
}

namespace Quofen {

class SoundIngameController : public engine::Behaviour {
public:
    static constexpr const char* SFX_NAME = "Sfx";

    SoundIngameController();
    ~SoundIngameController() override;

    // Set before the component wakes (a template's builder does).
    std::vector<SoundIngameData> m_listSound;

    void Awake() override;

    // The index of the emitter that plays, or -1.
    int PlaySound(const std::string& eventPath);
    bool StopSound(const std::string& eventPath, int id, bool stopAll);

    std::size_t EmitterCount(const std::string& eventPath) const;

private:
    struct Emitter {
        engine::Ref<engine::GameObject> Object;
        std::unique_ptr<engine::audio::EventEmitter> Sound;
    };

    Emitter MakeEmitter(const std::string& eventPath);

    std::map<std::string, bool> m_dicAllowInstantiateMore;
    std::map<std::string, std::vector<Emitter>> m_dictEventEmitter;
};

}  // namespace Quofen
