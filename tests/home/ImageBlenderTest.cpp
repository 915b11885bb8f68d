// The image that follows the home theme: which of its three transitions a
// sprite change takes (cross-fade, fade out, fade in) or none, what the
// image shows half way and at the end, and its set-up without a fade.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "gameplay/songlist/SongArt.h"
#include "framework/ui/theme/UIImageBlender.h"

using namespace Quofen::Tessiro;
using namespace Quofen::Tessiro::UI;
using engine::Color;

namespace {

// 192 x 96 pixels, both of them.
const char* A = SongArt::BTN_PLAY_DEFAULT;
const char* B = SongArt::BTN_PLAY_XMAS;

// One headless harness and one canvas serve a whole test, so images made in a loop pile up on that
// canvas. A test that makes several hides each one when it is done with it.
class ImageBlender : public ::testing::Test {
protected:
    ImageBlender() {
        SongArt::EnsureRegistered();
        canvas = engine::ui::UiFactory::CreateCanvas("Canvas");
    }
    // The image starts 40 by 40, far from the sprites' 192 by 96, so a resize shows clearly in the
    // checks. A null sprite name leaves the image without a sprite.
    UIImageBlender* Make(const char* sprite, Color color, bool blend, bool resizeable = false) {
        auto* image = engine::ui::UiFactory::CreateImage("Image", canvas->rectTransform(), "", Color::white(), {40, 40});
        image->sprite = sprite ? engine::Resources::LoadSprite(sprite) : nullptr;
        image->color = color;
        auto* blender = image->gameObject()->AddComponent<UIImageBlender>();
        blender->image = image;
        blender->blendMat = blend;
        blender->isResizeable = resizeable;
        return blender;
    }
    // Turns a null sprite into a word, so a table row can state that no sprite is expected.
    static std::string Name(const std::shared_ptr<engine::Sprite>& sprite) { return sprite ? sprite->name : "none"; }

    // Member initialisers run before the constructor body, so the harness is already up when the
    // body registers the art and creates the canvas.
    engine::testing::Harness harness{engine::testing::Harness::Options{540, 960, 1.0 / 60.0, false}};
    engine::ui::Canvas* canvas = nullptr;
};

}  // namespace

