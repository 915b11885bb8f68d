#include "gameplay/theme/ThemesInGameDataModel.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Quofen::Brevani {

namespace {

using engine::Sprite;
using engine::Texture;

// A filled rounded rectangle (radius in pixels; half the smaller side gives a
// circle), anti-aliased over one pixel.
std::shared_ptr<Sprite> Rounded(int w, int h, float radius, std::uint32_t rgb, float alpha, const char* name) {
    auto texture = std::make_shared<Texture>(w, h);
    texture->name = name;
    const auto r = static_cast<std::uint8_t>((rgb >> 16) & 0xFF);
    const auto g = static_cast<std::uint8_t>((rgb >> 8) & 0xFF);
    const auto b = static_cast<std::uint8_t>(rgb & 0xFF);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float cx = std::clamp(px, radius, static_cast<float>(w) - radius);
            const float cy = std::clamp(py, radius, static_cast<float>(h) - radius);
            const float d = std::hypot(px - cx, py - cy);
            const float cover = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            texture->SetPixel(x, y, r, g, b, static_cast<std::uint8_t>(std::lround(255.0f * alpha * cover)));
        }
    }
    texture->MarkDirty();
    auto sprite = Sprite::Whole(texture, 40);
    sprite->name = name;
    return sprite;
}

} // namespace

std::shared_ptr<const ThemesInGameDataModel> ThemesInGameDataModel::Classic() {
    // Built per call, not kept in a static: its textures must not outlive the
    // renderer they were uploaded to.
    {
        auto t = std::make_shared<ThemesInGameDataModel>();
        t->ID = 0;
        t->SizeTailX = 2.7f;
        t->BGTheme = "ThemesInGameCat/BG_Classic";
        t->NoteNormal = Rounded(54, 96, 3, 0x111111, 1, "NoteNormal");
        t->NoteNormalTapped = Rounded(54, 96, 3, 0xCFCFCF, 1, "NoteNormalTapped");
        t->NoteLong = Rounded(54, 96, 3, 0x111111, 1, "NoteLong");
        t->NoteLongHold = Rounded(54, 96, 3, 0x2A2A2A, 1, "NoteLongHold");
        t->NoteLongTapped = Rounded(54, 96, 3, 0xCFCFCF, 1, "NoteLongTapped");
        t->TailLong = Rounded(16, 16, 2, 0x3D7BFF, 1, "TailLong");
        t->HeadLong = Rounded(32, 32, 16, 0x3D7BFF, 1, "HeadLong");
        t->Circle = Rounded(32, 32, 16, 0xFFFFFF, 0.5f, "Circle");
        t->Dot = Rounded(16, 16, 8, 0xFFFFFF, 1, "Dot");
        t->Line = Rounded(4, 16, 1, 0xFFFFFF, 0.35f, "Line");
        t->HoldAnimation = Rounded(16, 16, 2, 0x3D7BFF, 0.45f, "HoldAnimation");
        t->NoteStart = Rounded(54, 96, 3, 0xFF4F8B, 1, "NoteStart");
        t->NoteStartUnlock = Rounded(54, 96, 3, 0x8E8FA8, 0.6f, "NoteStartUnlock");
        t->NoteEndless = t->NoteNormal;
        t->NoteBig = t->NoteNormal;
        t->EffectNoteNormal = EffectHit::None;
        // A tile's position is its bottom edge: its sprites hang upwards from it.
        for (auto* sprite : {&t->NoteNormal, &t->NoteNormalTapped, &t->NoteLong, &t->NoteLongHold, &t->NoteLongTapped,
                             &t->TailLong, &t->Line, &t->NoteStart, &t->NoteStartUnlock})
            (*sprite)->pivotY = 0.0f;
        return std::shared_ptr<const ThemesInGameDataModel>(t);
    }
}

} // namespace Quofen::Brevani
