/*
 * Keeps back actions in a vector whose front is the top; a removal matches the shared handle
 * itself, not the function inside it.
 */
#include "gamedata/game/BackActionStack.h"

#include <algorithm>

namespace Quofen {

BackActionStack::Action BackActionStack::MakeAction(std::function<void()> body)
{
    return std::make_shared<std::function<void()>>(std::move(body));
}

void BackActionStack::Add(Action action, const void* owner)
{
    m_entries.insert(m_entries.begin(), Entry{std::move(action), owner});
}

void BackActionStack::Remove(const Action& action)
{
    if (m_entries.empty())
        return;
    if (!action) {
        m_entries.erase(m_entries.begin());
        return;
    }
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.action == action; });
    if (it != m_entries.end())
        m_entries.erase(it);
}

void BackActionStack::KeepOnly(const void* owner)
{
    std::erase_if(m_entries, [owner](const Entry& e) { return e.owner != owner; });
}

bool BackActionStack::Execute()
{
    if (m_entries.empty())
        return false;
    // The handle is copied out and its entry erased before the call, so an action may add, remove
    // or clear entries itself. An empty action still uses up its entry and returns true.
    Action top = m_entries.front().action;
    m_entries.erase(m_entries.begin());
    if (top && *top)
        (*top)();
    return true;
}

} // namespace Quofen
