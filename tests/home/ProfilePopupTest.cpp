// The profile popup as the home screen opens it from the user bar's avatar,
// with the shipped catalogue: the unlock route each previewed item offers,
// the rewarded unlock, using an item, the edit-name dialog. Set
// TESSIRO_HOME_SCREENSHOTS to a folder to keep the frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/InputField.h"
#include "framework/config/QFPlayerPrefsDefine.h"
#include "framework/core/EventDispatcher.h"
#include "framework/ports/IBackendClient.h"
#include "framework/ports/IDateSource.h"
#include "framework/ports/ITrackingService.h"
#include "framework/ui/popup/UIPopUpManager.h"
#include "gamedata/events/EventSeasonDatabase.h"
#include "gamedata/items/UserProfileDatabase.h"
#include "gamedata/profile/ProfileManager.h"
#include "home/HomeTestApp.h"
#include "home/eventseason/UI_PopUp_EventSeason.h"
#include "home/profile/UIPopUpProfile.h"
#include "home/profile/UIPopUpProfileEditName.h"
#include "home/profile/UIPopUpProfileItem.h"
#include "home/user/UIUserInformation.h"

using namespace Quofen;
using namespace Quofen::Tessiro;
using namespace Quofen::Tessiro::UI;
using Quofen::Brevani::EventSeason::EventSeasonDatabase;
using Quofen::Brevani::EventSeason::EventSeasonModel;
using hometest::Find;

namespace {

// Keeps the logged events in order. An event with an id is stored as "name:id", so Count with the
// bare name does not include it.
class RecordingTracking : public ITrackingService {
public:
    std::vector<std::string> events;
    void LogEvent(const std::string& name) override { events.push_back(name); }
    void LogEvent(const std::string& name, const std::string& id) override { events.push_back(name + ":" + id); }
    int Count(const std::string& name) const { return static_cast<int>(std::count(events.begin(), events.end(), name)); }
};

// Answers a name update at once, inside the call, and never reports a failure. Clearing the ready
// flag lets a test act out a server that is not available.
class ReadyBackend : public IBackendClient {
public:
    bool ready = true;
    std::vector<std::string> names;
    bool IsReady() const override { return ready; }
    void UpdateUserDisplayName(const std::string& displayName, std::function<void()> onSuccess,
                               std::function<void()>) override {
        names.push_back(displayName);
        if (onSuccess) onSuccess();
    }
};

// Looks at the button's own active flag, not at its parents, so the answer does not depend on
// whether the popup around it is visible. A missing button counts as hidden.
bool Shown(const engine::Ref<engine::ui::Button>& button) { return button && button->gameObject()->activeSelf(); }

// The expected state of the popup's four action buttons. All four false is a valid expectation:
// the item offers nothing.
struct Offer {
    bool event, ads, use, inUse;
};
// Must produce exactly the same wording as the overload for Offer, since the two strings are
// compared. Text rather than four booleans makes a failure show the whole row of buttons at once.
std::string Describe(const UIPopUpProfile& p) {
    return std::string("event ") + (Shown(p.m_btnUnlockEvent) ? "1" : "0") + ", ads " +
           (Shown(p.m_btnUnlockAds) ? "1" : "0") + ", use " + (Shown(p.m_btnUse) ? "1" : "0") + ", in use " +
           (Shown(p.m_btnInUse) ? "1" : "0");
}
std::string Describe(Offer o) {
    return std::string("event ") + (o.event ? "1" : "0") + ", ads " + (o.ads ? "1" : "0") + ", use " +
           (o.use ? "1" : "0") + ", in use " + (o.inUse ? "1" : "0");
}

// A season whose rewards include avatar 10 and frame 7, the ids the season tests preview. Without
// a start time it can be the current season; a start in the future makes it one that has not
// opened.
EventSeasonModel Summer(std::optional<IDateSource::LocalTime> start = std::nullopt) {
    EventSeasonModel season;
    season.ID = UIPopUpProfile::SEASON_ID;
    season.Name = "Summer Beats";
    season.StartTime = start;
    // The end is counted from the date port's present time, so the season stays open for a year
    // whatever the clock says. The port must be wired before this is called, which the fixture's
    // app sees to.
    season.EndTime = Port<IDateSource>::Get().Now() + std::chrono::hours(24 * 365);
    season.Duration = 604800;
    season.RequireValue = 0;
    season.Rewards = {{Brevani::EventSeason::RewardType::Avatar, 10},
                      {Brevani::EventSeason::RewardType::Frame, 7},
                      {Brevani::EventSeason::RewardType::Theme, 2}};
    return season;
}

// Owns the app and the recorder, and brings the profile to a known state before the home scene is
// loaded. Tests adjust profile, seasons or configuration first and then call Open, so that the
// popup is built on those values.
class ProfilePopup : public ::testing::Test {
protected:
    ProfilePopup() {
        // The configuration is put in force before the home scene is loaded by Open. A later
        // Remote call in a test repeats this key along with the one it adds.
        app.Remote(R"({"MenuHome_TabEnable": true})");
        Profile().Initialize();
        // Avatar 1 and frame 1 in use: both free.
        Profile().UserData().AvatarID = 1;
        // Set after Initialize, so the starting choice does not depend on what the profile was
        // initialised with.
        Profile().UserData().FrameID = 1;
    }
    // Ports outlive the fixture, so the test doubles are taken out here. The body runs before the
    // members are destroyed, so the app already shuts down without them.
    ~ProfilePopup() override {
        Port<ITrackingService>::Reset();
        Port<IBackendClient>::Reset();
    }
    static ProfileManager& Profile() { return *ProfileManager::Instance(); }

