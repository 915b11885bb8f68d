#pragma once
// A fixed event that a scene object plays and stops repeatedly (a pool of
// emitters lets the same effect overlap itself).
#include <memory>
#include <string>

namespace engine::audio {

class EventInstance;
class EventSystem;

class EventEmitter {
public:
    EventEmitter(EventSystem& events, const std::string& eventPath);

    std::string GetPath() const;
    void Play();
    void Stop();
    bool IsPlaying() const;

private:
    std::shared_ptr<EventInstance> m_instance;
};

}  // namespace engine::audio
