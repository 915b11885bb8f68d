/*
 * Turns loosely typed room properties and stored JSON text into player records, and writes a list
 * of records back as text. Bad input is passed over without an error, so a caller sees defaults or
 * a shorter list.
 */
#include "pvp/battle/PhotonPlayerModel.h"

#include "pvp/PvPConstant.h"

namespace Quofen {
namespace {

template <class T>
void Take(const services::realtime::PropertyTable& props, const char* key, T& field) {
    auto it = props.find(key);
    if (it == props.end()) return;
    // get_if matches the exact type: a number held as another type is ignored, not converted.
    if (auto* value = std::get_if<T>(&it->second)) field = *value;
}

}  // namespace

PhotonPlayerModel::PhotonPlayerModel(const services::realtime::PropertyTable& properties) {
    auto name = properties.find(PvPConstant::CustomPlayer_Name);
    // Name is an optional, so Take would ask the variant for the optional itself; the string is
    // fetched by hand.
    if (name != properties.end())
        if (auto* text = std::get_if<std::string>(&name->second)) Name = *text;
    Take(properties, PvPConstant::CustomPlayer_AvatarID, AvatarID);
    Take(properties, PvPConstant::CustomPlayer_FrameID, FrameID);
    Take(properties, PvPConstant::CustomPlayer_TotalPoint, TotalPoint);
    Take(properties, PvPConstant::CustomPlayer_Score, Score);
    Take(properties, PvPConstant::CustomPlayer_IsFinished, IsFinished);
}

std::vector<PhotonPlayerModel> PhotonPlayerModel::ListFromJson(const std::string& text) {
    std::vector<PhotonPlayerModel> out;
    // The last argument turns exceptions off, so broken text comes back as a discarded value.
    const auto j = engine::json::Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_array()) return out;
    for (const auto& element : j) {
        if (!element.is_object()) continue;
        PhotonPlayerModel model;
        from_json(element, model);
        out.push_back(std::move(model));
    }
    return out;
}

std::string PhotonPlayerModel::ListToJson(const std::vector<PhotonPlayerModel>& players) {
    // Starting from an array makes an empty list dump as [] instead of null.
    engine::json::Json j = engine::json::Json::array();
    for (const auto& p : players) j.push_back(p);
    return j.dump();
}

}  // namespace Quofen
