/*
 * Keeps one shared reference that each Awake overwrites, so the target woken last is the current
 * one.
 */
#include "framework/ui/layout/UIHomeTweenTarget.h"

namespace Quofen {
namespace {
engine::Ref<UIHomeTweenTarget>& Current() {
    static engine::Ref<UIHomeTweenTarget> instance;
    return instance;
}
}  // namespace

UIHomeTweenTarget* UIHomeTweenTarget::Instance() { return Current().Get(); }

void UIHomeTweenTarget::Awake() { Current() = this; }

}  // namespace Quofen
