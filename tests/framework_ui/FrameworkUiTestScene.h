#pragma once
// A 1080 x 1920 harness with the framework's seams back at their defaults.
#include <memory>

#include "engine/testing/Harness.h"
#include "framework/ui/UISeams.h"

namespace fwui {

inline engine::testing::Harness::Options Screen(int w = 1080, int h = 1920, bool render = false) {
    engine::testing::Harness::Options o;
    o.width = w;
    o.height = h;
    o.render = render;
    return o;
}

struct SeamReset {
    SeamReset() { Quofen::UISeams::Reset(); }
    ~SeamReset() { Quofen::UISeams::Reset(); }
};

}  // namespace fwui
