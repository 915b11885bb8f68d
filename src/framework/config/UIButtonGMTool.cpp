/*
 * Switches its own object off on enabling unless a config exists with debug mode on; a press does
 * nothing while no opener is set.
 */
#include "framework/config/UIButtonGMTool.h"

#include "engine/core/GameObject.h"
#include "framework/config/QFGameConfig.h"

namespace Quofen {

void UIButtonGMTool::OnEnable() {
    const auto* config = QFGameConfig::TryGetInstance();
    gameObject()->SetActive(config && config->IsDebugMode);
}

void UIButtonGMTool::OnButtonGMTool() {
    if (m_prefabGMTool) m_prefabGMTool();
}

}  // namespace Quofen
