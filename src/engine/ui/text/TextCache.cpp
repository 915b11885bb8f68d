/*
 * Turns text requests into line layouts and white textures. Layout splits the text at newlines,
 * wraps each paragraph and measures the lines; on a cache miss Render calls it, then draws the
 * lines into a fill texture and, if asked, an outline texture. The cache pairs a list in order of
 * use with a map whose entries point into that list, so both must change together. A change of
 * UiRuntime generation empties it before the lookup.
 */
#include "engine/ui/text/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <list>
#include <unordered_map>

#include "engine/render/Texture.h"
#include "engine/ui/UiRuntime.h"

namespace engine::ui {
namespace {

int Width(TTF_Font* f, const std::string& s) {
    int w = 0, h = 0;
    // A failed measurement counts as width 0, so such text is treated as fitting.
    if (s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Length in bytes of the UTF-8 sequence starting at s[i].
size_t CharLen(const std::string& s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The top bits of the first byte give the length: 0xE2 >> 4 is 14, so three bytes. An
    // unrecognised byte counts as one, and the length is cut to the bytes left, so a scan keeps
    // advancing and stays inside the string.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    return std::min(n, s.size() - i);
}

void BreakParagraph(TTF_Font* f, const std::string& para, float wrap, TextLayout& out) {
    if (wrap <= 0 || Width(f, para) <= wrap) {
        out.lines.push_back(para);
        return;
    }
    std::string line;
    size_t i = 0;
    // The <= gives text that ends in a space one more round with an empty word, which keeps that
    // space if it fits.
    while (i <= para.size()) {
        size_t sp = para.find(' ', i);
        std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
        std::string candidate = line.empty() ? word : line + " " + word;
        if (Width(f, candidate) <= wrap) {
            line = candidate;
        } else {
            if (!line.empty()) out.lines.push_back(line);
            line.clear();
            // A word longer than the line is cut between characters.
            std::string piece;
            // At 10 pixels a character and a wrap of 25, "aaaa bb" becomes "aa", "aa" and "bb".
            for (size_t k = 0; k < word.size();) {
                size_t n = CharLen(word, k);
                std::string next = piece + word.substr(k, n);
                // The check for an empty piece lets a character wider than the whole line stand
                // alone; without it an empty line would be added first.
                if (!piece.empty() && Width(f, next) > wrap) {
                    out.lines.push_back(piece);
                    piece = word.substr(k, n);
                } else {
                    piece = next;
                }
                k += n;
            }
            // The remainder stays open so that the following words can still join it.
            line = piece;
        }
        if (sp == std::string::npos) break;
        i = sp + 1;
    }
    out.lines.push_back(line);
}

struct Cache {
    std::list<std::string> order;  // most recent first
    struct Entry {
        std::list<std::string>::iterator pos;
        std::shared_ptr<RenderedText> value;
    };
    std::unordered_map<std::string, Entry> map;
    uint64_t generation = 0;

    void RetireAll() {
        for (auto& [k, e] : map) UiRuntime::Retire(e.value);
        map.clear();
        order.clear();
    }
};
Cache& C() {
    static Cache c;
    return c;
}

std::string Key(const TextRequest& r) {
    // The text goes last because it may contain the separator, while the fields before it are
    // plain numbers. Wrap width is rounded to whole pixels and line spacing to hundredths, so
    // requests that differ by less can share an entry.
    return std::to_string(static_cast<int>(r.style)) + "|" + std::to_string(r.pixelSize) + "|" +
           std::to_string(r.outline) + "|" + std::to_string(static_cast<int>(std::lround(r.wrapWidth))) + "|" +
           std::to_string(r.hAlign) + "|" + std::to_string(static_cast<int>(std::lround(r.lineSpacing * 100))) + "|" +
           std::to_string(r.maxLines) + "|" + r.text;
}

// Copies a rendered line's coverage into a white texture at (x, y).
void Blit(SDL_Surface* line, Texture& tex, int x, int y) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    uint32_t* dst = tex.pixels();
    for (int row = 0; row < rgba->h; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= tex.height()) continue;
        const uint8_t* src = static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch;
        for (int col = 0; col < rgba->w; ++col) {
            int tx = x + col;
            if (tx < 0 || tx >= tex.width()) continue;
            uint8_t a = src[col * 4 + 3];
            uint8_t* d = reinterpret_cast<uint8_t*>(&dst[ty * tex.width() + tx]);
            d[0] = d[1] = d[2] = 255;
            // Keeping the larger alpha lets lines that overlap at a small line spacing merge,
            // where a plain copy would erase pixels already drawn.
            d[3] = std::max(d[3], a);
        }
    }
    SDL_FreeSurface(rgba);
}

std::shared_ptr<Texture> RenderLines(TTF_Font* f, const TextLayout& lay, int align, int grow) {
    auto tex = std::make_shared<Texture>(lay.width + 2 * grow, lay.height + 2 * grow);
    SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < lay.lines.size(); ++i) {
        if (lay.lines[i].empty()) continue;
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, lay.lines[i].c_str(), white);
        if (!s) continue;
        int x = align == 0 ? 0 : align == 1 ? (lay.width - lay.widths[i]) / 2 : lay.width - lay.widths[i];
        // The position needs no added grow: text rendered with an outlined font already carries
        // that margin on its surface, so its glyphs line up with the fill once the texture is
        // drawn shifted by the outline width.
        Blit(s, *tex, x, static_cast<int>(i) * lay.lineSkip);
        SDL_FreeSurface(s);
    }
    tex->MarkDirty();
    return tex;
}

}  // namespace

