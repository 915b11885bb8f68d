#pragma once
// The debug button: visible only in debug mode; it opens the debug tool.
#include <functional>

#include "engine/core/Behaviour.h"

namespace Quofen {

class UIButtonGMTool : public engine::Behaviour {
public:
    // How the debug tool is shown (appear type none, 0.4 s, no black
    // background); the popup framework supplies it.
    std::function<void()> m_prefabGMTool;

    void OnEnable() override;
    void OnButtonGMTool();
};

}  // namespace Quofen
