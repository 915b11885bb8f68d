// A song row's preview mark: downloading while the preview's audio comes
// down, listening once it plays, plain otherwise; exactly one shown, and
// refreshed when the audio is ready.
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "framework_sound/SoundTestSupport.h"
#include "gameplay/songlist/SongListViews.h"
#include "gameplay/songlist/ZD_UISongListItem.h"

using Quofen::Tessiro::UI::SongListViews;
using Quofen::Tessiro::UI::ZD_UISongListItem;
using Status = ZD_UISongListItem::UISongStatus;

namespace {

class SongRowPreview : public soundtest::SoundFixture {
protected:
    ZD_UISongListItem* Row(const Quofen::SongDataModel& song) {
        SongListViews::RegisterTemplates();
        if (!canvas) canvas = engine::ui::UiFactory::CreateCanvas("Canvas", 0, 0);
        auto* row = engine::Templates::Instantiate(SongListViews::ROW, canvas->rectTransform())
                        ->GetComponent<ZD_UISongListItem>();
        row->SetUp(&song, nullptr, 1);
        return row;
    }
    static int MarksShown(ZD_UISongListItem* row) {
        int shown = 0;
        for (const auto& mark : row->m_objListenStatus) shown += mark && mark->activeSelf();
        return shown;
    }
    engine::ui::Canvas* canvas = nullptr;
};

}  // namespace

TEST_F(SongRowPreview, ShowsDownloadingThenListeningAndPlainForOtherSongs) {
    ASSERT_TRUE(StartServer());
    const auto song = soundtest::Song(31, "twice");
    ServeSong("twice");
    ZD_UISongListItem* row = Row(song);
    EXPECT_EQ(row->m_currentStatus, Status::Normal);

    // Previewed: its audio comes down, then the row hears it is ready.
    Sound->LoadSongListeningZindle(song, {}, false);
    EXPECT_EQ(Row(song)->m_currentStatus, Status::Downloading);
    ASSERT_TRUE(PumpUntil([&] { return Sound->IsListeningSong(31) && !Sound->IsDownloadSong(31); }));
    harness.Step();
    EXPECT_EQ(row->m_currentStatus, Status::Listening) << "refreshed by the audio's arrival";
    EXPECT_EQ(MarksShown(row), 1);

    // Another song's row stays plain.
    EXPECT_EQ(Row(soundtest::Song(32, "other"))->m_currentStatus, Status::Normal);
}
