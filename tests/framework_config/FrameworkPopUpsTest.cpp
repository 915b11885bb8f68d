// The framework's dialogs as the game shows them: built from their
// registered templates on a popup layer, reporting their show and close, and
// wired to their choices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Toggle.h"
#include "framework/analytics/TrackingManager.h"
#include "framework/config/LocalizationTable.h"
#include "framework/config/ScriptLocalization.h"
#include "framework/ui/popup/GMManager.h"
#include "framework/ui/popup/PopUpTemplates.h"
#include "framework/ui/popup/UIPopUpManager.h"
#include "framework/ui/popup/UIPopUpNotification.h"
#include "framework/ui/popup/UIPopUpRateUs.h"
#include "framework/ui/popup/UIPopUpUpdateGame.h"
#include "framework_config/FrameworkTestEnv.h"

using namespace Quofen;

namespace {

// Gives each test a popup layer and a running analytics fake whose event list starts out empty.
class FrameworkPopUps : public ::testing::Test {
protected:
    // The managers come first so that the popups' events have a receiver. Start-up events are
    // cleared at the end, because the tests compare whole lists of names.
    FrameworkPopUps() {
        TrackingManager::Instance();
        FirebaseManager::Instance();
        popups = PopUpTemplates::BuildPopupLayer();
        env.harness.Step();
        env.analytics->Clear();
    }
    // Runs half a second of engine time before returning, so that callers look at a popup that has
    // been built and has reported its show event.
    engine::GameObject* Open(const std::string& path) {
        engine::GameObject* go = popups->CreatePopUp(path, PopUpAppearType::None, 0.4f, {}, true, true);
        env.harness.RunFor(0.5);
        return go;
    }
    std::vector<std::string> Names() const { return env.analytics->EventNames(); }

    FrameworkTestEnv env;
    UIPopUpManager* popups = nullptr;
};

}  // namespace

TEST_F(FrameworkPopUps, EachDialogIsBuiltFromItsTemplateAndReportsShowAndClose) {
    struct Row {
        std::string path, shown, closed;
    };
    // An empty name means that no event is checked for that dialog, as for the debug tool.
    const Row rows[] = {
        {UIPopUpRateUs::TEMPLATE_PATH, "popup_rate_show", "popup_rate_close"},
        {UIPopUpUpdateGame::TEMPLATE_PATH, "popup_update_game_show", "popup_update_game_close"},
        {GMManager::TEMPLATE_PATH, "", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.path);
        env.analytics->Clear();
        engine::GameObject* go = Open(r.path);
        ASSERT_NE(go, nullptr);
        ASSERT_NE(go->GetComponent<UIPopUp>(), nullptr);
        EXPECT_TRUE(go->activeSelf());
        if (!r.shown.empty()) {
            // The whole list is compared, so a second show event or a stray one would fail here.
            EXPECT_EQ(Names(), (std::vector<std::string>{r.shown}));
        }
        go->GetComponent<UIPopUp>()->ClosePopUp(true, false);
        env.harness.RunFor(0.5);
        EXPECT_FALSE(go->activeSelf());
        if (!r.closed.empty()) {
            ASSERT_FALSE(Names().empty());
            // The show event is still in the list at this point, so only the last name is
            // compared.
            EXPECT_EQ(Names().back(), r.closed);
        }
    }
}

TEST_F(FrameworkPopUps, RateUsSubmitWithoutFeedbackShowsTheFailureInEnglishAndStaysOpen) {
    // The translator is global. Without it the notification would carry the keys, such as FAILED,
    // in place of the English texts, and the last line of the test removes it again for the tests
    // that follow.
    LocalizationTable::InstallAsTranslator(*LocalizationTable::Load());
    engine::GameObject* go = Open(UIPopUpRateUs::TEMPLATE_PATH);
    auto* rate = go->GetComponent<UIPopUpRateUs>();
    rate->m_btnSubmit->Press();
    env.harness.RunFor(0.5);
    EXPECT_TRUE(go->activeSelf());
    // The notification was opened after the rating dialog and sits at the front of the list.
    auto* note = popups->ListPopUp().front()->GetComponent<UIPopUpNotification>();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->m_txtTitle->text, "Failed");
    EXPECT_EQ(note->m_txtDescription->text, ScriptLocalization::WRITE_YOUR_FEEDBACK());
    // With feedback typed in, Submit thanks the player and closes.
    note->ClosePopUp(false, false);
    rate->m_inputReview->SetText("More songs please");
    // The note pointer from the first press is read again after this one: the closed notification
    // object is reused for the second message, and its title changes from "Failed" to "Success".
    rate->m_btnSubmit->Press();
    env.harness.RunFor(0.5);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(note->m_txtTitle->text, "Success");
    ScriptLocalization::SetTranslator(nullptr);
}

// An edit in the tool goes straight into the host's record, and each accepted edit passes the
// record on once.
TEST_F(FrameworkPopUps, DebugToolRowsWriteTheLiveRemoteRecordAndHandItOn) {
    engine::GameObject* go = Open(GMManager::TEMPLATE_PATH);
    auto* tool = go->GetComponent<GMManager>();
    ASSERT_NE(tool->Rows(), nullptr);
    // Start-up may already have counted updates, so the test compares against this value and not
    // against zero.
    const int updatesBefore = env.host->UpdateCount();
    // The text box of RateMinStar, typed into as a tester would.
    engine::ui::InputField* field = nullptr;
    // A row's box has no name of its own to search by. The loop goes up to the row object and
    // compares the first text found under it with the key, and the test depends on that text being
    // the label.
    std::vector<engine::ui::InputField*> fields;
    go->GetComponentsInChildren<engine::ui::InputField>(fields, true);
    for (auto* f : fields)
        if (f->transform()->parent()->gameObject()->GetComponentInChildren<engine::ui::Text>()->text == "RateMinStar")
            field = f;
    ASSERT_NE(field, nullptr);
    // Setting the text acts like typing: 12 reaches the record and the update count rises by
    // exactly one.
    field->SetText("12");
    EXPECT_EQ(env.host->RemoteConfigData().RateMinStar, 12);
    EXPECT_EQ(env.host->UpdateCount(), updatesBefore + 1);
    field->SetText("12a");  // refused by the box itself or by the row
    EXPECT_EQ(env.host->RemoteConfigData().RateMinStar, 12);
}
