#pragma once

namespace Quofen::Brevani {

// How a theme shows a pressed short tile.
enum class EffectHit { None = 0, Broken = 1, MusicNote = 2, CircleHit = 3 };

} // namespace Quofen::Brevani
