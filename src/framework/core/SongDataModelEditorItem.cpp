/*
 * Derives a download name from a song title and copies the authoring fields into a catalogue
 * entry.
 */
#include "framework/core/SongDataModelEditorItem.h"

#include <cctype>

namespace Quofen::Editor {

std::string SongDataModelEditorItem::DownloadNameOf(std::string_view title) {
    static constexpr std::string_view REMOVED = "@&'()<>#-?";
    std::string out;
    out.reserve(title.size());
    for (char c : title) {
        // Blanks around a removed character each leave their own underscore: "Rock & Roll #1"
        // becomes "rock__roll_1".
        if (c == ' ') {
            out += '_';
        } else if (REMOVED.find(c) == std::string_view::npos) {
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return out;
}

// Updates the download name alone; SongName keeps its value until it is set separately.
void SongDataModelEditorItem::OnSongNameChanged(std::string_view value) { SongNameDownload = DownloadNameOf(value); }

SongDataModel SongDataModelEditorItem::CloneData() const {
    SongDataModel song;
    song.ID = ID;
    song.Name = SongName;
    song.SongNameDownload = SongNameDownload;
    song.Author = Author;
    song.Price = Price;
    song.BackgroundID = BackgroundID;
    song.Tags = Tags;
    song.Difficult = Difficult;
    return song;
}

}  // namespace Quofen::Editor
