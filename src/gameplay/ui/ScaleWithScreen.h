#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace Quofen::Brevani {

enum class ScaleMode {
    None = 0,
    MatchWidth = 1,
    MatchHeight = 2,
    KeepWidth = 3,
    KeepHeight = 4,
    MatchWidthAndPortrait = 5,
    MatchWidthAndKeepHeight = 6,
    MatchHeightMax1 = 7,
};

// Scales its object against the 1080 x 1920 design screen so art laid out
// for it keeps its proportions on other aspect ratios.
class ScaleWithScreen : public engine::Behaviour {
public:
    static inline float DEFAULT_SCREEN_SIZE_X = 1080.0f;
    static inline float DEFAULT_SCREEN_SIZE_Y = 1920.0f;

    ScaleMode scaleMode = ScaleMode::None;
    float scaleFactor = 1.0f;
    bool checkWhenEnable = false;
    bool forceStop = false;

    struct Result {
        float x = 1.0f;
        float y = 1.0f;
        float factor = 1.0f; // the new scaleFactor
    };
    // The scale for a screen of width x height; `factor` keeps
    // currentFactor where the mode leaves it unchanged.
    static Result Compute(ScaleMode mode, float width, float height, float currentFactor = 1.0f);

    void Apply();

    void Awake() override;
    void OnEnable() override;
};

} // namespace Quofen::Brevani
