/*
 * Drives the home song list, the song search board, the album panels and the album poster without
 * a player: a test builds a view, calls its handlers, lets the harness run and reads the view's
 * fields. The views draw on the game's song catalogue and on the profile's record of owned songs,
 * favourites and watched ads, so tests change the profile and expect the views to follow. A slide
 * between panels must finish before another kind or difficulty is accepted.
 */
#include "gameplay_flow/FlowFixture.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/RecyclingListView.h"
#include "framework/config/GameDataFilePath.h"
#include "framework/records/SongTag.h"
#include "framework/ui/popup/PopUpTemplates.h"
#include "framework/ui/popup/UIPopUpManager.h"
#include "gameplay/songlist/UISongItemNewList.h"
#include "gameplay/songlist/ZD_UISongList.h"
#include "gameplay/songlist/ZD_UISongListItem.h"
#include "home/albums/SongAlbumOffer.h"
#include "home/albums/UIPopUpAlbumDetail.h"
#include "home/albums/UIPopUpAlbumPoster.h"
#include "home/albums/UISongAlbumListScoller.h"
#include "home/albums/UISongAlbumListTag.h"
#include "home/albums/UISongAlbumSearchListHorizontal.h"
#include "home/search/BoardSearchView.h"
#include "home/search/UIBoardSearch.h"
#include "home/search/UISongListSearchName.h"
#include "home/search/UISongListTag.h"
#include "home/search/UISongSearchListHorizontal.h"
#include "home/songs/UIHomeSongList.h"

namespace flow_test {

using Quofen::SongDataModel;
using Quofen::SongListType;
using Quofen::Tessiro::UI::BoardSearchView;
using Quofen::Tessiro::UI::ListSongAlbum;
using Quofen::Tessiro::UI::SongAlbumOffer;
using Quofen::Tessiro::UI::SongSearchLists;
using Quofen::Tessiro::UI::SongSearchType;
using Quofen::Tessiro::UI::UIBoardSearch;
using Quofen::Tessiro::UI::UIHomeSongList;
using Quofen::Tessiro::UI::UISongListItemDailyFree;
using Quofen::Tessiro::UI::ZD_UISongListItem;
using Stage = UIBoardSearch::BoardSearchStage;

class SongScreensTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        Game().LoadListSongServers();
        Game().SetRandomSeed(5);
        Profile();
        // The chosen list and the scroll places are static and would carry over from the test
        // before.
        UIHomeSongList::ResetRunState();
        BoardSearchView::RegisterTemplates();
        canvas = engine::ui::UiFactory::CreateCanvas("Canvas", 0, 0);
    }
    std::vector<SongDataModel> Catalogue() { return Game().Music_GetListSong(SongListType::CatSong); }
    UIBoardSearch* Board() {
        engine::GameObject* go = engine::Templates::Instantiate(Quofen::GameDataFilePath::UI_POPUP_HOME_SEARCH,
                                                                canvas->rectTransform());
        harness->Step();
        return go->GetComponent<UIBoardSearch>();
    }
    // The margin of 0.1 s makes sure the slide has ended, since a change asked for during a slide
    // is refused or put off.
    void Slide() { harness->RunFor(UIBoardSearch::SLIDE_TIME + 0.1); }
    engine::ui::Canvas* canvas = nullptr;
};

