#include "GameDataFixture.h"

#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "gamedata/config/RemoteConfigView.h"
#include "gamedata/events/EventSeasonDatabase.h"
#include "gamedata/popups/PopUpAutoShowManager.h"

namespace gamedata_test {
namespace {

using Quofen::PopUpAutoShowManager;
using Quofen::PopUpAutoShowName;

// Paths name the rules, so the queue reads as the order of showing.
const char* RULES = R"({"PopUps":[
    {"Name":1,"Type":1,"Priority":2,"IsContinious":false,"ResourcesPath":"poster","RemoteConfigParam":"PosterOn"},
    {"Name":0,"Type":0,"Priority":1,"IsContinious":true,"ResourcesPath":"season","RemoteConfigParam":"NoSuchField"},
    {"Name":2,"Type":2,"Priority":1,"IsContinious":true,"ResourcesPath":"xmas","RemoteConfigParam":"SomeNumber"}]})";

class PopUpAutoShowTest : public GameDataTest {
protected:
    PopUpAutoShowManager& Manager() { return *PopUpAutoShowManager::Instance(); }
    void Remote(const char* json) { Game().UpdateNewRemoteconfig(Quofen::RemoteConfigView::Parse(json), false); }
    void SetUp() override
    {
        GameDataTest::SetUp();
        Remote(R"({"PosterOn":true,"SomeNumber":4})");
    }
};

TEST_F(PopUpAutoShowTest, SelectionByPriorityRemoteSwitchAndFrequency)
{
    Manager().LoadRules(std::string(RULES));
    Manager().CheckShowPopups();
    // Equal priorities keep file order: season, xmas, then the poster.
    std::vector<std::string> queue;
    for (const auto& r : Manager().Queue())
        queue.push_back(r.ResourcesPath);
    EXPECT_EQ(queue, (std::vector<std::string>{"xmas", "poster"}));  // "season" was shown

    // The season reports it was seen: Once, so never again; it chains on.
    Manager().SavePopUpState(PopUpAutoShowName::SummerGift);
    ASSERT_EQ(Manager().Queue().size(), 1u);  // xmas shown
    Manager().SavePopUpState(PopUpAutoShowName::XMasDaily);
    EXPECT_TRUE(Manager().Queue().empty());    // poster shown
    EXPECT_EQ(engine::Prefs::GetInt("popup_auto_show_SummerGift", 0), 1);

    // The poster is switched off remotely; xmas was seen in this launch.
    Remote(R"({"PosterOn":false})");
    Manager().CheckShowPopups();
    EXPECT_TRUE(Manager().Queue().empty());
    // A new launch clears the OpenApp mark: xmas shows again, the season does not.
    Manager().LoadRules(std::string(RULES));
    Manager().CheckShowPopups();
    EXPECT_TRUE(Manager().Queue().empty());
    EXPECT_EQ(engine::Prefs::GetInt("popup_auto_show_XMasDaily", 1), 0);
    Manager().SavePopUpState(PopUpAutoShowName::AlbumPoster);  // no chain: not continuous
}

TEST_F(PopUpAutoShowTest, DailyRuleComesBackFromTheNextMidnight)
{
    Manager().LoadRules(std::string(R"({"PopUps":[{"Name":1,"Type":1,"ResourcesPath":"poster"},
        {"Name":0,"Type":1,"ResourcesPath":"later"}]})"));
    struct Case {
        Quofen::IDateSource::LocalTime seen, check;
        bool shows;
    } cases[] = {
        {At(2026, 3, 14, 23, 59), At(2026, 3, 15, 0, 0, 1), true},
        {At(2026, 3, 14, 23, 59), At(2026, 3, 14, 23, 59, 59), false},
        {At(2026, 3, 14, 0, 1), At(2026, 3, 14, 23, 0), false},
        {At(2026, 3, 14, 0, 1), At(2026, 3, 15, 0, 1), true},
    };
    for (const auto& c : cases) {
        dates->now = c.seen;
        Manager().SavePopUpState(PopUpAutoShowName::AlbumPoster);
        dates->now = c.check;
        Manager().CheckShowPopups();
        // The poster leads the file; when it is due it is shown and "later" waits.
        const bool posterShown = Manager().Queue().size() == 1;
        EXPECT_EQ(posterShown, c.shows) << dates->Format(c.seen) << " -> " << dates->Format(c.check);
    }
    engine::Prefs::SetString("popup_auto_show_AlbumPoster", "garbage");
    Manager().CheckShowPopups();
    EXPECT_EQ(Manager().Queue().size(), 1u);  // an unreadable date counts as the earliest
}

TEST_F(PopUpAutoShowTest, ConditionsAndSpecialConditions)
{
    Quofen::Brevani::EventSeason::EventSeasonDatabase::Instance()->SetSeasons({});
    Profile().UserData().FirstTimePlayGame = dates->Format(dates->now - std::chrono::days(2));
    struct Case {
        const char* rule;
        bool queued;
    } cases[] = {
        {R"("Conditions":[{"Type":3,"Value":2}])", true},
        {R"("Conditions":[{"Type":3,"Value":3}])", false},
        {R"("Conditions":[{"Type":2,"Value":1}])", false},  // no song owned
        {R"("Conditions":[{"Type":2,"Value":0}])", true},
        {R"("Conditions":[{"Type":0,"Value":0}])", false},  // stars never hold
        {R"("Conditions":[{"Type":1,"Value":0}])", false},
        {R"("SpecialConditions":[0])", false},
        {R"("SpecialConditions":[1])", false},  // no season open
        {R"("SpecialConditions":[3])", false},  // Christmas off
        {R"("SpecialConditions":[])", true},
    };
    for (const auto& c : cases) {
        // A lead rule that always holds keeps the tested one in the queue.
        Manager().LoadRules(std::string(R"({"PopUps":[{"Name":2,"Type":2,"ResourcesPath":"lead"},)") +
                            R"({"Name":1,"Type":2,"Priority":1,"ResourcesPath":"tested",)" + c.rule + "}]}");
        Manager().CheckShowPopups();
        EXPECT_EQ(Manager().Queue().size() == 1, c.queued) << c.rule;
    }
}

TEST_F(PopUpAutoShowTest, MissingRulesShowNothingAndTheShippedRulesRead)
{
    Manager().LoadRules(std::nullopt);
    Manager().CheckShowPopups();
    EXPECT_TRUE(Manager().Queue().empty());
    Manager().SavePopUpState(PopUpAutoShowName::AlbumPoster);  // no rule: nothing

    auto text = engine::Resources::LoadText("Database/PopUpAutoShowData");
    ASSERT_TRUE(text);
    Manager().LoadRules(text);
    std::vector<PopUpAutoShowName> names;
    for (const auto& rule : Manager().Rules().PopUps) {
        names.push_back(rule.Name);
        EXPECT_FALSE(rule.ResourcesPath.empty());
    }
    EXPECT_EQ(names, (std::vector<PopUpAutoShowName>{PopUpAutoShowName::XMasDaily, PopUpAutoShowName::SummerGift,
                                                     PopUpAutoShowName::AlbumPoster}));
}

} // namespace
} // namespace gamedata_test
