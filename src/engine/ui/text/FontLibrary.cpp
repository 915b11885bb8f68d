/*
 * Opens fonts through SDL_ttf on demand and keeps the handles in one process-wide State, keyed by
 * style, size and outline. Get starts the library when first needed and keeps ownership of the
 * fonts it returns, so callers must not close them. SetFontFile closes the open fonts of the style
 * it changes, after which pointers obtained earlier for that style are invalid.
 */
#include "engine/ui/text/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <tuple>

#include "engine/core/Log.h"

namespace engine::ui {
namespace {
struct State {
    std::string files[2];
    std::map<std::tuple<int, int, int>, TTF_Font*> fonts;
    bool warned[2] = {false, false};
    bool initialised = false;
};
State& S() {
    // Kept for the whole process (fonts are shared by every App), never torn
    // down during static destruction.
    static State* s = [] {
        auto* st = new State;
        const std::string dirs[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/",
                                    "/usr/share/fonts/TTF/"};
        st->files[0] = dirs[0] + "DejaVuSans.ttf";
        st->files[1] = dirs[0] + "DejaVuSans-Bold.ttf";
        for (const auto& d : dirs) {
            std::error_code ec;
            // The bold face is taken from the directory where the regular one was found, without a
            // check of its own. If no directory matches, the paths set above remain and opening
            // them fails later in Get.
            if (std::filesystem::exists(d + "DejaVuSans.ttf", ec)) {
                st->files[0] = d + "DejaVuSans.ttf";
                st->files[1] = d + "DejaVuSans-Bold.ttf";
                break;
            }
        }
        return st;
    }();
    return *s;
}
}  // namespace

void FontLibrary::SetFontFile(FontStyle style, const std::string& path) {
    State& s = S();
    int i = static_cast<int>(style);
    s.files[i] = path;
    s.warned[i] = false;
    for (auto it = s.fonts.begin(); it != s.fonts.end();) {
        if (std::get<0>(it->first) == i) {
            TTF_CloseFont(it->second);
            it = s.fonts.erase(it);
        } else {
            ++it;
        }
    }
}

const std::string& FontLibrary::FontFile(FontStyle style) { return S().files[static_cast<int>(style)]; }

TTF_Font* FontLibrary::Get(FontStyle style, int pixelSize, int outline) {
    State& s = S();
    if (!s.initialised) {
        if (!TTF_WasInit() && TTF_Init() != 0) {
            Log::Error(std::string("Text rendering unavailable: ") + TTF_GetError());
            // The initialised flag stays false here, so the next call tries again.
            return nullptr;
        }
        s.initialised = true;
    }
    int i = static_cast<int>(style);
    pixelSize = std::clamp(pixelSize, 1, 512);
    outline = std::clamp(outline, 0, 64);
    // The key holds the clamped values, so a request for size 600 shares the font opened at 512.
    auto key = std::make_tuple(i, pixelSize, outline);
    if (auto it = s.fonts.find(key); it != s.fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(s.files[i].c_str(), pixelSize);
    if (!f) {
        if (!s.warned[i]) Log::Error("Font " + s.files[i] + " cannot be opened: " + TTF_GetError());
        s.warned[i] = true;
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // SDL_ttf stores the outline width in the font itself, which is why plain and outlined text
    // need separate handles.
    if (outline > 0) TTF_SetFontOutline(f, outline);
    s.fonts[key] = f;
    return f;
}

}  // namespace engine::ui
