#pragma once
// One prize of the Christmas draw, resolved and granted when the player taps
// the draw button; the reward popup only shows it.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "framework/records/SongDataModel.h"

namespace Quofen::Tessiro {

enum class XMasRewardKind : int32_t { Theme = 0, Avatar = 1, Frame = 2, Song = 3, Candy = 4 };

struct XMasReward {
    XMasRewardKind kind = XMasRewardKind::Candy;
    // The theme, avatar, frame or song id; unused for candies.
    int32_t id = 0;
    int32_t candyQuantity = 0;
    std::optional<SongDataModel> song;
};

// The Christmas prizes, set on the event popup's template.
struct XMasRewards {
    std::vector<int32_t> xmasThemeIDs;
    std::vector<int32_t> xmasAvatarIDs;
    std::vector<int32_t> xmasFrameIDs;
    int32_t xmasSongAlbumID = 0;
    int32_t candyQuantity = 0;
};

TESSIRO_RECORD(XMasRewards, xmasThemeIDs, xmasAvatarIDs, xmasFrameIDs, xmasSongAlbumID, candyQuantity)

} // namespace Quofen::Tessiro
