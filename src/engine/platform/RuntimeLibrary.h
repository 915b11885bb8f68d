#pragma once
// A shared library opened when it is first needed instead of at start-up,
// with its entry points bound by name. Libraries whose own dependencies cost
// more to load and link than the launch itself (libcurl, SDL_image, OpenAL)
// are reached this way, so a run that never uses them never pays for them.
//
//     RuntimeLibrary lib("libfoo.so.1");
//     lib.Bind("foo_open", table.Open).Bind("foo_close", table.Close);
//     if (!lib.Ok()) report(lib.Error());
#include <string>

namespace engine {

class RuntimeLibrary {
public:
    // Opens the library. It stays loaded for the life of the process, even
    // when this object is gone: what was made through it may outlive its
    // caller, and unloading buys nothing at exit.
    explicit RuntimeLibrary(std::string name);

    // Binds one entry point; a missing one leaves `into` null and makes Ok() false.
    template <class F>
    RuntimeLibrary& Bind(const char* symbol, F& into) {
        into = reinterpret_cast<F>(Find(symbol));
        return *this;
    }

    // True when the library opened and every entry point asked for was found.
    bool Ok() const { return m_error.empty(); }
    // Why not, naming the library: "cannot load NAME: ..." or
    // "cannot use NAME: it has no SYMBOL". Empty when Ok().
    const std::string& Error() const { return m_error; }

private:
    void* Find(const char* symbol);

    std::string m_name;
    void* m_handle = nullptr;
    std::string m_error;
};

}  // namespace engine
