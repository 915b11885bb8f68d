#pragma once
// Authoring records of the song list: a song as it is typed in, and the
// rules that derive its download name and catalogue entry from it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/records/ItemPrice.h"
#include "framework/records/SongDataModel.h"
#include "framework/records/SongDifficult.h"
#include "framework/records/SongTag.h"

namespace Quofen::Editor {

struct SongDataModelEditorItem {
    int ID = 0;
    std::string SongName;
    std::string SongNameDownload;
    std::string Author;
    ItemPrice Price;
    int BackgroundID = 0;
    std::vector<SongTag> Tags;
    SongDifficult Difficult = SongDifficult::Easy;

    // The download name (and so the song's file names) follows from the
    // title: blanks become "_", lower case, and @ & ' ( ) < > # - ? go.
    void OnSongNameChanged(std::string_view value);
    static std::string DownloadNameOf(std::string_view title);
    static bool IsNotNullPrice(const ItemPrice& price) { return price.Type != PriceType::None; }
    SongDataModel CloneData() const;
};

}  // namespace Quofen::Editor
