#pragma once

#include <memory>
#include <utility>

namespace Quofen {

// One slot per outside service the game data calls (analytics, scenes,
// music, backend, ads...). Until the real manager is wired in with Set, the
// interface itself serves: its default methods do nothing and report "not
// available", which is what the game sees when a service is absent.
template <class Interface>
class Port {
public:
    static Interface& Get()
    {
        auto& slot = Slot();
        if (!slot)
            slot = std::make_shared<Interface>();
        return *slot;
    }
    static void Set(std::shared_ptr<Interface> service) { Slot() = std::move(service); }
    static void Reset() { Slot().reset(); }

private:
    static std::shared_ptr<Interface>& Slot()
    {
        static std::shared_ptr<Interface> slot;
        return slot;
    }
};

} // namespace Quofen
