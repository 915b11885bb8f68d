/*
 * Cycles a text through three prepared strings, one step each time STEP_SECONDS has passed, until
 * SetText disables the component and puts a fixed message in their place.
 */
#include "pvp/result/UITextLoading.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace Quofen {

void UITextLoading::SetAnimateText(const std::string& format) {
    txtLoadingValues = {format + ".", format + "..", format + "..."};
    indexTxtLoadingValue = 0;
    SetEnabled(true);
}

void UITextLoading::SetText(const std::string& msg) {
    SetEnabled(false);
    if (engine::ui::Text* t = txtMsg.Get()) t->SetText(msg);
}

void UITextLoading::Update() {
    const float now = engine::Time::time();
    if (now <= nextTimeToChangeTxtLoading) return;
    nextTimeToChangeTxtLoading = now + STEP_SECONDS;
    if (engine::ui::Text* t = txtMsg.Get()) t->SetText(txtLoadingValues[indexTxtLoadingValue]);
    // The index wraps 0, 1, 2, 0, so it stays inside the array.
    indexTxtLoadingValue = (indexTxtLoadingValue + 1) % static_cast<int>(txtLoadingValues.size());
}

}  // namespace Quofen
