#pragma once
// The reactions a battle card shows; each kind maps to one emoji number of
// the card's template.

namespace Quofen {

enum class IngameEmojiType : int { IncreaseRanking = 0, DecreaseRanking = 1, Die = 2, Win = 3, KeepWinner = 4, KeepLoser = 5 };

constexpr int INGAME_EMOJI_KINDS = 6;

}  // namespace Quofen
