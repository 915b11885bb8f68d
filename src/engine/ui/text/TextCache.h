#pragma once
// Line breaking and rendering of UTF-8 text in white, so one texture serves
// every colour (tinted when drawn). Rendered strings are cached (least
// recently used first out), so a label drawn each frame is rendered once.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/text/FontLibrary.h"

namespace engine {
class Texture;
}

namespace engine::ui {

struct TextRequest {
    std::string text;
    FontStyle style = FontStyle::Normal;
    int pixelSize = 16;
    int outline = 0;          // pixels; an outline texture is made when > 0
    float wrapWidth = 0;      // pixels; 0 or less: no wrapping
    int hAlign = 0;           // 0 left, 1 centre, 2 right (of lines within the block)
    float lineSpacing = 1;
    int maxLines = 0;         // 0: all
};

struct TextLayout {
    std::vector<std::string> lines;
    std::vector<int> widths;
    int lineSkip = 0;
    int width = 0, height = 0;  // pixels
};

struct RenderedText {
    std::shared_ptr<Texture> fill;
    std::shared_ptr<Texture> outline;  // fill's size plus 2 x outline px, same origin minus outline
    int outlinePx = 0;
    int width = 0, height = 0;
};

class TextCache {
public:
    static TextLayout Layout(const TextRequest& request);
    // Null for empty text or when no font is available.
    static std::shared_ptr<RenderedText> Render(const TextRequest& request);
    static size_t size();
    static void Clear();
    static constexpr size_t CAPACITY = 512;
};

}  // namespace engine::ui
