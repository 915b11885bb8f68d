#pragma once

namespace Quofen::Brevani {

// Layer masks of the game scene; tiles sit on TileNote and touches test
// only that layer.
enum LayersMask : int {
    Default = 0,
    TransparentFX = 2,
    Ignore_Raycast = 4,
    Water = 16,
    UI = 32,
    TileNote = 256,
};

// The layer index an object is put on for a one-bit mask.
constexpr int LayerIndexOf(int mask) {
    int index = 0;
    while (mask > 1) {
        mask >>= 1;
        ++index;
    }
    return index;
}

} // namespace Quofen::Brevani
