#pragma once
// Which animation plays on each track, queued animations, time scales, and
// the start/complete/end/event callbacks. Complete fires at the end of every
// loop; events fire as playback passes their time.
#include <map>
#include <memory>
#include <string>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Signal.h"

namespace engine::anim {

class TrackEntry {
public:
    std::string animationName;
    int trackIndex = 0;
    bool loop = false;
    float timeScale = 1;
    // Queued entries: seconds after the previous one started (> 0), or before
    // it ends (<= 0: at its end plus delay).
    float delay = 0;
    float trackTime = 0;
    float animationEnd = 0;  // the animation's duration

    // Time within the animation (wrapped for loops, held at the end otherwise).
    float AnimationTime() const;
    bool IsComplete() const { return trackTime >= animationEnd; }

    Signal<TrackEntry&> Start, Complete, End;
    Signal<TrackEntry&, const SkeletonEvent&> Event;

private:
    friend class AnimationState;
    const SkeletonAnimationClip* m_clip = nullptr;
    std::shared_ptr<TrackEntry> m_next;
    bool m_started = false;
    bool m_ended = false;
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<SkeletonData> data = nullptr) : m_data(std::move(data)) {}
    void SetData(std::shared_ptr<SkeletonData> data) { m_data = std::move(data); }
    const std::shared_ptr<SkeletonData>& data() const { return m_data; }

    float timeScale = 1;

    // Null (with a log line) for an animation the data does not have.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
    std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& name, bool loop, float delay);
    void ClearTrack(int track);
    void ClearTracks();
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    const std::map<int, std::shared_ptr<TrackEntry>>& tracks() const { return m_tracks; }

    void Update(float deltaTime);

    Signal<TrackEntry&> Start, Complete, End;
    Signal<TrackEntry&, const SkeletonEvent&> Event;

private:
    std::shared_ptr<TrackEntry> Make(int track, const std::string& name, bool loop);
    void Begin(const std::shared_ptr<TrackEntry>& e);
    void Finish(TrackEntry& e);
    void Advance(const std::shared_ptr<TrackEntry>& e, float dt);
    std::shared_ptr<SkeletonData> m_data;
    std::map<int, std::shared_ptr<TrackEntry>> m_tracks;
};

}  // namespace engine::anim