    // Home, then a tap on the user bar's avatar.
    UIPopUpProfile* Open() {
        // Home is loaded only on the first call. Reopening the popup within a test uses the same
        // scene and the same user bar.
        if (!Find<UIUserInformation>()) {
            app.Load("MenuHome");
            app.harness.Step(3);
        }
        // Set after the home scene is up and before the tap, so events logged while home loads are
        // left out but the popup's own are recorded. The same recorder is set again on a
        // reopening, so its counts add up over the whole test.
        Port<ITrackingService>::Set(tracking);
        auto* bar = Find<UIUserInformation>();
        if (!bar) return nullptr;
        auto* avatar = bar->transform()->Find("ButtonAvatar")->gameObject()->GetComponent<engine::ui::RectTransform>();
        // Taps the centre of the avatar on screen instead of calling a handler, so the button's
        // place in the layout is tested too.
        app.harness.Tap(avatar->GetScreenRect().center());
        app.harness.Step(3);
        return Find<UIPopUpProfile>();
    }
    // The half second gives the popup time to finish closing before a test checks the log or opens
    // it again.
    void Close(UIPopUpProfile* popup) {
        popup->OnButtonClosePopUp();
        app.harness.RunFor(0.5);
    }
    // Does nothing unless the environment variable is set, so normal runs write no files.
    void Keep(const std::string& name) {
        if (const char* dir = std::getenv("TESSIRO_HOME_SCREENSHOTS")) app.harness.SaveFrame(std::string(dir) + "/" + name);
    }
    // Finds a cell by item id, not by position, so the order of the catalogue does not matter.
    // Returns null when the board has no such item, and callers that use the result directly rely
    // on the id being there.
    UIPopUpProfileItem* Cell(UIPopUpProfile* popup, ProfileBoard board, int32_t id) {
        for (const auto& cell : board == ProfileBoard::Frame ? popup->FrameItems() : popup->AvatarItems())
            if (cell && cell->Item().ID == id) return cell.Get();
        return nullptr;
    }
    // Selects the item's cell on its board as a tap would.
    void Preview(UIPopUpProfile* popup, ProfileBoard board, int32_t id) {
        // The tab is changed only when needed, because changing it has effects of its own: turning
        // to the frames marks the newly unlocked ones as seen.
        if (popup->CurrentBoard() != board) popup->OnButtonChangeTab(static_cast<int>(board));
        auto* cell = Cell(popup, board, id);
        // A failed assertion leaves only this helper. The calling test goes on, with the earlier
        // preview still in place.
        ASSERT_NE(cell, nullptr) << "no cell for id " << id;
        cell->OnButtonSelectItem();
    }
    // Compares all four buttons together, so one that should have been hidden fails the check as
    // surely as one that is missing.
    void ExpectOffer(UIPopUpProfile* popup, ProfileBoard board, int32_t id, Offer want, const char* what) {
        SCOPED_TRACE(what);
        Preview(popup, board, id);
        EXPECT_EQ(Describe(*popup), Describe(want));
    }

