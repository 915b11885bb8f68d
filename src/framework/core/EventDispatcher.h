#pragma once
// The process-wide event bus. Listeners are kept per id, numbered
// (QFEventID) or string (compared exactly, case-sensitive); the two kinds are
// unrelated, so QFEventID 16 and the string "16" are different ids.
//
// Rules listeners rely on:
// - a post calls the id's listeners synchronously, in registration order, on
//   the list as it was when the post began (a listener added during the post
//   first hears the next one; one removed during it still runs if it had not);
// - registering the same listener twice makes it run twice; removing takes
//   out its last registration only;
// - nothing is caught: an exception from a listener ends that post and
//   reaches the poster, and the list stays as it was;
// - an id whose list has become empty keeps its entry until it is next
//   posted, which drops the entry;
// - a listener whose owner has been destroyed is never called: it is dropped
//   as if it had been removed.
// Main thread only.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/core/EventListener.h"
#include "framework/core/QFEventID.h"
#include "framework/core/SingletonMono.h"

namespace Quofen {

class EventDispatcher : public SingletonMono<EventDispatcher> {
public:
    static constexpr const char* TYPE_NAME = "EventDispatcher";

    void RegisterListener(QFEventID eventID, EventListener listener);
    void RegisterListener(const std::string& eventID, EventListener listener);
    void RemoveListener(QFEventID eventID, const EventListener& listener);
    void RemoveListener(const std::string& eventID, const EventListener& listener);
    void PostEvent(QFEventID eventID, const EventParam& param = {});
    void PostEvent(const std::string& eventID, const EventParam& param = {});
    // A text literal travels as a std::string, not as a const char*.
    void PostEvent(const std::string& eventID, const char* text) { PostEvent(eventID, EventParam(std::string(text))); }
    void ClearAllListener();

    // Owner-and-method forms: `bus->RegisterListener(QFEventID::CoinChanged, this, &UserBar::OnCoinChanged);`
    template <class Owner, class Method>
        requires std::is_member_function_pointer_v<Method>
    void RegisterListener(QFEventID eventID, Owner* owner, Method method) {
        RegisterListener(eventID, EventListener::Method(owner, method));
    }
    template <class Owner, class Method>
        requires std::is_member_function_pointer_v<Method>
    void RegisterListener(const std::string& eventID, Owner* owner, Method method) {
        RegisterListener(eventID, EventListener::Method(owner, method));
    }
    template <class Owner, class Method>
        requires std::is_member_function_pointer_v<Method>
    void RemoveListener(QFEventID eventID, Owner* owner, Method method) {
        RemoveListener(eventID, EventListener::Method(owner, method));
    }
    template <class Owner, class Method>
        requires std::is_member_function_pointer_v<Method>
    void RemoveListener(const std::string& eventID, Owner* owner, Method method) {
        RemoveListener(eventID, EventListener::Method(owner, method));
    }

    // Whether the id has an entry (possibly with an empty list), and how many
    // live listeners it holds.
    bool HasEntry(QFEventID eventID) const { return m_listenersQF.count(eventID) != 0; }
    bool HasEntry(const std::string& eventID) const { return m_listenerString.count(eventID) != 0; }
    size_t ListenerCount(QFEventID eventID) const;
    size_t ListenerCount(const std::string& eventID) const;

    void OnDestroy() override;

private:
    // Lists are immutable values: every change stores a new one, so a post
    // can run the list it read while listeners change the map.
    using ListenerList = std::shared_ptr<const std::vector<EventListener>>;

    template <class Map, class Key>
    static void Register(Map& map, const Key& id, EventListener listener);
    template <class Map, class Key>
    static void Remove(Map& map, const Key& id, const EventListener& listener);
    template <class Map, class Key>
    static void Post(Map& map, const Key& id, const EventParam& param);
    template <class Map, class Key>
    static size_t Count(const Map& map, const Key& id);

    std::map<QFEventID, ListenerList> m_listenersQF;
    std::map<std::string, ListenerList, std::less<>> m_listenerString;
};

}  // namespace Quofen
