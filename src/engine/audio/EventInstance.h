#pragma once
// One playable copy of an event: started, stopped and started again at will.
// An instance of an event the banks do not know is valid to call but silent.
#include <memory>
#include <string>

namespace engine::audio {

class Channel;
class ChannelGroup;
class Sound;

class EventInstance {
public:
    // EventSystem::CreateInstance makes instances.
    EventInstance(std::string path, std::shared_ptr<Sound> sound, std::shared_ptr<ChannelGroup> group);
    ~EventInstance();

    const std::string& GetPath() const { return m_path; }
    // Plays from the beginning; an instance already playing starts over.
    void Start();
    void Stop();
    // Stops and lets the sample go; Start does nothing afterwards.
    void Release();
    bool IsPlaying() const;
    // False for an unknown event or after Release.
    bool IsValid() const { return m_sound != nullptr; }

private:
    std::string m_path;
    std::shared_ptr<Sound> m_sound;
    std::shared_ptr<ChannelGroup> m_group;
    std::shared_ptr<Channel> m_channel;
};

}  // namespace engine::audio
