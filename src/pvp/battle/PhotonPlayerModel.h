#pragma once
// A player of a battle as the cards, the stored "BattleStats" and the
// re-duel lobby show it, taken from the player's room properties.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "services/realtime/RoomWire.h"

namespace Quofen {

struct PhotonPlayerModel {
    // Absent (null in "BattleStats") when the player published no name.
    std::optional<std::string> Name;
    int32_t AvatarID = 0;
    int32_t FrameID = 0;
    int32_t TotalPoint = 0;
    int32_t Score = 0;
    bool IsFinished = false;

    PhotonPlayerModel() = default;
    // Each field from its property when present with the right type, else
    // its default.
    explicit PhotonPlayerModel(const services::realtime::PropertyTable& properties);

    // The "BattleStats" list; empty for text that is not such a list.
    static std::vector<PhotonPlayerModel> ListFromJson(const std::string& text);
    static std::string ListToJson(const std::vector<PhotonPlayerModel>& players);
};

TESSIRO_RECORD(PhotonPlayerModel, Name, AvatarID, FrameID, TotalPoint, Score, IsFinished)

}  // namespace Quofen