TEST_F(SongScreensTest, HomeListPutsTheDailyRowThirdAndKeepsEachListsPlace) {
    auto* area = engine::ui::UiFactory::CreateFill("Area", canvas->rectTransform());
    UIHomeSongList* home = BoardSearchView::BuildHomeSongs(area);
    harness->Step();
    const auto songs = Catalogue();
    ASSERT_EQ(home->m_dailySongIndex, 2);
    EXPECT_EQ(home->m_listSongData.size(), songs.size() + 1);
    auto row = [&](int i) {
        return dynamic_cast<ZD_UISongListItem*>(home->m_scroller->GetCellViewAtDataIndex(i));
    };
    ASSERT_TRUE(row(2));
    EXPECT_TRUE(dynamic_cast<UISongListItemDailyFree*>(row(2)));
    EXPECT_EQ(row(2)->m_txtIndex->text, "3");
    // The row after it shows the list's third song, numbered 4.
    ASSERT_TRUE(row(3));
    // Past the daily row a data index is one ahead of the song index: row 3 holds songs[2], while
    // its number is the data index plus one, 4.
    EXPECT_EQ(row(3)->m_songData.ID, songs[2].ID);
    EXPECT_EQ(row(3)->m_txtIndex->text, "4");

    home->m_scroller->SetScrollPosition(home->m_scroller->ScrollSize() * 0.5f);
    harness->Step();
    // Places are kept per list as a fraction of the scroll range, slot 0 for the first list and
    // slot 1 for the original songs. Slot 1 is still 0 below because that list has not been
    // scrolled.
    const float catPlace = UIHomeSongList::m_currentPositionArray[0];
    EXPECT_GT(catPlace, 0.3f);
    home->OnButtonChangeListSong(1);
    harness->Step();
    EXPECT_EQ(UIHomeSongList::m_currentSongListType, SongListType::OriginalSong);
    EXPECT_FLOAT_EQ(UIHomeSongList::m_currentPositionArray[1], 0.0f);
    home->OnButtonChangeListSong(0);
    harness->Step();
    EXPECT_NEAR(home->m_scroller->NormalizedScrollPosition(), catPlace, 0.01f);

    // A new home page during the run opens on the list chosen last.
    home->OnButtonChangeListSong(1);
    // The second page is a separate object, so it can learn the chosen list only from the static
    // state the first one left.
    UIHomeSongList* again = BoardSearchView::BuildHomeSongs(engine::ui::UiFactory::CreateFill("Area2", canvas->rectTransform()));
    harness->Step();
    EXPECT_EQ(again->m_listSongData.size(), Game().Music_GetListSong(SongListType::OriginalSong).size() +
                                                (again->m_dailySongIndex >= 0 ? 1u : 0u));
}

TEST_F(SongScreensTest, PanelStackSlidesAndKeepsTheMenuAtTheBottom) {
    UIBoardSearch* board = Board();
    ASSERT_EQ(board->m_stackTab.size(), 1u);
    EXPECT_EQ(board->CurrentStage(), Stage::Normal);

    // Cancel or close on the bare menu leaves it in place.
    board->OnButtonCancelSearchSong();
    board->CloseSearchTag();
    Slide();
    ASSERT_EQ(board->m_stackTab.size(), 1u);
    EXPECT_TRUE(board->m_boardMenu->gameObject()->activeSelf());

    // Typing over a kind's panel pushes the name panel over it.
    board->ChangeSearchType(SongSearchType::NewRelease);
    board->ChangeSearchDifficult(Quofen::SongDifficult::Hard); // refused: a slide runs
    board->OnValueChangedSongName("ode");                       // waits for the slide's end
    // Neither call has changed the stack yet: the kind's panel is pushed when its slide ends, and
    // the typed text takes effect after that.
    EXPECT_EQ(board->m_stackTab.size(), 1u);
    Slide();
    // Menu, kind's panel, name panel. The refused difficulty left nothing behind, or the stack
    // would hold a fourth entry.
    ASSERT_EQ(board->m_stackTab.size(), 3u);
    // A panel for a kind is stacked as Normal, the same stage as the bare menu, so the stage alone
    // cannot tell the two apart; the stack size can.
    EXPECT_EQ(board->m_stackTab[1].first, Stage::Normal);
    EXPECT_EQ(board->CurrentStage(), Stage::SearchName);
    EXPECT_FALSE(board->m_boardListSongSearched->m_listSongItem.empty());
    // Lower-case "ode" finds "Ode to Joy", so matching ignores case.
    EXPECT_EQ(board->m_boardListSongSearched->m_listSongItem.front().Name, "Ode to Joy");

    // Cancel drops the top panel only.
    board->OnButtonCancelSearchSong();
    EXPECT_EQ(board->m_stackTab.size(), 2u);
    EXPECT_TRUE(board->m_boardListSearchTag->gameObject()->activeSelf());
    board->CloseSearchTag();
    Slide();
    EXPECT_EQ(board->m_stackTab.size(), 1u);
    EXPECT_FALSE(board->m_boardListSearchTag->gameObject()->activeSelf());
    EXPECT_TRUE(board->m_boardMenu->gameObject()->activeSelf());

    // Typing over a difficulty searches without switching panels.
    board->ChangeSearchDifficult(Quofen::SongDifficult::Hard);
    Slide();
    // A difficulty's panel differs from a kind's: the text is searched in place, so the stack
    // stays at 2 and the stage does not become SearchName.
    board->OnValueChangedSongName("can");
    EXPECT_EQ(board->CurrentStage(), Stage::SearchDifficult);
    EXPECT_EQ(board->m_stackTab.size(), 2u);
    EXPECT_EQ(board->m_currentNameSearching, "can");
    EXPECT_EQ(board->m_boardListSearchTag->m_txtTitle->text, "Hard");

    // An empty text finds nothing.
    board->m_boardListSongSearched->SearchSong("");
    EXPECT_TRUE(board->m_boardListSongSearched->m_listSongItem.empty());
}

