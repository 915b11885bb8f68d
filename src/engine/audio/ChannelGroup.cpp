/*
 * Passes pause and volume down a tree of groups. A change stores the value and calls Refresh,
 * which walks down to the live channels; each channel then asks back up the parents for the
 * combined state. Parents are held by shared pointers and children by weak ones, so the tree
 * itself forms no ownership cycle, and entries whose owners have let go are pruned.
 */
#include "engine/audio/ChannelGroup.h"

#include "engine/audio/Channel.h"

#include <algorithm>

namespace engine::audio {

ChannelGroup::ChannelGroup(std::string name, std::shared_ptr<ChannelGroup> parent)
    : m_name(std::move(name)), m_parent(std::move(parent)) {}

std::shared_ptr<ChannelGroup> ChannelGroup::Create(std::string name, std::shared_ptr<ChannelGroup> parent) {
    // The constructor is private, so std::make_shared cannot be used here.
    std::shared_ptr<ChannelGroup> group(new ChannelGroup(std::move(name), parent));
    if (parent) {
        parent->Prune();
        parent->m_children.push_back(group);
    }
    return group;
}

void ChannelGroup::SetPaused(bool paused) {
    m_paused = paused;
    Refresh();
}

void ChannelGroup::SetVolume(float volume) {
    m_volume = std::max(volume, 0.0f);
    Refresh();
}

void ChannelGroup::Stop() {
    Prune();
    // Copies: stopping a channel may drop the last owner of another.
    for (auto weak : std::vector(m_channels)) {
        if (auto channel = weak.lock()) channel->Stop();
    }
    for (auto weak : std::vector(m_children)) {
        if (auto child = weak.lock()) child->Stop();
    }
}

bool ChannelGroup::IsPausedWithParents() const {
    return m_paused || (m_parent && m_parent->IsPausedWithParents());
}

// The factors multiply up to the root: 0.5 here under a parent at 0.4 with no further parent gives
// 0.2.
float ChannelGroup::VolumeWithParents() const {
    return m_volume * (m_parent ? m_parent->VolumeWithParents() : 1.0f);
}

void ChannelGroup::Add(const std::shared_ptr<Channel>& channel) {
    Prune();
    m_channels.push_back(channel);
}

void ChannelGroup::Refresh() {
    Prune();
    for (auto weak : std::vector(m_channels)) {
        if (auto channel = weak.lock()) channel->ApplyGroup();
    }
    for (auto weak : std::vector(m_children)) {
        if (auto child = weak.lock()) child->Refresh();
    }
}

void ChannelGroup::Prune() {
    std::erase_if(m_channels, [](const std::weak_ptr<Channel>& c) { return c.expired(); });
    std::erase_if(m_children, [](const std::weak_ptr<ChannelGroup>& g) { return g.expired(); });
}

}  // namespace engine::audio
