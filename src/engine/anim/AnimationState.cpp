#include "engine/anim/AnimationState.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine::anim {

float TrackEntry::AnimationTime() const {
    if (animationEnd <= 0) return 0;
    if (loop) return std::fmod(trackTime, animationEnd);
    return std::min(trackTime, animationEnd);
}

std::shared_ptr<TrackEntry> AnimationState::Make(int track, const std::string& name, bool loop) {
    const SkeletonAnimationClip* clip = m_data ? m_data->FindAnimation(name) : nullptr;
    if (!clip) {
        Log::Warning("Animation '" + name + "' not found");
        return nullptr;
    }
    auto e = std::make_shared<TrackEntry>();
    e->animationName = name;
    e->trackIndex = track;
    e->loop = loop;
    e->animationEnd = clip->duration;
    e->m_clip = clip;
    return e;
}

void AnimationState::Begin(const std::shared_ptr<TrackEntry>& e) {
    m_tracks[e->trackIndex] = e;
    e->m_started = true;
    e->Start.Emit(*e);
    Start.Emit(*e);
}

void AnimationState::Finish(TrackEntry& e) {
    if (e.m_ended) return;
    e.m_ended = true;
    e.End.Emit(e);
    End.Emit(e);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    auto e = Make(track, name, loop);
    if (!e) return nullptr;
    if (auto it = m_tracks.find(track); it != m_tracks.end()) {
        auto old = it->second;
        m_tracks.erase(it);
        Finish(*old);
    }
    Begin(e);
    return e;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    auto e = Make(track, name, loop);
    if (!e) return nullptr;
    e->delay = std::isfinite(delay) ? delay : 0;
    auto it = m_tracks.find(track);
    if (it == m_tracks.end()) {
        // Nothing playing: starts now (or after a positive delay).
        e->trackTime = e->delay > 0 ? -e->delay : 0;
        Begin(e);
        return e;
    }
    TrackEntry* last = it->second.get();
    while (last->m_next) last = last->m_next.get();
    last->m_next = e;
    return e;
}

void AnimationState::ClearTrack(int track) {
    auto it = m_tracks.find(track);
    if (it == m_tracks.end()) return;
    auto e = it->second;
    m_tracks.erase(it);
    Finish(*e);
}

void AnimationState::ClearTracks() {
    auto tracks = m_tracks;
    m_tracks.clear();
    for (auto& [i, e] : tracks) Finish(*e);
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    auto it = m_tracks.find(track);
    return it == m_tracks.end() ? nullptr : it->second;
}

void AnimationState::Advance(const std::shared_ptr<TrackEntry>& e, float dt) {
    float before = e->trackTime;
    float after = before + dt * e->timeScale;
    e->trackTime = after;
    if (after <= before || after <= 0) return;
    float d = e->animationEnd;
    const SkeletonAnimationClip* clip = e->m_clip;
    auto fire = [&](float loopStart, float from, float to) {
        if (!clip) return;
        for (const SkeletonEvent& ev : clip->events) {
            float t = loopStart + ev.time;
            // An event at the very start fires as playback begins.
            if ((t > from || (from <= 0 && t == 0 && before <= 0)) && t <= to) {
                e->Event.Emit(*e, ev);
                Event.Emit(*e, ev);
            }
        }
    };
    auto complete = [&] {
        e->Complete.Emit(*e);
        Complete.Emit(*e);
    };
    float from = std::max(0.0f, before);
    if (!e->loop || d <= 0) {
        if (from >= d && before > 0) return;  // finished earlier: holds its last pose
        fire(0, from, std::min(after, d));
        if (after >= d) complete();
        return;
    }
    // Walk every loop passed in this step: its events, then Complete at its end.
    // Loops are counted by number, not re-derived from the time, because a
    // clip length like 1.2 s is not exact in binary and floor(7.2 / 1.2) can
    // name the loop that has just ended, which would never let the walk move on.
    auto loop = static_cast<long long>(std::floor(from / d));
    if (static_cast<float>(loop + 1) * d <= from) ++loop;  // `from` sits on a loop's end
    while (true) {
        float loopStart = static_cast<float>(loop) * d;
        float loopEnd = static_cast<float>(loop + 1) * d;
        float to = std::min(after, loopEnd);
        fire(loopStart, std::max(from, loopStart), to);
        if (to >= loopEnd) complete();
        if (m_tracks.count(e->trackIndex) == 0 || m_tracks.at(e->trackIndex) != e) return;
        if (loopEnd >= after) return;
        from = loopEnd;
        ++loop;
    }
}

void AnimationState::Update(float dt) {
    if (!std::isfinite(dt) || dt <= 0) return;
    dt *= timeScale;
    auto tracks = m_tracks;
    auto current = [this](int i) {
        auto it = m_tracks.find(i);
        return it == m_tracks.end() ? nullptr : it->second;
    };
    for (auto [index, e] : tracks) {
        if (current(index) != e) continue;  // replaced by a callback
        Advance(e, dt);
        // Queued animation: starts when its time comes, carrying the overflow.
        while (e->m_next && current(index) == e) {
            auto next = e->m_next;
            float startAt = next->delay > 0 ? next->delay : e->animationEnd + next->delay;
            if (e->trackTime < startAt) break;
            float overflow = (e->trackTime - startAt) / std::max(1e-6f, e->timeScale);  // seconds
            Finish(*e);
            e->m_next = nullptr;
            next->trackTime = 0;
            Begin(next);
            Advance(next, overflow);
            e = next;
        }
    }
}

}  // namespace engine::anim
