/*
 * Gives an image its sprite by resource path. Init sets it at once; ChangeSprite picks a
 * cross-fade, a fade out or a fade in from what the image shows now. The image's colour carries
 * the state between calls: white means shown, transparent white means empty.
 */
#include "framework/ui/theme/UIImageBlender.h"

#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Quofen::Tessiro::UI {

namespace {

std::shared_ptr<engine::Sprite> Load(const std::string& path) {
    return path.empty() ? nullptr : engine::Resources::LoadSprite(path);
}

}  // namespace

bool UIImageBlender::SameColor(engine::Color a, engine::Color b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    // The squared distance leaves room for float rounding, while one step of 1/255 in a channel
    // gives about 0.000015 and still counts as different.
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

void UIImageBlender::Init(const std::string& spritePath) {
    if (!image) return;
    auto sprite = Load(spritePath);
    // Running tweens go first, or they would write over the values set below.
    engine::Tween::Kill(image);
    image->sprite = sprite;
    image->color = sprite ? engine::Color::white() : TransparentWhite;
    if (isResizeable && sprite) image->SetNativeSize();
    image->blendSprite = blendMat ? sprite : nullptr;
    image->blendFactor = 0;
}

void UIImageBlender::ChangeSprite(const std::string& newSpritePath) {
    if (!image) return;
    auto next = Load(newSpritePath);
    engine::ui::Image* img = image;
    engine::Ref<engine::ui::Image> ref(img);
    if (img->sprite && next && blendMat) {
        img->blendSprite = next;
        img->blendFactor = 0;
        // The lambda holds a Ref, since the image may be gone when the half second ends, and next,
        // which becomes the base sprite before the factor returns to 0.
        engine::Tween::Blend(img, 1, BLEND_DURATION).OnComplete([ref, next] {
            if (!ref) return;
            ref->sprite = next;
            ref->blendFactor = 0;
        });
        if (isResizeable) {
            const engine::Vector2 size{next->width, next->height};
            engine::ui::RectTransform* rt = img->rectTransform();
            if (rt->sizeDelta.x != size.x || rt->sizeDelta.y != size.y)
                engine::Tween::Size(rt, size, BLEND_DURATION).SetEase(engine::Ease::OutQuad);
        }
        return;
    }
    if (!next) {
        if (SameColor(img->color, engine::Color::white()))
            engine::Tween::Tint(img, TransparentWhite, BLEND_DURATION).OnComplete([ref] {
                if (ref) ref->sprite = nullptr;
            });
        return;
    }
    // The sprite is set while the image is invisible, so the new picture fades in.
    if (SameColor(img->color, TransparentWhite)) {
        img->sprite = next;
        engine::Tween::Tint(img, engine::Color::white(), BLEND_DURATION);
    }
}

}  // namespace Quofen::Tessiro::UI
