#pragma once

#include "engine/json/JsonRecord.h"
#include "framework/records/ItemPrice.h"
#include "framework/records/SongDifficult.h"
#include "framework/records/SongTag.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quofen {

// One catalogue song. Held by value everywhere, so a list built from an older
// catalogue keeps its songs when a download replaces the catalogue.
struct SongDataModel {
    SongDifficult Difficult = SongDifficult::Easy;
    int32_t ID = 0;
    std::string Name;
    std::string SongNameDownload;
    std::string Author;
    ItemPrice Price;
    std::vector<SongTag> Tags;
    int32_t BackgroundID = 0;
    bool IsLocal = false;
    int32_t ThemesID = -1;

    bool HasTag(SongTag tag) const;
    bool operator==(const SongDataModel&) const = default;
};

TESSIRO_RECORD(ItemPrice, Type, Value)
TESSIRO_RECORD(SongDataModel, Difficult, ID, Name, SongNameDownload, Author, Price, Tags, BackgroundID, IsLocal,
               ThemesID)

} // namespace Quofen