TextLayout TextCache::Layout(const TextRequest& r) {
    TextLayout out;
    TTF_Font* f = FontLibrary::Get(r.style, r.pixelSize);
    if (!f) return out;
    size_t start = 0;
    while (true) {
        size_t nl = r.text.find('\n', start);
        BreakParagraph(f, r.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start), r.wrapWidth,
                       out);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    // Cutting comes before measuring, so a dropped line does not widen or heighten the block.
    if (r.maxLines > 0 && static_cast<int>(out.lines.size()) > r.maxLines) out.lines.resize(r.maxLines);
    out.lineSkip = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(f) * r.lineSpacing)));
    for (auto& l : out.lines) {
        out.widths.push_back(Width(f, l));
        out.width = std::max(out.width, out.widths.back());
    }
    int n = static_cast<int>(out.lines.size());
    // The last line takes the font's height instead of a skip: three lines with skip 20 and height
    // 24 give 40 + 24 = 64. Empty text still counts as one line.
    out.height = n > 0 ? out.lineSkip * (n - 1) + TTF_FontHeight(f) : 0;
    return out;
}

std::shared_ptr<RenderedText> TextCache::Render(const TextRequest& r) {
    if (r.text.empty()) return nullptr;
    Cache& c = C();
    uint64_t gen = UiRuntime::Generation();
    if (gen != c.generation) {
        c.RetireAll();
        c.generation = gen;
    }
    std::string key = Key(r);
    if (auto it = c.map.find(key); it != c.map.end()) {
        // Splicing moves the list node itself, so the iterator kept in the map entry stays valid.
        c.order.splice(c.order.begin(), c.order, it->second.pos);
        return it->second.value;
    }
    TextLayout lay = Layout(r);
    TTF_Font* f = FontLibrary::Get(r.style, r.pixelSize);
    // A null result is not cached, so the same request is tried afresh next time.
    if (!f || lay.lines.empty() || lay.width <= 0) return nullptr;
    auto out = std::make_shared<RenderedText>();
    out->width = lay.width;
    out->height = lay.height;
    out->fill = RenderLines(f, lay, r.hAlign, 0);
    if (r.outline > 0)
        if (TTF_Font* of = FontLibrary::Get(r.style, r.pixelSize, r.outline)) {
            out->outline = RenderLines(of, lay, r.hAlign, r.outline);
            out->outlinePx = r.outline;
        }
    c.order.push_front(key);
    c.map[key] = {c.order.begin(), out};
    while (c.map.size() > CAPACITY) {
        // Evicted textures may still be drawn this frame by their holder;
        // shared ownership keeps them alive until then.
        c.map.erase(c.order.back());
        // The map entry has to go first, because its key is read from the list node removed here.
        c.order.pop_back();
    }
    return out;
}

size_t TextCache::size() { return C().map.size(); }
void TextCache::Clear() { C().RetireAll(); }

}  // namespace engine::ui