    // Leaves the game and result scenes empty, since only home is used, and turns rendering on so
    // that frames can be saved. Being a member, the app is wired before the fixture's constructor
    // body touches the profile.
    hometest::HomeTestApp app{false, true};
    std::shared_ptr<RecordingTracking> tracking = std::make_shared<RecordingTracking>();
};

}  // namespace

TEST_F(ProfilePopup, OpensFromTheUserBarsAvatarWithEveryAvatarAndFrameOfTheCatalogue) {
    UIPopUpProfile* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->gameObject()->activeInHierarchy());
    EXPECT_EQ(tracking->Count("popup_profile_show"), 1);
    const auto& catalogue = UserProfileDatabase::Instance();
    // Lower bounds let the catalogue grow while catching one that loaded empty or cut short. The
    // cell counts below are then compared with its real size.
    ASSERT_GE(catalogue.ListAvatar.size(), 14u);
    ASSERT_GE(catalogue.ListFrame.size(), 17u);
    EXPECT_EQ(popup->AvatarItems().size(), catalogue.ListAvatar.size());
    EXPECT_EQ(popup->FrameItems().size(), catalogue.ListFrame.size());
    // The avatar board first; the chosen avatar in use and previewed.
    EXPECT_TRUE(popup->m_boardAvatar->activeSelf());
    EXPECT_FALSE(popup->m_boardFrame->activeSelf());
    EXPECT_TRUE(Cell(popup, ProfileBoard::Avatar, 1)->m_objInUse->activeSelf());
    EXPECT_TRUE(Cell(popup, ProfileBoard::Avatar, 1)->m_objSelected->activeSelf());
    EXPECT_FALSE(Cell(popup, ProfileBoard::Avatar, 2)->m_objInUse->activeSelf());
    // The chosen avatar is also the one previewed at opening, so the only button shown is the one
    // saying it is in use.
    EXPECT_EQ(Describe(*popup), Describe({false, false, false, true}));
    EXPECT_EQ(popup->m_txtDisplayName->text, "Enter your name");
    // Every picture the catalogue names is drawn.
    for (const auto* list : {&catalogue.ListAvatar, &catalogue.ListFrame})
        for (const auto& item : *list) {
            // Both pictures are tried for each item, since an item may be drawn locked or unlocked
            // depending on the player.
            EXPECT_TRUE(engine::Resources::LoadSprite(item.TextureActive)) << item.TextureActive;
            EXPECT_TRUE(engine::Resources::LoadSprite(item.TextureLocked)) << item.TextureLocked;
        }
    Preview(popup, ProfileBoard::Avatar, 5);
    app.harness.Step(2);
    Keep("profile_avatars.png");
    popup->OnButtonChangeTab(1);
    app.harness.Step(2);
    Keep("profile_frames.png");
}