// What the image has, its colour, its blend flag and the next sprite together select the
// transition. With an ease-out of 1 - (1 - t)^2, half time gives 1 - 0.25 = 0.75: a cross-fade has
// blend factor 0.75, a fade in has alpha 0.75 and a fade out has alpha 0.25.
TEST_F(ImageBlender, TakesTheTransitionItsStartAndTheNewSpriteCallFor) {
    const Color white = Color::white(), clear = UIImageBlender::TransparentWhite;
    struct Case {
        const char* what;
        const char* has;
        Color color;
        bool blend;
        const char* next;
        // Half way through the 0.5 s (the default ease-out is three quarters
        // of the way there), then at its end.
        std::string midSprite, midBlend;
        // A cross-fade moves the factor and leaves alpha at 1, while a fade moves alpha and leaves
        // the factor at 0. Checking both tells the transitions apart.
        float midFactor, midAlpha;
        std::string endSprite;
        float endAlpha;
    } cases[] = {
        {"cross-fade", A, white, true, B, "btn_play_default", "btn_play_xmas", 0.75f, 1, "btn_play_xmas", 1},
        {"no blend material: nothing", A, white, false, B, "btn_play_default", "none", 0, 1, "btn_play_default", 1},
        {"missing sprite: fade out", A, white, true, nullptr, "btn_play_default", "none", 0, 0.25f, "none", 0},
        {"missing sprite, already clear: nothing", nullptr, clear, true, nullptr, "none", "none", 0, 0, "none", 0},
        {"sprite after a missing one: fade in", nullptr, clear, true, B, "btn_play_xmas", "none", 0, 0.75f,
         "btn_play_xmas", 1},
        {"fade in without a blend material", nullptr, clear, false, B, "btn_play_xmas", "none", 0, 0.75f,
         "btn_play_xmas", 1},
        {"no sprite but opaque: nothing", nullptr, white, true, B, "none", "none", 0, 1, "none", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIImageBlender* blender = Make(c.has, c.color, c.blend);
        engine::ui::Image* image = blender->image;
        // A null entry in the table is passed on as an empty name, never as a null pointer.
        blender->ChangeSprite(c.next ? c.next : "");
        harness.RunFor(UIImageBlender::BLEND_DURATION / 2);
        EXPECT_EQ(Name(image->sprite), c.midSprite);
        EXPECT_EQ(Name(image->blendSprite), c.midBlend);
        // At half time the ease-out moves about 0.033 per frame (1/60 s out of 0.5 s), so 0.06
        // allows for being one frame early or late.
        EXPECT_NEAR(image->blendFactor, c.midFactor, 0.06f);
        EXPECT_NEAR(image->color.a, c.midAlpha, 0.06f);
        // The extra 0.05 s is three frames, which puts the check past the end of the transition
        // despite rounding of frame times.
        harness.RunFor(UIImageBlender::BLEND_DURATION / 2 + 0.05);
        EXPECT_EQ(Name(image->sprite), c.endSprite);
        EXPECT_NEAR(image->color.a, c.endAlpha, 1e-4f);
        // Once over, the image shows its sprite alone.
        EXPECT_NEAR(image->blendFactor, 0, 1e-4f);
        image->gameObject()->SetActive(false);
    }
}

TEST_F(ImageBlender, AResizeableImageGrowsToTheNewSpriteAsItCrossFades) {
    UIImageBlender* blender = Make(A, Color::white(), true, true);
    engine::ui::RectTransform* rect = blender->image->rectTransform();
    ASSERT_EQ(rect->sizeDelta.x, 40);
    blender->ChangeSprite(B);
    // The width expected here is 40 + 0.75 * 152 = 154. One frame changes it by about 5 pixels at
    // this point, which the tolerance of 8 covers.
    harness.RunFor(UIImageBlender::BLEND_DURATION / 2);
    // Quadratic ease-out: three quarters of the way at half time.
    EXPECT_NEAR(rect->sizeDelta.x, 40 + 0.75f * (192 - 40), 8);
    // This brings the total to 0.75 s, well past the 0.5 s transition, so the size must have
    // settled on the sprite's own.
    harness.RunFor(UIImageBlender::BLEND_DURATION);
    EXPECT_NEAR(rect->sizeDelta.x, 192, 1e-3f);
    EXPECT_NEAR(rect->sizeDelta.y, 96, 1e-3f);
}

TEST_F(ImageBlender, InitSetsTheSpriteAtOnceOrClearsTheImage) {
    UIImageBlender* blender = Make(nullptr, UIImageBlender::TransparentWhite, true, true);
    // No frame is run between this call and the checks, so they hold only if the set-up takes
    // effect at once.
    blender->Init(A);
    EXPECT_EQ(Name(blender->image->sprite), "btn_play_default");
    EXPECT_EQ(Name(blender->image->blendSprite), "btn_play_default");
    EXPECT_TRUE(UIImageBlender::SameColor(blender->image->color, Color::white()));
    EXPECT_EQ(blender->image->rectTransform()->sizeDelta.x, 192) << "native size";
    blender->Init("");
    EXPECT_EQ(blender->image->sprite, nullptr);
    EXPECT_TRUE(UIImageBlender::SameColor(blender->image->color, UIImageBlender::TransparentWhite));
    // Colours within a squared distance of 1e-10 are the same.
    EXPECT_TRUE(UIImageBlender::SameColor({1, 1, 1, 0.000009f}, UIImageBlender::TransparentWhite));
    // The squares decide: 0.000009 squared is 8.1e-11, under the limit, while 0.00002 squared is
    // 4e-10, over it.
    EXPECT_FALSE(UIImageBlender::SameColor({1, 1, 1, 0.00002f}, UIImageBlender::TransparentWhite));
}
