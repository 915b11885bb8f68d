#pragma once

#include <cstddef>
#include <optional>

namespace Quofen::Brevani {

// The rules that judge a touch against the tiles: how far below the finger a
// touch still reaches, which tile may be played, what counts as a wrong tap
// and how many points a press earns.
class TouchJudge {
public:
    // The touch cast grows from a point test below START_SPEED_TO_OVERLAP to a
    // full row below the finger from MAX_SPEED_OVERLAP_RECT upwards.
    static constexpr float MAX_RECT_TOUCH = 4.8f;
    static constexpr float START_SPEED_TO_OVERLAP = 10.0f;
    static constexpr float MAX_SPEED_OVERLAP_RECT = 35.0f;
    static constexpr float CAST_X_NUDGE = 0.001f;
    // Above the best row a press still earns 2 up to this far over the line.
    static constexpr float GOOD_BAND_TOP = 7.2f;

    // How far below the finger the touch cast reaches at a scroll speed; the
    // play loop passes its own tunables (the defaults are the shipped ones).
    static float CastReach(float runSpeed, float maxRectTouch = MAX_RECT_TOUCH,
                           float startSpeedToOverlap = START_SPEED_TO_OVERLAP,
                           float maxSpeedOverlapRect = MAX_SPEED_OVERLAP_RECT);

    // Points for a press at world height posY, the screen bottom being at
    // screenBottomY: 3 in the row above the best line, 2 just below it or
    // in the half row above, 1 higher up.
    static int Quality(float posY, float screenBottomY);

    // The height of the best line: 0.8 of a row above the screen bottom.
    static float PerfectLine(float screenBottomY);

    // May the live tile at tileIndex be played? firstClickable is the index of
    // the first live tile not yet pressed; a duet tile there also lets its
    // list neighbours be played, so a pair can be played in either order.
    static bool CanTouch(std::optional<std::size_t> firstClickable, bool firstIsDual, std::size_t liveCount,
                         std::size_t tileIndex);

    // A tap that hits no tile is wrong only inside the next tile's own band.
    static bool IsInsideTileBand(float worldY, float tileBottom, float tileHeight);

    // Where the copy of a wrongly judged tile is shown: the centre of the
    // column the finger touched (0 right of the board).
    static float WrongTapColumnX(float worldX);
};

} // namespace Quofen::Brevani
