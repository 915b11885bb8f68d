#pragma once
// The bot opponent of a battle that found no one: a guest-style name, battle
// points close to the player's, a random avatar and frame, and whether the
// player is to beat it (decided when the battle starts).
#include <cstdint>
#include <string>

namespace Quofen {

struct BotModelData {
    std::string NickName;
    int32_t TotalPoint = 0;
    int32_t AvatarID = 0;
    int32_t FrameID = 0;
    bool IsWonBot = false;

    // Draws the name, points, avatar and frame.
    BotModelData();
    // max(0, the player's total battle points + a whole number from -25 to 24).
    static int32_t RandomScore();
    // "Guest_" and the MD5 digest of `text` in 32 lowercase hex digits.
    static std::string GuestName(const std::string& text);
};

}  // namespace Quofen
