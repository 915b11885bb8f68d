#pragma once
// A waiting text whose trailing dots cycle ("Updating Score." to "...").
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Text;
}

namespace Quofen {

class UITextLoading : public engine::Behaviour {
public:
    static constexpr float STEP_SECONDS = 0.3f;

    engine::Ref<engine::ui::Text> txtMsg;
    float nextTimeToChangeTxtLoading = 0;
    int indexTxtLoadingValue = 0;
    std::array<std::string, 3> txtLoadingValues;

    void SetAnimateText(const std::string& format);
    void SetText(const std::string& msg);
    void Update() override;
};

}  // namespace Quofen