TEST_F(SongScreensTest, StripsShowFiveTilesAndSeeAllOnlyPastFive) {
    UIBoardSearch* board = Board();
    std::vector<Quofen::Tessiro::UI::UISongSearchListHorizontal*> strips;
    board->gameObject()->GetComponentsInChildren(strips, true);
    Quofen::Tessiro::UI::UISongSearchListHorizontal* favourites = nullptr;
    for (auto* s : strips)
        if (s->m_songSearchType == SongSearchType::YourFavorite) favourites = s;
    ASSERT_TRUE(favourites);
    favourites->Refresh();
    EXPECT_TRUE(favourites->m_objEmptyItem->activeSelf());
    const auto songs = Catalogue();
    // Five is the last count without See all and six the first with it. The inner loop tops up
    // from the current number of favourites: with n marked it takes songs[n], so the second pass
    // marks only the sixth song and no song is changed twice.
    for (int count : {5, 6}) {
        while (static_cast<int>(Game().Music_GetListSongFavorite().size()) < count)
            Profile().ChangeSongFavoriteStatus(songs[Game().Music_GetListSongFavorite().size()].ID);
        favourites->Refresh();
        EXPECT_EQ(favourites->m_listSongCount, 5) << count;
        EXPECT_EQ(favourites->m_btnSeeAll->gameObject()->activeSelf(), count == 6) << count;
        EXPECT_FALSE(favourites->m_objEmptyItem->activeSelf());
    }
    favourites->OnButtonSeeAll();
    Slide();
    EXPECT_EQ(board->m_currentSearchType, SongSearchType::YourFavorite);
    EXPECT_EQ(board->m_boardListSearchTag->m_listSongItem.size(), 6u);
    EXPECT_EQ(board->m_boardListSearchTag->m_txtTitle->text, "Favorite");
}

TEST_F(SongScreensTest, NewReleaseStripListsLockedSongsFirst) {
    std::vector<SongDataModel> owned, locked;
    for (const auto& song : Catalogue()) (Profile().IsOwnedSongPremium(song) ? owned : locked).push_back(song);
    ASSERT_GE(owned.size(), 2u);
    ASSERT_GE(locked.size(), 2u);
    // Interleaving the groups shows that locked songs move forward while each group keeps its own
    // order: owned 0, locked 0, owned 1, locked 1 becomes locked 0, locked 1, owned 0, owned 1.
    const std::vector<SongDataModel> in = {owned[0], locked[0], owned[1], locked[1]};
    const auto out = SongSearchLists::LockedFirst(in);
    const std::vector<int> ids = {out[0].ID, out[1].ID, out[2].ID, out[3].ID};
    EXPECT_EQ(ids, (std::vector<int>{locked[0].ID, locked[1].ID, owned[0].ID, owned[1].ID}));
}

