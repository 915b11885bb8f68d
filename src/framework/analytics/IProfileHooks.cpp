/*
 * Holds the one shared IProfileHooks; Get() fills an empty slot with the default object, so it can
 * return a reference.
 */
#include "framework/analytics/IProfileHooks.h"

namespace Quofen {

namespace {
std::shared_ptr<IProfileHooks>& Slot() {
    static std::shared_ptr<IProfileHooks> slot;
    return slot;
}
}  // namespace

IProfileHooks& IProfileHooks::Get() {
    auto& slot = Slot();
    if (!slot) slot = std::make_shared<IProfileHooks>();
    return *slot;
}

// Setting null makes the next Get() create a fresh default.
void IProfileHooks::Set(std::shared_ptr<IProfileHooks> hooks) { Slot() = std::move(hooks); }

}  // namespace Quofen
