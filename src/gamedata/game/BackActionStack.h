#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace Quofen {

// The back-key actions, newest on top. An action is a shared handle so that
// the one who pushed it can take out exactly that entry later.
class BackActionStack {
public:
    using Action = std::shared_ptr<std::function<void()>>;

    static Action MakeAction(std::function<void()> body);

    void Add(Action action);
    // The first occurrence from the top; the top entry when `action` is null.
    void Remove(const Action& action = nullptr);
    void Clear() { m_actions.clear(); }
    // Takes the top action off and runs it; false when empty.
    bool Execute();

    size_t Count() const { return m_actions.size(); }

private:
    std::vector<Action> m_actions; // index 0 is the top
};

} // namespace Quofen
