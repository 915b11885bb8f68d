#pragma once
// The update popup: forced (no way out) or optional (with a cancel button).
// Its update button opens the store page; it survives scene changes.
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace Quofen {

class UIPopUpForceUpdate : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> m_btnCancel;
    std::string m_urlNewGame;

    void Setup(bool isForceUpdate, const std::optional<std::string>& urlNewGame);
    // Opens, of these, the first that is a store page or an https address:
    // the new game's address, the build's store link, the package's store
    // page. The popup stays up.
    void OnButtonUpdate();
    void OnButtonCancel();

    // The address the update button opens now.
    std::string UpdateUrl() const;

    // The framework's default template ("UI/QF_UI_PopUp_ForceUpdate").
    static void RegisterTemplate();
};

}  // namespace Quofen
