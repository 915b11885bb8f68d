/*
 * Holds the rules as plain structs whose fields are registered with TESSIRO_RECORD, so that
 * engine::json can fill a PopUpAutoShowModelList from one text.
 */
#pragma once
// The rule list "Database/PopUpAutoShowData" of the popups the home shows
// by itself.
#include "engine/json/JsonRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quofen {

enum class PopUpAutoShowName : int32_t { SummerGift = 0, AlbumPoster = 1, XMasDaily = 2 };
enum class PopUpAutoShowType : int32_t { Once = 0, Daily = 1, OpenApp = 2 };
enum class ConditionType : int32_t { Star = 0, Crown = 1, SongOwned = 2, DayPlayed = 3 };
enum class SpecialCondition : int32_t { None = 0, EventSeason = 1, SongAlbumOwned = 2, XMasEvent = 3 };

const char* PopUpAutoShowNameText(PopUpAutoShowName name);

struct FeatureCondition {
    ConditionType Type = ConditionType::Star;
    // The least count that passes for SongOwned and DayPlayed: with 3, a count of 2 fails and 3
    // holds.
    int32_t Value = 0;
};
TESSIRO_RECORD(FeatureCondition, Type, Value)

struct PopUpAutoShowModel {
    PopUpAutoShowName Name = PopUpAutoShowName::SummerGift;
    PopUpAutoShowType Type = PopUpAutoShowType::Once;
    // Smaller numbers are shown earlier.
    int32_t Priority = 0;
    // When set, reporting this popup as seen opens the next queued one; otherwise that report
    // opens nothing.
    bool IsContinious = false;
    std::string ResourcesPath;
    // Empty means that no remote switch applies to the rule.
    std::string RemoteConfigParam;
    std::vector<FeatureCondition> Conditions;
    std::vector<SpecialCondition> SpecialConditions;
};
TESSIRO_RECORD(PopUpAutoShowModel, Name, Type, Priority, IsContinious, ResourcesPath, RemoteConfigParam, Conditions,
               SpecialConditions)

struct PopUpAutoShowModelList {
    std::vector<PopUpAutoShowModel> PopUps;
};
TESSIRO_RECORD(PopUpAutoShowModelList, PopUps)

inline const char* PopUpAutoShowNameText(PopUpAutoShowName name)
{
    // These texts become part of preference keys, so they must stay distinct and unchanged.
    switch (name) {
    case PopUpAutoShowName::SummerGift: return "SummerGift";
    case PopUpAutoShowName::AlbumPoster: return "AlbumPoster";
    case PopUpAutoShowName::XMasDaily: return "XMasDaily";
    }
    return "";
}

} // namespace Quofen
