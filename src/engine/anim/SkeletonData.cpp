/*
 * Builds animation clips and skins from JSON and interpolates their key frames. Load fetches the
 * text and FromJson turns it into data, dropping malformed events, timelines and keys one by one,
 * while a root that is not an object gives null. FromJson sorts keys and events by time; Evaluate
 * depends on that order for its binary search, so timelines built in code must be sorted as well.
 */
#include "engine/anim/SkeletonData.h"
#include "engine/json/JsonRecord.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine::anim {
namespace {

// A missing key, a value that is not a number and one that is not finite as a float all give the
// fallback. The contains test must come first, since indexing a const json object needs an
// existing key.
float Number(const nlohmann::json& j, const char* key, float fallback = 0) {
    if (!j.contains(key) || !j[key].is_number()) return fallback;
    float v = j[key].get<float>();
    return std::isfinite(v) ? v : fallback;
}

std::optional<TimelineProperty> Property(const std::string& s) {
    static const std::map<std::string, TimelineProperty> names = {
        {"x", TimelineProperty::X},           {"y", TimelineProperty::Y},
        {"rotation", TimelineProperty::Rotation}, {"scale", TimelineProperty::Scale},
        {"scaleX", TimelineProperty::ScaleX}, {"scaleY", TimelineProperty::ScaleY},
        {"alpha", TimelineProperty::Alpha}};
    auto it = names.find(s);
    if (it == names.end()) return std::nullopt;
    return it->second;
}

}  // namespace

// Interpolates linearly between keys and holds the first or last value outside them. Keys (0, 1)
// and (0.3, 1.2) at t = 0.15 give a fraction of 0.5 and so 1.1.
float Timeline::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().first) return keys.front().second;
    if (t >= keys.back().first) return keys.back().second;
    // Finds the first key later than t. The two returns above ensure that it exists and has a key
    // before it, so it - 1 is valid. When two keys share a time, the later one is the left end,
    // which makes a jump.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const auto& k) { return v < k.first; });
    const auto& b = *it;
    const auto& a = *(it - 1);
    float span = b.first - a.first;
    float f = span > 0 ? (t - a.first) / span : 1;
    return a.second + (b.second - a.second) * f;
}

// A name already in the map gets its existing clip back with events and timelines kept, and only
// the duration is replaced. A negative or non-finite duration becomes 0.
SkeletonAnimationClip& SkeletonData::AddAnimation(const std::string& name, float duration) {
    auto& clip = animations[name];
    clip.name = name;
    clip.duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0;
    return clip;
}

// The pointer refers into the map and stays valid while that entry exists, even as others are
// added. Track entries hold on to it, so a clip must not be erased while it plays.
const SkeletonAnimationClip* SkeletonData::FindAnimation(const std::string& name) const {
    auto it = animations.find(name);
    return it == animations.end() ? nullptr : &it->second;
}

std::shared_ptr<SkeletonData> SkeletonData::FromJson(const std::string& text) {
    nlohmann::json j = json::Parse<nlohmann::json>(text);
    if (j.is_discarded() || !j.is_object()) {
        Log::Warning("Skeleton data is not a JSON object");
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    if (j.contains("skins") && j["skins"].is_object())
        for (auto& [skin, parts] : j["skins"].items()) {
            // Creates the skin before its parts are checked, so HasSkin knows the name even if no
            // part is usable.
            auto& map = data->skins[skin];
            if (!parts.is_object()) continue;
            for (auto& [part, path] : parts.items())
                if (path.is_string()) map[part] = path.get<std::string>();
        }
    if (j.contains("animations") && j["animations"].is_object())
        for (auto& [name, a] : j["animations"].items()) {
            if (data->animations.size() >= MAX_ANIMATIONS || !a.is_object()) break;
            auto& clip = data->AddAnimation(name, Number(a, "duration"));
            if (a.contains("events") && a["events"].is_array())
                for (auto& e : a["events"]) {
                    if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) continue;
                    SkeletonEvent ev;
                    ev.name = e["name"].get<std::string>();
                    // Playback fires nothing past the clip's end, so a later time is pulled back:
                    // with duration 1.2, an event at 2 moves to 1.2. This needs the duration that
                    // AddAnimation has just set.
                    ev.time = std::clamp(Number(e, "time"), 0.0f, clip.duration);
                    // Read as a float and cut towards zero, so 2.7 becomes 2.
                    ev.intValue = static_cast<int>(Number(e, "int"));
                    ev.floatValue = Number(e, "float");
                    if (e.contains("string") && e["string"].is_string()) ev.stringValue = e["string"].get<std::string>();
                    clip.events.push_back(ev);
                }
            // Stable, so events with equal times fire in file order.
            std::stable_sort(clip.events.begin(), clip.events.end(),
                             [](const SkeletonEvent& x, const SkeletonEvent& y) { return x.time < y.time; });
            if (a.contains("timelines") && a["timelines"].is_array())
                for (auto& t : a["timelines"]) {
                    if (!t.is_object() || !t.contains("bone") || !t["bone"].is_string()) continue;
                    auto prop = t.contains("property") && t["property"].is_string()
                                    ? Property(t["property"].get<std::string>())
                                    : std::nullopt;
                    if (!prop) continue;
                    Timeline tl;
                    tl.bone = t["bone"].get<std::string>();
                    tl.property = *prop;
                    if (t.contains("keys") && t["keys"].is_array())
                        for (auto& k : t["keys"]) {
                            if (tl.keys.size() >= MAX_KEYS) break;
                            if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number()) continue;
                            float kt = k[0].get<float>(), kv = k[1].get<float>();
                            if (std::isfinite(kt) && std::isfinite(kv)) tl.keys.emplace_back(kt, kv);
                        }
                    std::stable_sort(tl.keys.begin(), tl.keys.end(),
                                     [](const auto& x, const auto& y) { return x.first < y.first; });
                    // A timeline without keys evaluates to 0, which would multiply a scale or
                    // alpha down to nothing, so it is not kept.
                    if (!tl.keys.empty()) clip.timelines.push_back(std::move(tl));
                }
        }
    return data;
}

std::shared_ptr<SkeletonData> SkeletonData::Load(const std::string& path) {
    auto text = Resources::LoadText(path);
    if (!text) {
        Log::Warning("Skeleton data '" + path + "' not found");
        return nullptr;
    }
    return FromJson(*text);
}

}  // namespace engine::anim