// The premium type opens avatars and not frames. Avatar 5 can be used here, though it offers an ad
// to a player without Silver, while ads frame 4 still needs its ad.
TEST_F(ProfilePopup, SilverOwnsEveryAvatarButOnlyFreeOrUnlockedFrames) {
    Profile().UserData().PremiumType = UserPremiumType::Silver;
    // Frame 5 is unlocked by hand, so it differs from frame 4 in the player's data and shows that
    // the unlock list is consulted.
    Profile().UserData().FrameUnlocked.push_back(5);
    UIPopUpProfile* popup = Open();
    ASSERT_NE(popup, nullptr);
    ExpectOffer(popup, ProfileBoard::Avatar, 5, {false, false, true, false}, "an ads avatar");
    ExpectOffer(popup, ProfileBoard::Avatar, 8, {false, false, true, false}, "a subscriber avatar");
    ExpectOffer(popup, ProfileBoard::Avatar, 11, {false, false, true, false}, "a Christmas avatar");
    ExpectOffer(popup, ProfileBoard::Frame, 2, {false, false, true, false}, "a free frame");
    ExpectOffer(popup, ProfileBoard::Frame, 5, {false, false, true, false}, "an unlocked frame");
    ExpectOffer(popup, ProfileBoard::Frame, 4, {false, true, false, false}, "a locked ads frame");
    ExpectOffer(popup, ProfileBoard::Frame, 1, {false, false, false, true}, "the frame in use");
}

TEST_F(ProfilePopup, ASubscriberItemOffersTheAdWhileSubscriptionsAreOffAndNothingWhileOn) {
    UIPopUpProfile* popup = Open();
    ASSERT_NE(popup, nullptr);
    ExpectOffer(popup, ProfileBoard::Frame, 6, {false, true, false, false}, "VIPEnable off");
    ExpectOffer(popup, ProfileBoard::Avatar, 8, {false, true, false, false}, "VIPEnable off");
    Close(popup);
    // Changed while the popup is closed, so the second half checks the offers of a newly opened
    // popup under the new setting.
    app.Remote(R"({"MenuHome_TabEnable": true, "VIPEnable": true})");
    popup = Open();
    // With subscriptions on, none of the four buttons is shown: neither the ad nor the use button
    // is left as a way round the subscription.
    ExpectOffer(popup, ProfileBoard::Frame, 6, {false, false, false, false}, "VIPEnable on");
    ExpectOffer(popup, ProfileBoard::Avatar, 8, {false, false, false, false}, "VIPEnable on");
}

TEST_F(ProfilePopup, ASeasonItemOpensTheSeasonPopupWithoutItsFlightWhileTheSeasonIsCurrent) {
    auto* seasons = EventSeasonDatabase::Instance();
    seasons->SetSeasons({Summer()});
    // Guards the set-up: without a current season the route checked below could not be the playing
    // one.
    ASSERT_NE(seasons->GetCurrentSeason(), nullptr);
    UIPopUpProfile* popup = Open();
    ASSERT_NE(popup, nullptr);
    ExpectOffer(popup, ProfileBoard::Frame, 7, {true, false, false, false}, "summer_2024 current");
    // The same button serves several event routes, so the button alone does not show which was
    // chosen. The route is checked before the click that follows it.
    EXPECT_EQ(popup->EventRoute(), ProfileEventRoute::Playing);
    popup->m_btnUnlockEvent->onClick.Invoke();
    app.harness.Step(2);
    auto* season = Find<Brevani::EventSeason::UI_PopUp_EventSeason>();
    ASSERT_NE(season, nullptr);
    // The season popup is opened from the profile, so it must not start with its reward collecting
    // animation.
    EXPECT_FALSE(season->m_isTweenCollectRewards);
}

TEST_F(ProfilePopup, ASeasonItemOffersTheAdOnceTheSeasonIsOverForThePlayerOrUnknown) {
    auto* seasons = EventSeasonDatabase::Instance();
    seasons->SetSeasons({Summer()});
    // The season itself still runs for a year. Only the player's own list says it is over, and
    // that is enough to turn its items into ads items.
    Profile().UserData().ListEventSeasonIdExpired.push_back(UIPopUpProfile::SEASON_ID);
    UIPopUpProfile* popup = Open();
    ASSERT_NE(popup, nullptr);
    ExpectOffer(popup, ProfileBoard::Frame, 7, {false, true, false, false}, "expired for the player");
    ExpectOffer(popup, ProfileBoard::Avatar, 10, {false, true, false, false}, "expired for the player");
    Close(popup);
    seasons->SetSeasons({});
    // The player's list is emptied together with the table, so the ad offered next can come only
    // from the season being unknown and not from the expiry tested above.
    Profile().UserData().ListEventSeasonIdExpired.clear();
    popup = Open();
    ExpectOffer(popup, ProfileBoard::Frame, 7, {false, true, false, false}, "no such season in the table");
}

