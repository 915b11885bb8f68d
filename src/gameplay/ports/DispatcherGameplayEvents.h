#pragma once

#include "gameplay/ports/IGameplayEvents.h"

#include <map>
#include <memory>
#include <string>

namespace Quofen::Brevani {

// The gameplay's bus seam over the game's event dispatcher: gameplay events
// reach every listener of the dispatcher and back. Columns and qualities
// travel as an int parameter, "nothing" as an empty one.
class DispatcherGameplayEvents final : public IGameplayEvents {
public:
    DispatcherGameplayEvents();
    ~DispatcherGameplayEvents() override;

    void PostEvent(const std::string& id, Param param) override;
    Token RegisterListener(const std::string& id, Callback callback) override;
    void RemoveListener(Token token) override;

private:
    struct Registration {
        std::string id;
        std::string key;
    };
    std::shared_ptr<char> m_life; // listeners die with this seam
    std::map<Token, Registration> m_registrations;
    Token m_next = 1;
};

} // namespace Quofen::Brevani
