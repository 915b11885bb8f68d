#include "gamedata/game/BackActionStack.h"

#include <algorithm>

namespace Quofen {

BackActionStack::Action BackActionStack::MakeAction(std::function<void()> body)
{
    return std::make_shared<std::function<void()>>(std::move(body));
}

void BackActionStack::Add(Action action)
{
    m_actions.insert(m_actions.begin(), std::move(action));
}

void BackActionStack::Remove(const Action& action)
{
    if (m_actions.empty())
        return;
    if (!action) {
        m_actions.erase(m_actions.begin());
        return;
    }
    auto it = std::find(m_actions.begin(), m_actions.end(), action);
    if (it != m_actions.end())
        m_actions.erase(it);
}

bool BackActionStack::Execute()
{
    if (m_actions.empty())
        return false;
    Action top = m_actions.front();
    m_actions.erase(m_actions.begin());
    if (top && *top)
        (*top)();
    return true;
}

} // namespace Quofen
