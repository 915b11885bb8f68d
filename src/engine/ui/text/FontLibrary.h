#pragma once
// The game's typefaces (DejaVu Sans Book and Bold from the system's fonts
// package), opened once per pixel size and outline width.
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine::ui {

enum class FontStyle { Normal, Bold };

class FontLibrary {
public:
    // Null (with one log line per style) when the font file cannot be opened.
    static TTF_Font* Get(FontStyle style, int pixelSize, int outline = 0);
    // Points a style at another file (tests, other platforms).
    static void SetFontFile(FontStyle style, const std::string& path);
    static const std::string& FontFile(FontStyle style);
};

}  // namespace engine::ui
