#pragma once
// Builders for screens made in code, in the house look: canvases, plain
// rectangles, images, labels, panels with their shadow, pill buttons with a
// darker bottom edge, icons, the dark veil and progress bars. Each returns
// the component a caller goes on to wire; the object is under `parent`.
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/art/UiArt.h"

namespace engine {
class Transform;
}

namespace engine::ui {

class Button;
class Canvas;
class RectTransform;
class ScrollRect;

enum class ButtonStyle { Primary, Secondary, Gold, Light, Dark };

struct ProgressBar {
    RectTransform* root = nullptr;
    Image* track = nullptr;
    Image* fill = nullptr;  // Filled horizontally; tween fillAmount
};

class UiFactory {
public:
    // A screen-space canvas with the 1080 x 1920 scaler.
    static Canvas* CreateCanvas(const std::string& name, int sortingOrder = 0, float matchWidthOrHeight = 0);
    static RectTransform* CreateRect(const std::string& name, Transform* parent);
    // Stretched over the parent.
    static RectTransform* CreateFill(const std::string& name, Transform* parent);
    static Image* CreateImage(const std::string& name, Transform* parent, const std::string& spritePath = "",
                              Color color = Color::white(), Vector2 size = {100, 100});
    static Image* CreateSliced(const std::string& name, Transform* parent, const std::string& spritePath, Color color,
                               Vector2 size);
    static Text* CreateText(const std::string& name, Transform* parent, const std::string& text, int fontSize,
                            Color color, FontStyle style = FontStyle::Normal,
                            TextAnchor alignment = TextAnchor::MiddleCenter, Vector2 size = {400, 80});
    // A rounded white panel (radius 40) over its soft shadow; content goes
    // under the returned rectangle.
    static RectTransform* CreatePanel(const std::string& name, Transform* parent, Vector2 size,
                                      Color color = Color::Hex(0xFFFFFF, 0.96f));
    // A pill button with a label; height 120 (large) or 96 (small).
    static Button* CreateButton(const std::string& name, Transform* parent, const std::string& label,
                                ButtonStyle style = ButtonStyle::Primary, Vector2 size = {480, 120});
    // A round icon-only button.
    static Button* CreateIconButton(const std::string& name, Transform* parent, IconGlyph glyph, float diameter,
                                    Color background, Color iconColor);
    static Image* CreateIcon(const std::string& name, Transform* parent, IconGlyph glyph, float size, Color color);
    // A scrolling area stretched over the parent: it clips its rows and
    // catches drags between them; the rows go under its `content`, which
    // starts at the top (vertical) or the left (horizontal) with no size of
    // its own.
    static ScrollRect* CreateScrollView(const std::string& name, Transform* parent, bool vertical = true);
    // The dark full-screen veil behind popups; it catches presses.
    static Image* CreateVeil(Transform* parent, Color color = Color::Hex(0x000000, 0.6f));
    static ProgressBar CreateProgressBar(const std::string& name, Transform* parent, Vector2 size, Color fill,
                                         Color track);

    static Color StyleColor(ButtonStyle style);
    static Color StyleLabelColor(ButtonStyle style);
};

}  // namespace engine::ui
