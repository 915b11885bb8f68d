/*
 * Sizes the canvas by holding one reference side fixed and fitting the other to the screen's
 * shape: tablets keep the height, other screens the width.
 */
#include "gamedata/config/GameConfig.h"

namespace Quofen {

namespace {
// How much taller than 16:9 the screen is (below 1 on wide screens).
float AspectFactor(float width, float height)
{
    return (height * 9.0f) / (width * 16.0f);
}
} // namespace

float GameConfig::DeviceRatio(float width, float height)
{
    return width > 0.0f ? height / width : 0.0f;
}

bool GameConfig::IsTablet(float width, float height)
{
    return DeviceRatio(width, height) < 1.6f;
}

float GameConfig::CanvasWidth(float width, float height)
{
    if (!IsTablet(width, height))
        return REFERENCE_WIDTH;
    // A 1536x2048 screen has factor 0.75, so the canvas is 1440 wide.
    return REFERENCE_WIDTH / AspectFactor(width, height);
}

float GameConfig::CanvasHeight(float width, float height)
{
    if (IsTablet(width, height))
        return REFERENCE_HEIGHT;
    // 1080x2400 gives 1.25 and a height of 2400.
    return AspectFactor(width, height) * REFERENCE_HEIGHT;
}

} // namespace Quofen
