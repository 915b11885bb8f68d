/*
 * Decodes images and writes PNGs through SDL_image, opened on first use. Both functions get their
 * pointers from Codecs, whose static local is initialised once even when threads race, so a failed
 * load is logged once and not retried.
 */
#include "engine/render/ImageCodecs.h"

#include <SDL.h>
#include <SDL_image.h>

#include <mutex>

#include "engine/core/Log.h"
#include "engine/platform/RuntimeLibrary.h"

namespace engine::ImageCodecs {
namespace {

constexpr const char* LIBRARY = "libSDL2_image-2.0.so.0";

struct Library {
    // decltype only borrows the type from the header; the function is not referenced, so no link
    // to SDL_image is needed.
    decltype(&IMG_Load_RW) LoadRW = nullptr;
    decltype(&IMG_SavePNG_RW) SavePngRW = nullptr;
    std::string Error;
};

// Loaded once and kept for the life of the process.
const Library& Codecs() {
    static const Library library = [] {
        Library lib;
        RuntimeLibrary codecs(LIBRARY);
        codecs.Bind("IMG_Load_RW", lib.LoadRW).Bind("IMG_SavePNG_RW", lib.SavePngRW);
        if (!codecs.Ok()) {
            // One symbol may have been found and the other not; clearing both keeps a half-usable
            // library from being called.
            lib.LoadRW = nullptr;
            lib.SavePngRW = nullptr;
            lib.Error = codecs.Error();
            Log::Error("Images cannot be decoded or written: " + lib.Error);
        }
        return lib;
    }();
    return library;
}

}  // namespace

SDL_Surface* Decode(SDL_RWops* source) {
    if (!source) return nullptr;
    const Library& lib = Codecs();
    if (!lib.LoadRW) {
        // IMG_Load_RW closes the source when passed 1, so this path must close it too.
        SDL_RWclose(source);
        return nullptr;
    }
    return lib.LoadRW(source, 1);
}

bool WritePng(SDL_Surface* image, SDL_RWops* target, bool close, std::string* error) {
    // Only for failures before SDL_image receives the target; afterwards it would close the target
    // twice.
    auto fail = [&](std::string why) {
        if (target && close) SDL_RWclose(target);
        if (error) *error = std::move(why);
        return false;
    };
    if (!image) return fail("no image to write");
    if (!target) return fail(std::string("cannot open the target: ") + SDL_GetError());
    const Library& lib = Codecs();
    if (!lib.SavePngRW) return fail(lib.Error);
    if (lib.SavePngRW(image, target, close ? 1 : 0) != 0) {
        // SDL_image closes the target itself when asked to, even on failure.
        if (error) *error = SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace engine::ImageCodecs