TEST_F(ProfilePopup, ASeasonNotYetOpenShowsItsHintForOneAndAHalfSeconds) {
    // Starts 48 hours from now and ends in a year: the season is known but not yet open, which is
    // neither the running nor the expired case.
    EventSeasonDatabase::Instance()->SetSeasons({Summer(Port<IDateSource>::Get().Now() + std::chrono::hours(48))});
    UIPopUpProfile* popup = Open();
    ASSERT_NE(popup, nullptr);
    ExpectOffer(popup, ProfileBoard::Avatar, 10, {true, false, false, false}, "season not yet joined");
    EXPECT_EQ(popup->EventRoute(), ProfileEventRoute::NotJoined);
    popup->m_btnUnlockEvent->onClick.Invoke();
    app.harness.Step();
    // The bubble that appears, scales and hides is the text's parent, so the checks are made on it
    // and not on the text.
    engine::Transform* bubble = popup->m_txtUnlockGuide->transform()->parent();
    EXPECT_TRUE(bubble->gameObject()->activeSelf());
    EXPECT_EQ(popup->m_txtUnlockGuide->text, "Unlock in Summer Gift event");
    // By 0.3 s the bubble must have reached its full scale, well before it is due to hide.
    app.harness.RunFor(0.3);
    EXPECT_NEAR(bubble->localScale.x, 1, 0.01f);
    Keep("profile_hint.png");
    // Together with the 0.3 s above this makes 1.6 s, just past the 1.5 s the hint stays up.
    app.harness.RunFor(1.3);
    EXPECT_FALSE(bubble->gameObject()->activeSelf());
    // A click on a season that is not open must end with the hint and not open the season popup as
    // well.
    EXPECT_EQ(Find<Brevani::EventSeason::UI_PopUp_EventSeason>(), nullptr);
}

TEST_F(ProfilePopup, AChristmasItemFollowsTheEventForThePlayer) {
    const char* xmas = UIPopUpProfile::XMAS_POPUP;
    // The popup needs a template to be created from. A bare one is registered only when none
    // exists, so a real one is never replaced.
    if (!engine::Templates::Has(xmas))
        engine::Templates::Register(xmas, [](engine::GameObject* root) { root->AddComponent<UIPopUp>(); },
                                    [](const std::string& name, engine::Transform* parent) {
                                        return engine::GameObject::CreateWith<engine::ui::RectTransform>(name, parent);
                                    });
    // Never joined: a hint.
    UIPopUpProfile* popup = Open();
    ASSERT_NE(popup, nullptr);
    // No end time has been set for this player yet, which is what makes the event one they never
    // joined.
    ExpectOffer(popup, ProfileBoard::Avatar, 11, {true, false, false, false}, "never joined");
    popup->m_btnUnlockEvent->onClick.Invoke();
    app.harness.Step();
    EXPECT_EQ(popup->m_txtUnlockGuide->text, "Unlock in Lucky XMas event");
    Close(popup);
    // Running: the Christmas popup opens.
    app.Remote(R"({"MenuHome_TabEnable": true, "EventXMasEnable": true})");
    // The running case is set up from three things: the event enabled in the configuration, its
    // tutorial completed and an end time still ahead.
    engine::Prefs::SetInt(QFPlayerPrefsDefine::EVENT_XMAS_TUT_COMPLETED, 1);
    Profile().SetXMasEndTime(Port<IDateSource>::Get().Now() + std::chrono::hours(24));
    popup = Open();
    ExpectOffer(popup, ProfileBoard::Frame, 8, {true, false, false, false}, "event running");
    popup->m_btnUnlockEvent->onClick.Invoke();
    app.harness.Step(2);
    bool opened = false;
    // The popup may be the bare template, with no type of its own to search for, so it is
    // recognised by the name derived from its path. The active check leaves out popups that are
    // listed but hidden.
    for (auto* go : UIPopUpManager::Instance()->ListPopUp())
        opened |= go->activeSelf() && go->name == UIPopUpTemplate::FromPath(xmas).name;
    EXPECT_TRUE(opened);
    Close(popup);
    // Joined and over: an ads item.
    Profile().SetXMasEndTime(Port<IDateSource>::Get().Now() - std::chrono::hours(1));
    popup = Open();
    ExpectOffer(popup, ProfileBoard::Frame, 8, {false, true, false, false}, "event over");
}

