#pragma once
// One event of the ad hub: a list of subscribers that any thread may change
// while any thread raises. A change copies the list it saw, changes the copy
// and swaps it in only if the list is still the one it saw (else it starts
// again from the newer one), so two changes made at once both take effect;
// a raise calls exactly the list it read, whatever changes meanwhile. The
// only thing ever waited for is the swap of one pointer: never a list being
// copied, never a callback.
//
// A subscription is a token, or an owner and a member function; the same
// pair subscribed twice is called twice, and unsubscribing takes out the
// last equal entry.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Quofen::Ads {

using QFAdSubscription = std::uint64_t;

namespace detail {
std::uint64_t NextAdSubscriptionId();
}

template <class... Args>
class QFAdEvent {
public:
    using Callback = std::function<void(Args...)>;

    QFAdSubscription Subscribe(Callback callback) {
        Entry entry;
        entry.Id = detail::NextAdSubscriptionId();
        entry.Fn = std::move(callback);
        const QFAdSubscription id = entry.Id;
        Change([&](List& list) { list.push_back(entry); });
        return id;
    }

    template <class T>
    QFAdSubscription Subscribe(T* owner, void (T::*method)(Args...)) {
        Entry entry;
        entry.Id = detail::NextAdSubscriptionId();
        entry.Owner = owner;
        entry.Method = KeyOf(method);
        entry.Fn = [owner, method](Args... args) { (owner->*method)(args...); };
        const QFAdSubscription id = entry.Id;
        Change([&](List& list) { list.push_back(entry); });
        return id;
    }

    void Unsubscribe(QFAdSubscription id) {
        Change([&](List& list) { EraseLast(list, [&](const Entry& e) { return e.Id == id; }); });
    }

    template <class T>
    void Unsubscribe(T* owner, void (T::*method)(Args...)) {
        const MethodKey key = KeyOf(method);
        const void* o = owner;
        Change([&](List& list) {
            EraseLast(list, [&](const Entry& e) { return e.Owner == o && e.Method == key; });
        });
    }

    // Calls every subscriber present now, in subscription order, here.
    void Raise(Args... args) const {
        std::shared_ptr<const List> list = Load();
        if (!list) return;
        for (const Entry& e : *list)
            if (e.Fn) e.Fn(args...);
    }

    std::size_t Count() const {
        std::shared_ptr<const List> list = Load();
        return list ? list->size() : 0;
    }

    void Clear() {
        std::lock_guard lock(m_swap);
        m_list.reset();
    }

private:
    using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Entry {
        QFAdSubscription Id = 0;
        const void* Owner = nullptr;
        MethodKey Method{};
        Callback Fn;
    };
    using List = std::vector<Entry>;

    template <class M>
    static MethodKey KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey));
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    template <class Pred>
    static void EraseLast(List& list, Pred pred) {
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (pred(*it)) {
                list.erase(std::next(it).base());
                return;
            }
    }

    std::shared_ptr<const List> Load() const {
        std::lock_guard lock(m_swap);
        return m_list;
    }

    template <class F>
    void Change(F&& change) {
        std::shared_ptr<const List> seen = Load();
        for (;;) {
            auto next = seen ? std::make_shared<List>(*seen) : std::make_shared<List>();
            change(*next);
            std::lock_guard lock(m_swap);
            if (m_list == seen) {
                m_list = std::move(next);
                return;
            }
            seen = m_list;
        }
    }

    // Guards the pointer only; lists are never changed once stored.
    mutable std::mutex m_swap;
    std::shared_ptr<const List> m_list;
};

}  // namespace Quofen::Ads
