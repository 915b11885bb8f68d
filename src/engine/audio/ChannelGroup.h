#pragma once
// A named set of channels that pause, stop and change volume together (the
// music in one group, event sounds in another). Groups nest: a group's
// volume and pause apply to everything below it.
#include <memory>
#include <string>
#include <vector>

namespace engine::audio {

class Channel;

class ChannelGroup {
public:
    // AudioSystem::CreateChannelGroup makes groups under its master group.
    static std::shared_ptr<ChannelGroup> Create(std::string name, std::shared_ptr<ChannelGroup> parent);

    const std::string& GetName() const { return m_name; }
    void SetPaused(bool paused);
    bool GetPaused() const { return m_paused; }
    void SetVolume(float volume);
    float GetVolume() const { return m_volume; }
    // Stops every channel in this group and the groups below it.
    void Stop();

    // The state a channel in this group actually gets, parents included.
    bool IsPausedWithParents() const;
    float VolumeWithParents() const;

    void Add(const std::shared_ptr<Channel>& channel);

private:
    ChannelGroup(std::string name, std::shared_ptr<ChannelGroup> parent);
    void Refresh();
    void Prune();

    std::string m_name;
    std::shared_ptr<ChannelGroup> m_parent;
    std::vector<std::weak_ptr<ChannelGroup>> m_children;
    std::vector<std::weak_ptr<Channel>> m_channels;
    bool m_paused = false;
    float m_volume = 1.0f;
};

}  // namespace engine::audio