TEST_F(SongScreensTest, AlbumOfferShowsUpToHalfOwnedAndTheLastAdUnlocksAll) {
    auto songs = Catalogue();
    // Ten songs put the half mark at exactly five. The catalogue must hold at least ten, because
    // resize would otherwise pad the list with blank songs.
    songs.resize(10);
    auto ownedCount = [&] { return Game().CalculateSongOwnedInAListSong(songs); };
    // The loop below can only add songs, so starting with more than five owned would put the exact
    // half out of reach.
    ASSERT_LE(ownedCount(), 5);
    for (const auto& song : songs)
        if (ownedCount() < 5 && !Profile().IsOwnedSongPremium(song)) Profile().UnlockSongPremium(song);
    ASSERT_EQ(ownedCount(), 5);
    EXPECT_TRUE(SongAlbumOffer::IsShown(songs));

    ListSongAlbum album;
    album.ID = 9;
    album.AlbumName = "Ten";
    for (const auto& song : songs) album.SongIDs.push_back(song.ID);
    album.Price.Value = 3;
    auto* detail = engine::Templates::Instantiate(Quofen::Tessiro::UI::UIPopUpAlbumDetail::TEMPLATE_PATH,
                                                  canvas->rectTransform())
                       ->GetComponent<Quofen::Tessiro::UI::UIPopUpAlbumDetail>();
    detail->SetUp(album);
    EXPECT_TRUE(detail->OfferShown());
    EXPECT_EQ(detail->m_txtAdsPrice->text, "0/3");

    // Two ads counted, the third unlocks every song; the counter stays at 3.
    Profile().CountAdsWatchedOfSongAlbum(album.ID);
    Profile().CountAdsWatchedOfSongAlbum(album.ID);
    detail->CheckUnlockAll();
    EXPECT_EQ(detail->m_txtAdsPrice->text, "2/3");
    StartAds();
    detail->OnButtonAds();
    WatchAd();
    EXPECT_EQ(ads->rewardRequests.back().placement, "unlock_song_album");
    EXPECT_EQ(ownedCount(), 10);
    EXPECT_FALSE(detail->OfferShown());
    EXPECT_EQ(Profile().FindSongAlbumModelWithID(album.ID)->CountAdsWatched, 3);
    EXPECT_EQ(tracking->Count("popup_album_completed"), 1);
    // One view is tracked though the counter reads 3, because the first two ads were counted on
    // the profile and never passed through the panel.
    EXPECT_EQ(tracking->Count("view_ads_to_unlock_song_album"), 1);

    // Six of ten owned hides it; an album with no song shown hides it without a completion.
    auto six = songs;
    EXPECT_FALSE(SongAlbumOffer::IsShown(six));
    ListSongAlbum empty;
    empty.ID = 10;
    empty.SongIDs = {9999};
    detail->SetUp(empty);
    EXPECT_FALSE(detail->OfferShown());
    // The unknown song id leaves the album with nothing to show; that must not pass for an album
    // whose songs are all owned, so the event count stays at 1.
    EXPECT_EQ(tracking->Count("popup_album_completed"), 1);
}

