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
    static void Set(std::shared_ptr<Interface> service)
    {
        Slot() = std::move(service);
        Installed() = Slot() != nullptr;
    }
    static void Reset()
    {
        Slot().reset();
        Installed() = false;
    }
    // Whether a service was wired in with Set (the interface's own do-nothing
    // default does not count, even once Get has made it).
    static bool IsInstalled() { return Installed(); }

private:
    static bool& Installed()
    {
        static bool installed = false;
        return installed;
    }
    static std::shared_ptr<Interface>& Slot()
    {
        static std::shared_ptr<Interface> slot;
        return slot;
    }
};

} // namespace Quofen
