#include "engine/platform/RuntimeLibrary.h"

#include <dlfcn.h>

namespace engine {

RuntimeLibrary::RuntimeLibrary(std::string name) : m_name(std::move(name)) {
    // RTLD_LOCAL: its symbols serve only the pointers bound here, so they
    // cannot stand in for another library's of the same name.
    m_handle = ::dlopen(m_name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char* why = ::dlerror();
        m_error = "cannot load " + m_name + ": " + (why ? why : "unknown error");
    }
}

void* RuntimeLibrary::Find(const char* symbol) {
    if (!m_handle) return nullptr;
    void* found = ::dlsym(m_handle, symbol);
    // The first missing entry point is the one reported.
    if (!found && m_error.empty()) m_error = "cannot use " + m_name + ": it has no " + symbol;
    return found;
}

}  // namespace engine
