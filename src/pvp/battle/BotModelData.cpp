/*
 * Fills in a bot as it is constructed: the name is a hash of the current date text, then points,
 * avatar and frame are drawn from BattleRandom in that order. A fixed seed repeats the draws, but
 * the name still follows the clock.
 */
#include "pvp/battle/BotModelData.h"

#include <openssl/evp.h>

#include <algorithm>

#include "framework/ports/IDateSource.h"
#include "framework/ports/Port.h"
#include "gamedata/profile/ProfileManager.h"
#include "pvp/battle/BattleRandom.h"

namespace Quofen {
namespace {

int Draw(int from, int to) { return BattleRandom::Range(from, to); }

}  // namespace

BotModelData::BotModelData() {
    const IDateSource& dates = Port<IDateSource>::Get();
    NickName = GuestName(dates.Format(dates.Now()));
    TotalPoint = RandomScore();
    AvatarID = Draw(0, 13);
    FrameID = Draw(0, 16);
}

int32_t BotModelData::RandomScore() {
    // Without a profile manager the total counts as 0, so draws from -25 to 0 give 0 points and a
    // draw of 24 gives 24.
    const int32_t total = ProfileManager::TryGetInstance() ? ProfileManager::TryGetInstance()->TotalPoint() : 0;
    return std::max<int32_t>(0, total + Draw(-25, 24));
}

std::string BotModelData::GuestName(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out = "Guest_";
    for (unsigned int i = 0; i < length; ++i) {
        out += HEX[digest[i] >> 4];
        out += HEX[digest[i] & 0xF];
    }
    return out;
}

}  // namespace Quofen
