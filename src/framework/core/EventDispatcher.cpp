/*
 * Each change to an id's listeners builds a fresh list without dead owners and swaps it into the
 * map, so a list already handed out is not modified. The public overloads only choose the map,
 * numbered or string, and pass it to the shared templates. Register creates an entry, Remove
 * leaves it in place even when empty, and Post erases one with no live listener left.
 */
#include "framework/core/EventDispatcher.h"

#include <algorithm>
#include <utility>

namespace Quofen {
namespace {

using List = std::vector<EventListener>;

// The list without listeners whose owners are gone.
List LiveCopy(const std::shared_ptr<const List>& list) {
    List out;
    // A slot just created by map[id] in Register holds a null pointer, which counts as an empty
    // list.
    if (!list) return out;
    out.reserve(list->size());
    for (const auto& l : *list)
        if (l.IsAlive()) out.push_back(l);
    return out;
}

// Lets Post skip the copy when every owner is still alive.
bool HasDead(const List& list) {
    return std::any_of(list.begin(), list.end(), [](const EventListener& l) { return !l.IsAlive(); });
}

}  // namespace

template <class Map, class Key>
void EventDispatcher::Register(Map& map, const Key& id, EventListener listener) {
    auto& slot = map[id];
    List next = LiveCopy(slot);
    next.push_back(std::move(listener));
    slot = std::make_shared<const List>(std::move(next));
}

template <class Map, class Key>
void EventDispatcher::Remove(Map& map, const Key& id, const EventListener& listener) {
    auto it = map.find(id);
    // Looking up with find, not map[id], means removing from an unknown id creates no entry.
    if (it == map.end() || !it->second || it->second->empty()) return;
    List next = LiveCopy(it->second);
    // Searching from the back takes the latest registration: removing A from [A, B, A] leaves [A,
    // B].
    for (auto pos = next.rbegin(); pos != next.rend(); ++pos) {
        if (pos->SameAs(listener)) {
            // A reverse iterator's base() is one past its element, so the element itself is at
            // std::next(pos).base().
            next.erase(std::next(pos).base());
            break;
        }
    }
    it->second = std::make_shared<const List>(std::move(next));
}

template <class Map, class Key>
void EventDispatcher::Post(Map& map, const Key& id, const EventParam& param) {
    auto it = map.find(id);
    if (it == map.end()) return;
    ListenerList list = it->second;
    if (list && HasDead(*list)) {
        // The cleaned list is stored before any listener runs. After that `it` is not used again,
        // because a listener may erase this entry, for example through ClearAllListener.
        list = std::make_shared<const List>(LiveCopy(list));
        it->second = list;
    }
    if (!list || list->empty()) {
        map.erase(it);
        return;
    }
    // `list` keeps this post's snapshot alive whatever the listeners do to the map.
    for (const auto& listener : *list) {
        // An owner may die during the post (an earlier listener destroyed it
        // at once); its listener must not run on freed memory.
        if (listener.IsAlive()) listener.Invoke(param);
    }
}

template <class Map, class Key>
size_t EventDispatcher::Count(const Map& map, const Key& id) {
    auto it = map.find(id);
    if (it == map.end() || !it->second) return 0;
    // Dead listeners are skipped but not dropped, so this can be 0 while HasEntry is true.
    return static_cast<size_t>(std::count_if(it->second->begin(), it->second->end(),
                                             [](const EventListener& l) { return l.IsAlive(); }));
}

void EventDispatcher::RegisterListener(QFEventID eventID, EventListener listener) {
    Register(m_listenersQF, eventID, std::move(listener));
}
void EventDispatcher::RegisterListener(const std::string& eventID, EventListener listener) {
    Register(m_listenerString, eventID, std::move(listener));
}
void EventDispatcher::RemoveListener(QFEventID eventID, const EventListener& listener) {
    Remove(m_listenersQF, eventID, listener);
}
void EventDispatcher::RemoveListener(const std::string& eventID, const EventListener& listener) {
    Remove(m_listenerString, eventID, listener);
}
void EventDispatcher::PostEvent(QFEventID eventID, const EventParam& param) { Post(m_listenersQF, eventID, param); }
void EventDispatcher::PostEvent(const std::string& eventID, const EventParam& param) {
    Post(m_listenerString, eventID, param);
}
size_t EventDispatcher::ListenerCount(QFEventID eventID) const { return Count(m_listenersQF, eventID); }
size_t EventDispatcher::ListenerCount(const std::string& eventID) const { return Count(m_listenerString, eventID); }

// A post in progress still finishes, since it holds its own reference to its list.
void EventDispatcher::ClearAllListener() {
    m_listenersQF.clear();
    m_listenerString.clear();
}

void EventDispatcher::OnDestroy() { ClearAllListener(); }

}  // namespace Quofen