TEST_F(ProfilePopup, ARewardedUnlockGrantsTheItemPreviewedWhenTheAdWasAskedFor) {
    app.StartAds();
    // Holds back the ad's answer, which lets the test change the preview and the board between the
    // request and the reward.
    app.sim->HoldRewarded();
    UIPopUpProfile* popup = Open();
    ASSERT_NE(popup, nullptr);
    Preview(popup, ProfileBoard::Avatar, 5);
    ASSERT_TRUE(Shown(popup->m_btnUnlockAds));
    popup->m_btnUnlockAds->onClick.Invoke();
    ASSERT_EQ(app.ads->rewardRequests.size(), 1u);
    EXPECT_EQ(app.ads->rewardRequests[0].placement, "unlock_avatar");
    EXPECT_TRUE(app.ads->rewardRequests[0].showPopupUnavailable);
    // While the ad plays, an event changes: the preview goes back to the
    // avatar in use, and the player turns to the frames.
    EventDispatcher::Instance()->PostEvent(std::string(EventSeasonDatabase::EVENT_HAS_CHANGED));
    // The preview has moved from avatar 5 to 1. If the reward went to the current selection, the
    // checks below would find the wrong item granted.
    EXPECT_EQ(popup->AvatarSelectedID(), 1);
    popup->OnButtonChangeTab(1);
    app.sim->AnswerRewarded(app.harness, true);
    EXPECT_TRUE(Profile().IsAvatarUnlocked(5));
    EXPECT_EQ(Profile().AvatarID(), 5);
    // The list still holds 1, 2 and 3, although the frame board was the one showing when the
    // reward arrived.
    EXPECT_EQ(Profile().UserData().FrameUnlocked, std::vector<int32_t>({1, 2, 3})) << "no frame was granted";
    EXPECT_EQ(popup->AvatarSelectedID(), 5);
    EXPECT_TRUE(Cell(popup, ProfileBoard::Avatar, 5)->m_objInUse->activeSelf());
    // The user bar behind the popup must follow the new avatar without home being loaded again.
    auto* bar = Find<UIUserInformation>();
    EXPECT_EQ(bar->m_imgAvatar->sprite, engine::Resources::LoadSprite(Profile().AvatarSprite()));
    Close(popup);
    EXPECT_EQ(tracking->Count("popup_profile_edit"), 1);

    // An ad without its reward unlocks nothing.
    popup = Open();
    Preview(popup, ProfileBoard::Frame, 4);
    // The hold is asked for again before the second request, so this ad too waits for the test's
    // answer, this time one without a reward.
    app.sim->HoldRewarded();
    popup->m_btnUnlockAds->onClick.Invoke();
    EXPECT_EQ(app.ads->rewardRequests.back().placement, "unlock_frame");
    app.sim->AnswerRewarded(app.harness, false);
    EXPECT_FALSE(Profile().IsFrameUnlocked(4));
    EXPECT_EQ(Profile().FrameID(), 1);
    Close(popup);
    // Still one, from the first closing: a refused reward is no edit, so this closing adds
    // nothing.
    EXPECT_EQ(tracking->Count("popup_profile_edit"), 1);
}

