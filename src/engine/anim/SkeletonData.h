#pragma once
// What a skeletal animation knows: its animations (duration, named events,
// and key-framed offsets of its parts - child objects by name - relative to
// their setup pose) and its skins (a sprite per part). Read from a JSON data
// file or built in code.
//
// {"skins": {"red": {"egg": "Sprites/egg_red"}},
//  "animations": {"open": {"duration": 1.2,
//      "events": [{"name": "open", "time": 0.3}],
//      "timelines": [{"bone": "egg", "property": "scale", "keys": [[0, 1], [0.3, 1.2], [0.6, 1]]}]}}}
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::anim {

struct SkeletonEvent {
    std::string name;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

enum class TimelineProperty { X, Y, Rotation, Scale, ScaleX, ScaleY, Alpha };

struct Timeline {
    std::string bone;
    TimelineProperty property = TimelineProperty::Y;
    std::vector<std::pair<float, float>> keys;  // (time, value), by time
    float Evaluate(float time) const;
};

struct SkeletonAnimationClip {
    std::string name;
    float duration = 0;
    std::vector<SkeletonEvent> events;  // by time
    std::vector<Timeline> timelines;
};

class SkeletonData {
public:
    std::map<std::string, SkeletonAnimationClip> animations;
    std::map<std::string, std::map<std::string, std::string>> skins;  // skin -> part -> sprite path

    // Null (with a log line) for text that is not a valid description.
    static std::shared_ptr<SkeletonData> FromJson(const std::string& text);
    // From a resource path (a .json text resource).
    static std::shared_ptr<SkeletonData> Load(const std::string& resourcePath);

    SkeletonAnimationClip& AddAnimation(const std::string& name, float duration);
    const SkeletonAnimationClip* FindAnimation(const std::string& name) const;
    bool HasSkin(const std::string& name) const { return name == "default" || skins.count(name) > 0; }

    static constexpr size_t MAX_ANIMATIONS = 512;
    static constexpr size_t MAX_KEYS = 4096;
};

}  // namespace engine::anim