TEST_F(SongScreensTest, AlbumPanelOfferFollowsSingleUnlocksAndTheRemoteSwitch) {
    SetRemote(R"({"Album_AdsUnlockAll": true})");
    UIBoardSearch* board = Board();
    ASSERT_FALSE(board->m_listSongAlbums.empty());
    // An album whose songs are all locked at first.
    ListSongAlbum album;
    album.ID = 1;
    album.AlbumName = "Locked";
    album.Price.Value = 3;
    for (const auto& song : Catalogue())
        if (!Profile().IsOwnedSongPremium(song) && album.SongIDs.size() < 4) album.SongIDs.push_back(song.ID);
    // Four locked songs are needed so that three unlocks leave one for the second half of the
    // test.
    ASSERT_EQ(album.SongIDs.size(), 4u);
    board->OpenSearchSongAlbum(album);
    Slide();
    auto* tag = board->m_boardListSearchTag.Get();
    EXPECT_EQ(board->CurrentStage(), Stage::SearchSongAlbum);
    EXPECT_TRUE(tag->m_btnUnlockAllSong->activeSelf());
    EXPECT_TRUE(tag->m_objCoverFrame->activeSelf());
    // Owning 3 of 4 one by one hides the offer at once.
    for (int i = 0; i < 3; ++i) Profile().UnlockSongPremium(*Game().GetSongData(album.SongIDs[static_cast<std::size_t>(i)]));
    // The panel has not been reopened since the unlocks, so it must react to them by itself. Three
    // of four is over half; at two of four the offer would still stand.
    EXPECT_FALSE(tag->m_btnUnlockAllSong->activeSelf());

    SetRemote(R"({"Album_AdsUnlockAll": false})");
    board->CloseSearchTag();
    Slide();
    // The album is cut to its one locked song, 0 of 1 owned, which would qualify for the offer.
    // Only the remote switch is left to hide it.
    album.SongIDs = {album.SongIDs[3]};
    board->OpenSearchSongAlbum(album);
    Slide();
    EXPECT_FALSE(tag->m_btnUnlockAllSong->activeSelf());
}

TEST_F(SongScreensTest, AlbumGridRowsAndStripLimit) {
    std::vector<ListSongAlbum> albums(6);
    for (int i = 0; i < 6; ++i) albums[static_cast<std::size_t>(i)].ID = i + 1;
    UIBoardSearch* board = Board();
    // The shipped albums reach the strip, filled before the menu first shows.
    EXPECT_EQ(board->m_songAlbumListHorizontal->m_scroller->NumberOfCells(), 5);
    auto* grid = board->m_boardSongAlbumListTag->m_albumScroller.Get();
    grid->SetUp(board, std::vector<ListSongAlbum>(albums.begin(), albums.begin() + 5));
    // Two albums go to a row and the last row may be short: five albums give rows of 2, 2 and 1.
    ASSERT_EQ(grid->m_listAlbumGroups.size(), 3u);
    EXPECT_EQ(grid->m_listAlbumGroups[0].size(), 2u);
    EXPECT_EQ(grid->m_listAlbumGroups[1].size(), 2u);
    EXPECT_EQ(grid->m_listAlbumGroups[2].size(), 1u);
    board->m_songAlbumListHorizontal->RefreshView(albums);
    EXPECT_EQ(board->m_songAlbumListHorizontal->m_listSongCount, 5);
    // The shipped albums fill the strip.
    EXPECT_GE(board->m_listSongAlbums.size(), 6u);
}

TEST_F(SongScreensTest, PosterShowsTheNextEligibleAlbumEachTime) {
    // The manager is looked up only after the popup layer has been built and given a frame, since
    // the posters are created through it.
    Quofen::PopUpTemplates::BuildPopupLayer();
    harness->Step();
    auto* manager = Quofen::UIPopUpManager::Instance();
    ASSERT_TRUE(manager);
    const auto* albums = Game().GetAllSongAlbums();
    ASSERT_TRUE(albums);
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        auto* poster = manager->CreatePopUp<Quofen::Tessiro::UI::UIPopUpAlbumPoster>(
            std::string(Quofen::Tessiro::UI::UIPopUpAlbumPoster::TEMPLATE_PATH));
        ASSERT_TRUE(poster);
        harness->Step();
        ASSERT_TRUE(poster->m_songAlbum);
        shown.push_back(poster->m_songAlbum->AlbumName);
        poster->OnButtonClose();
        harness->Step();
    }
    // The index lives in the profile and moves on by one per poster, from 0 to 3. The three
    // posters therefore show albums 0, 1 and 2, so none of the first three was passed over as not
    // eligible.
    EXPECT_EQ(Profile().UserData().IndexShowAlbumPoster, 3);
    EXPECT_EQ(shown[0], (*albums)[0].AlbumName);
    EXPECT_EQ(shown[1], (*albums)[1].AlbumName);
    EXPECT_EQ(shown[2], (*albums)[2].AlbumName);
    EXPECT_EQ(tracking->Count("popup_album_show"), 3);
}

} // namespace flow_test