TEST_F(ProfilePopup, UsingAnItemAppliesItAndOnlyAnEditIsLoggedOnClose) {
    // A frame the player has not seen yet is what lights the notice on the user bar's avatar.
    Profile().UserData().NewFrameUnlocked = {2};
    UIPopUpProfile* popup = Open();
    ASSERT_NE(popup, nullptr);
    auto* bar = Find<UIUserInformation>();
    EXPECT_TRUE(bar->m_avatarNoti->activeSelf());
    Preview(popup, ProfileBoard::Avatar, 6);  // locked: use does nothing
    // Called directly, since the use button is not offered for a locked item. The handler itself
    // must refuse it.
    popup->OnButtonUseItem();
    EXPECT_EQ(Profile().AvatarID(), 1);
    EXPECT_FALSE(Profile().UserData().NewFrameUnlocked.empty()) << "the frames are not seen yet";
    // Opening the popup on the avatars did not count as seeing the frames. Turning to their board
    // does, which empties the list and puts out the notice.
    popup->OnButtonChangeTab(1);
    EXPECT_TRUE(Profile().UserData().NewFrameUnlocked.empty());
    EXPECT_FALSE(bar->m_avatarNoti->activeSelf()) << "no new avatar or frame remains";
    Close(popup);
    EXPECT_EQ(tracking->Count("popup_profile_edit"), 0) << "only previewed";

    popup = Open();
    EXPECT_EQ(popup->AvatarSelectedID(), 1) << "an unapplied preview is dropped";
    EXPECT_EQ(popup->CurrentBoard(), ProfileBoard::Frame) << "the last board is kept";
    // Frame 3 is one the player already owns, so it can be used without an ad, unlike avatar 6
    // above.
    Preview(popup, ProfileBoard::Frame, 3);
    popup->OnButtonUseItem();
    EXPECT_EQ(Profile().FrameID(), 3);
    EXPECT_EQ(Describe(*popup), Describe({false, false, false, true}));
    EXPECT_EQ(bar->m_imgFrame->sprite, engine::Resources::LoadSprite(Profile().FrameSprite()));
    Close(popup);
    // The recorder has run through both openings. The total of one shows that the preview-only
    // closing logged nothing and this one logged a single event.
    EXPECT_EQ(tracking->Count("popup_profile_edit"), 1);
}

TEST_F(ProfilePopup, TheEditedNameIsFilteredSavedAndSentWhenTheServerIsReady) {
    auto backend = std::make_shared<ReadyBackend>();
    // Set before the popup opens, so the save below reaches this backend and the names it receives
    // can be checked.
    Port<IBackendClient>::Set(backend);
    UIPopUpProfile* popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->OnButtonEditName();
    app.harness.Step(2);
    auto* edit = Find<UIPopUpProfileEditName>();
    ASSERT_NE(edit, nullptr);
    // The accented letter, both spaces, the underscore and the exclamation mark are dropped, which
    // leaves "ZoK9dj". The filter applies as the text is set, before anything is saved.
    edit->m_displayNameInputField->SetText("Zo\xC3\xAB K_9 dj!");
    EXPECT_EQ(edit->m_displayNameInputField->text(), "ZoK9dj");
    Keep("profile_edit_name.png");
    edit->OnButtonSave();
    app.harness.Step(2);
    EXPECT_EQ(Profile().Name(), "ZoK9dj");
    // Comparing the whole list checks both that the filtered name was sent and that it was sent
    // just once.
    EXPECT_EQ(backend->names, std::vector<std::string>({"ZoK9dj"}));
    EXPECT_EQ(popup->m_txtDisplayName->text, "ZoK9dj");
    EXPECT_FALSE(edit->gameObject()->activeSelf());

    // Without a ready server only the local name changes; an empty name is kept.
    backend->ready = false;
    popup->OnButtonEditName();
    app.harness.Step(2);
    // The same dialog object is used again after being hidden, and it must come back filled with
    // the saved name.
    EXPECT_EQ(edit->m_displayNameInputField->text(), "ZoK9dj");
    edit->m_displayNameInputField->SetText("");
    edit->OnButtonSave();
    // An empty name is stored as it is. The invitation to enter a name belongs to the label and is
    // not written into the profile.
    EXPECT_EQ(Profile().Name(), "");
    // Still the single name from the first save, as the backend was not ready for the second.
    EXPECT_EQ(backend->names.size(), 1u);
    EXPECT_EQ(popup->m_txtDisplayName->text, "Enter your name");
}
