#pragma once
// Image decoding and PNG writing through SDL_image, loaded with dlopen the
// first time an image is decoded or written instead of at start-up: SDL_image
// brings its TIFF, JPEG and WebP libraries along, and the first screen
// decodes no image (the game's art is drawn by code).
#include <string>

struct SDL_Surface;
struct SDL_RWops;

namespace engine::ImageCodecs {

// The image in `source` (which is closed), or null when it does not decode,
// `source` is null, or SDL_image cannot be loaded (said once in the log).
SDL_Surface* Decode(SDL_RWops* source);

// Writes `image` as a PNG to `target`, closed afterwards when `close`; false
// with the reason in *error (which may be null).
bool WritePng(SDL_Surface* image, SDL_RWops* target, bool close, std::string* error);

}  // namespace engine::ImageCodecs
