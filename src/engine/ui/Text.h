#pragma once
// A label: UTF-8 text in DejaVu Sans (Book or Bold) at a size in canvas
// units, aligned in its rectangle, wrapped to its width, optionally outlined
// and shrunk to fit. Rendered at the canvas's pixel scale so it stays crisp.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/text/FontLibrary.h"

namespace engine::ui {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic, public ILayoutElement {
public:
    Text() { raycastTarget = false; }  // labels let presses through to their control

    std::string text;
    FontStyle fontStyle = FontStyle::Normal;
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    float outlineWidth = 0;  // canvas units; 0: no outline
    Color outlineColor{0, 0, 0, 0.5f};

    void SetText(std::string value) { text = std::move(value); }
    // Size of the text unwrapped (width) and wrapped to the current width (height).
    float preferredWidth() const;
    float preferredHeight() const;
    // The font size drawn (the best fit when enabled).
    int EffectiveFontSize() const;

    void Draw(const DrawContext& ctx) override;
    Vector2 PreferredSize() const override { return {preferredWidth(), preferredHeight()}; }
    Vector2 LayoutPreferredSize() const override { return PreferredSize(); }
    // What its measured size depends on, without measuring it.
    void AddElementInputs(LayoutInputs& in) const override;

private:
    float PixelScale() const;
    // The font size drawn at s screen pixels per canvas unit.
    int EffectiveFontSize(float s) const;
    int HAlign() const;
    // The last best fit and what it was worked out for.
    mutable std::string m_fitKey;
    mutable int m_fitSize = 0;
};

}  // namespace engine::ui
