/*
 * Compile-time constants read straight from the struct, with no instance and no state, plus one
 * constexpr helper that derives a darker shade from a given colour.
 */
#pragma once
// The house look in numbers: colours, type sizes and spacing in reference
// canvas units (1080 x 1920), shared by every screen.
#include "engine/core/Math.h"

namespace engine::ui {

struct UiStyle {
    // Colours
    static constexpr Color BACKGROUND_TOP = Color::Hex(0x1B1F3B);
    // UiArt::EnsureRegistered writes this pair of values out again for GRADIENT_HOME, and the XMAS
    // pair for GRADIENT_XMAS, so a change here does not reach the painted gradients unless it is
    // made there too.
    static constexpr Color BACKGROUND_BOTTOM = Color::Hex(0x3A2D6B);
    static constexpr Color PANEL = Color::Hex(0xFFFFFF, 0.96f);
    static constexpr Color SHADOW = Color::Hex(0x000000, 0.25f);
    static constexpr Color PRIMARY = Color::Hex(0xFF4F8B);
    // The pressed shades are values of their own, not results of Darker, so a new PRIMARY or
    // SECONDARY needs a new pressed shade beside it.
    static constexpr Color PRIMARY_PRESSED = Color::Hex(0xD93A72);
    static constexpr Color SECONDARY = Color::Hex(0x2EC4B6);
    static constexpr Color SECONDARY_PRESSED = Color::Hex(0x22A094);
    static constexpr Color GOLD = Color::Hex(0xFFC83D);
    static constexpr Color SILVER = Color::Hex(0xC9D1D9);
    static constexpr Color BRONZE = Color::Hex(0xD08C5B);
    static constexpr Color TEXT_ON_DARK = Color::Hex(0xFFFFFF);
    static constexpr Color TEXT_ON_DARK_SECONDARY = Color::Hex(0xB8B9D6);
    static constexpr Color TEXT_ON_PANEL = Color::Hex(0x22223B);
    static constexpr Color TEXT_ON_PANEL_SECONDARY = Color::Hex(0x6B6D8A);
    static constexpr Color LOCKED = Color::Hex(0x8E8FA8, 0.6f);
    static constexpr Color ERROR = Color::Hex(0xFF3B3B);
    static constexpr Color VEIL = Color::Hex(0x000000, 0.6f);
    static constexpr Color NAV_BAR = Color::Hex(0x15172E);
    static constexpr Color TRACK = Color::Hex(0x22223B, 0.12f);
    static constexpr Color XMAS_TOP = Color::Hex(0x0E3B2E);
    static constexpr Color XMAS_BOTTOM = Color::Hex(0x1F6F4A);
    static constexpr Color XMAS_ACCENT = Color::Hex(0xE23D3D);

    // Type sizes
    static constexpr int SCREEN_TITLE = 72;
    static constexpr int POPUP_TITLE = 60;
    static constexpr int BUTTON_TEXT = 48;
    static constexpr int BODY = 40;
    static constexpr int CAPTION = 32;
    static constexpr int SMALL = 28;

    // Geometry
    static constexpr float GRID = 8;
    static constexpr float GAP_RELATED = 16;
    static constexpr float GAP_GROUP = 32;
    static constexpr float MARGIN = 48;
    static constexpr float TEXT_INSET = 24;
    // The same number as the radius painted into UiArt::PANEL, which is a literal there and does
    // not follow this one.
    static constexpr float PANEL_RADIUS = 40;
    static constexpr float SHADOW_DROP = 12;
    static constexpr float POPUP_WIDTH = 920;
    static constexpr float BUTTON_LARGE = 120;
    static constexpr float BUTTON_SMALL = 96;
    static constexpr float BUTTON_EDGE = 6;
    static constexpr float ICON_SMALL = 64;
    static constexpr float ICON_LARGE = 96;
    static constexpr float NAV_BAR_HEIGHT = 193;
    static constexpr float SAFE_TOP = 80;
    static constexpr float SAFE_BOTTOM = 60;

    // Motion
    static constexpr float MOTION_SHORT = 0.2f;
    static constexpr float MOTION_DEFAULT = 0.25f;
    static constexpr float MOTION_LONG = 0.3f;

    // A colour darkened towards black by amount (0..1), for pressed looks and edges.
    static constexpr Color Darker(Color c, float amount) {
        // Scales the three colour channels and keeps alpha, so a translucent colour stays as
        // translucent: with amount 0.2 a channel of 0.5 becomes 0.4. Nothing is clamped, so an
        // amount above 1 would give negative channels.
        return {c.r * (1 - amount), c.g * (1 - amount), c.b * (1 - amount), c.a};
    }
};

}  // namespace engine::ui
