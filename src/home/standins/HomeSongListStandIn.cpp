/*
 * Turns the start of the song catalogue into a column of rows under the given area. Each row is
 * built top-down from a panel: cover art, two text lines and a button whose handler hands the song
 * to GameManager. Everything is laid out once from fixed sizes, so a catalogue that changes later
 * is not picked up until Build runs again on an emptied area.
 */
#include "home/standins/HomeSongListStandIn.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "gamedata/game/GameManager.h"

namespace Quofen::Tessiro::UI {

using engine::Color;
using engine::ui::UiFactory;
using engine::ui::UiStyle;

void HomeSongListStandIn::Build(engine::ui::RectTransform* area) {
    const auto& songs = GameManager::Instance()->ListSong().GetAllSong();
    // A catalogue shorter than ROWS gives fewer rows, and an empty one gives none, so songs[i]
    // below stays in range.
    const int rows = std::min<int>(ROWS, static_cast<int>(songs.size()));
    const float rowHeight = 168, gap = 16;
    static const uint32_t COVERS[][2] = {{0xFF4F8B, 0x8A4FFF}, {0x2EC4B6, 0x3D7BFF}, {0xFFC83D, 0xFF7AB6},
                                         {0x6DD36F, 0x2EC4B6}, {0x8A4FFF, 0x00E5FF}, {0xD08C5B, 0xFFC83D}};
    for (int i = 0; i < rows; ++i) {
        const SongDataModel& song = songs[i];
        auto* row = UiFactory::CreatePanel("Song_" + std::to_string(song.ID), area, {UiStyle::POPUP_WIDTH, rowHeight},
                                           Color::Hex(0xFFFFFF, 0.10f));
        // Rows hang from the top of the area, 168 + 16 = 184 apart: y is 0, -184, -368 and so on.
        row->Place({0.5f, 1}, {0, -(i * (rowHeight + gap))}, {UiStyle::POPUP_WIDTH, rowHeight});
        // The first colour of a pair fills the cover, the second its dot. The modulo reuses pairs
        // from the start if ROWS is raised above the six listed.
        const uint32_t* cover = COVERS[i % 6];
        auto* art = UiFactory::CreateSliced("Cover", row, engine::ui::UiArt::ROUNDED_SMALL, Color::Hex(cover[0]), {120, 120});
        art->rectTransform()->Place({0, 0.5f}, {24, 0}, {120, 120});
        auto* dot = UiFactory::CreateImage("CoverMark", art->rectTransform(), engine::ui::UiArt::CIRCLE, Color::Hex(cover[1]),
                                           {64, 64});
        dot->rectTransform()->Place({0.5f, 0.5f}, {14, -14}, {64, 64});
        UiFactory::CreateIcon("Note", art->rectTransform(), engine::ui::IconGlyph::Music, 48, Color::white())
            ->rectTransform()
            ->Place({0.5f, 0.5f}, {-14, 14}, {48, 48});
        auto* name = UiFactory::CreateText("Name", row, song.Name, UiStyle::BODY, UiStyle::TEXT_ON_DARK,
                                           engine::ui::FontStyle::Bold, engine::ui::TextAnchor::MiddleLeft, {500, 56});
        name->rectTransform()->Place({0, 0.5f}, {168, 26}, {500, 56});
        // Long names shrink to one line.
        name->resizeTextForBestFit = true;
        name->resizeTextMinSize = UiStyle::SMALL;
        name->resizeTextMaxSize = UiStyle::BODY;
        auto* author = UiFactory::CreateText("Author", row, song.Author, UiStyle::SMALL, UiStyle::TEXT_ON_DARK_SECONDARY,
                                             engine::ui::FontStyle::Normal, engine::ui::TextAnchor::MiddleLeft, {480, 44});
        author->rectTransform()->Place({0, 0.5f}, {168, -28}, {480, 44});
        auto* play = UiFactory::CreateButton("Play", row, "PLAY", engine::ui::ButtonStyle::Primary, {200, 96});
        play->rectTransform()->Place({1, 0.5f}, {-24, 0}, {200, 96});
        // The click comes long after Build has returned, so the handler carries its own copy of
        // the song and not a reference into the catalogue's list.
        const SongDataModel chosen = song;
        play->onClick.AddListener(play, [chosen] { GameManager::Instance()->PlaySongWithMode(chosen); });
    }
}

}  // namespace Quofen::Tessiro::UI
